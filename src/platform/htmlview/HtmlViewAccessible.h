#pragma once

#include <QAccessibleWidget>

namespace platform {

class HtmlView;

// The page view as assistive technology sees it: a document whose text can
// be read, searched and selected, with its links as children that can be
// pressed.
class HtmlViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit HtmlViewAccessible(HtmlView* view);
    ~HtmlViewAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    HtmlView* view() const;
    void ensureLinks() const;

    void dropLinks() const;

    mutable QList<QAccessible::Id> links_;
    mutable int linksOfPage_ = -1; // the page serial the links belong to
    int cursor_ = 0;
};

// Lets assistive technology find the views; once per process.
void installHtmlViewAccessibility();
// Tells assistive technology that a view shows another page.
void notifyPageChanged(HtmlView* view);

} // namespace platform

#include "platform/htmlview/HtmlViewAccessible.h"

#include "platform/htmlview/HtmlView.h"

#include <QPointer>
#include <QWindow>

namespace platform {

namespace {

// One link of the page: its text as name, its address as description, and
// a press that follows it as a click would.
class PageLinkAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PageLinkAccessible(HtmlView* view, int index, int serial)
        : view_(view)
        , index_(index)
        , serial_(serial) {}

    bool isValid() const override { return view_ && view_->pageSerial() == serial_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        const HtmlView::Link link = this->link();
        switch (t) {
        case QAccessible::Name:
            return link.text;
        case QAccessible::Description:
        case QAccessible::Value:
            return link.url.toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect box = link().box;
        return QRect(view_->viewport()->mapToGlobal(box.topLeft()), box.size());
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.linked = true;
        state.focusable = true;
        state.invisible = !isValid();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid())
            view_->followLink(link().url);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    HtmlView::Link link() const {
        return isValid() ? view_->links().value(index_) : HtmlView::Link{};
    }

    QPointer<HtmlView> view_;
    int index_;
    int serial_;
};

QAccessibleInterface* accessibleFactory(const QString&, QObject* object) {
    if (auto* view = qobject_cast<HtmlView*>(object))
        return new HtmlViewAccessible(view);
    return nullptr;
}

} // namespace

void installHtmlViewAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void notifyPageChanged(HtmlView* view) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(view, QAccessible::DocumentContentChanged);
    QAccessible::updateAccessibility(&event);
}

HtmlViewAccessible::HtmlViewAccessible(HtmlView* view)
    : QAccessibleWidget(view, QAccessible::Document) {
}

HtmlViewAccessible::~HtmlViewAccessible() {
    dropLinks();
}

HtmlView* HtmlViewAccessible::view() const {
    return static_cast<HtmlView*>(object());
}

void* HtmlViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString HtmlViewAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return view()->pageText();
    return QAccessibleWidget::text(t);
}

void HtmlViewAccessible::dropLinks() const {
    for (QAccessible::Id id : std::as_const(links_))
        QAccessible::deleteAccessibleInterface(id);
    links_.clear();
}

void HtmlViewAccessible::ensureLinks() const {
    if (linksOfPage_ == view()->pageSerial())
        return;
    dropLinks();
    linksOfPage_ = view()->pageSerial();
    const qsizetype count = view()->links().size();
    for (int i = 0; i < count; ++i)
        links_ << QAccessible::registerAccessibleInterface(
            new PageLinkAccessible(view(), i, linksOfPage_));
}

int HtmlViewAccessible::childCount() const {
    ensureLinks();
    return int(links_.size());
}

QAccessibleInterface* HtmlViewAccessible::child(int index) const {
    ensureLinks();
    return index >= 0 && index < links_.size() ? QAccessible::accessibleInterface(links_[index])
                                               : nullptr;
}

int HtmlViewAccessible::indexOfChild(const QAccessibleInterface* child) const {
    ensureLinks();
    for (int i = 0; i < links_.size(); ++i)
        if (QAccessible::accessibleInterface(links_[i]) == child)
            return i;
    return -1;
}

QAccessibleInterface* HtmlViewAccessible::childAt(int x, int y) const {
    ensureLinks();
    for (QAccessible::Id id : std::as_const(links_))
        if (QAccessibleInterface* link = QAccessible::accessibleInterface(id);
            link && link->rect().contains(x, y))
            return link;
    return nullptr;
}

void HtmlViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const auto [start, end] = view()->selectionRange();
    const bool some = selectionIndex == 0 && start != end;
    *startOffset = some ? int(start) : 0;
    *endOffset = some ? int(end) : 0;
}

int HtmlViewAccessible::selectionCount() const {
    const auto [start, end] = view()->selectionRange();
    return start != end ? 1 : 0;
}

void HtmlViewAccessible::addSelection(int startOffset, int endOffset) {
    view()->setSelectionRange(startOffset, endOffset);
}

void HtmlViewAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        view()->setSelectionRange(cursor_, cursor_);
}

void HtmlViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        view()->setSelectionRange(startOffset, endOffset);
}

int HtmlViewAccessible::cursorPosition() const {
    return cursor_;
}

void HtmlViewAccessible::setCursorPosition(int position) {
    cursor_ = std::clamp(position, 0, characterCount());
    view()->ensureVisible(cursor_);
}

QString HtmlViewAccessible::text(int startOffset, int endOffset) const {
    return view()->pageText().mid(startOffset, endOffset - startOffset);
}

int HtmlViewAccessible::characterCount() const {
    return int(view()->pageText().size());
}

QRect HtmlViewAccessible::characterRect(int offset) const {
    const QRect box = view()->characterRect(offset);
    return box.isNull() ? box : QRect(view()->viewport()->mapToGlobal(box.topLeft()), box.size());
}

int HtmlViewAccessible::offsetAtPoint(const QPoint& point) const {
    return int(view()->offsetAt(view()->viewport()->mapFromGlobal(point)));
}

void HtmlViewAccessible::scrollToSubstring(int startIndex, int) {
    view()->ensureVisible(startIndex);
}

QString HtmlViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return {};
}

} // namespace platform

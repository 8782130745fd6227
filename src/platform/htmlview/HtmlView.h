#pragma once

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QUrl>
#include <memory>

namespace platform {

class PageDocument;

// The HTML view every window of the program uses: the page is laid out and
// drawn in the process (litehtml over QPainter). Pages come from memory, of
// any size; nothing is ever loaded from a file or the network, no script
// runs, and the view opens no window, reloads nothing and shows no menu of
// its own. It tells its owner of mouse presses (with the word under the
// point), of context-menu requests and of links about to be followed.
class HtmlView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit HtmlView(QWidget* parent = nullptr);
    ~HtmlView() override;

    // Shows a page in place of the one shown; loadFinished follows. The bytes
    // read in charset, which wins over any the page itself declares.
    void setPage(const QByteArray& page, const QByteArray& charset = "utf-8");
    QByteArray pageBytes() const { return pageBytes_; }
    // The encoding the page was read in ("UTF-8", "windows-1252", …).
    QByteArray characterSet() const { return characterSet_; }

    QString selectedText() const;
    void selectAll();
    // The selection as offsets in pageText(), start before end.
    std::pair<qsizetype, qsizetype> selectionRange() const;
    void setSelectionRange(qsizetype start, qsizetype end);
    // Where a character of pageText() is drawn (view coordinates), the
    // character nearest to a point, and scrolling a character into view.
    QRect characterRect(qsizetype offset) const;
    qsizetype offsetAt(const QPoint& point) const;
    void ensureVisible(qsizetype offset);
    // Copies the selection as plain text and HTML; neither holds a
    // byte-order mark.
    void copy();

    qreal zoomFactor() const { return zoom_; }
    void setZoomFactor(qreal zoom);
    // Whether the view shows scroll bars when the page needs them; without
    // them it still scrolls by keyboard and wheel.
    void setScrollBarsShown(bool shown);

    // The page's text as a reader gets it: blocks and line breaks as line ends.
    QString pageText() const;
    // The page's height, laid out at the view's width, in view pixels.
    int pageHeight() const;
    // What the view shows, for tests and assistive technology: the boxes (in
    // view coordinates), the text and the colour of the elements that match
    // a CSS selector, whether one is visible, and the page's own links.
    QList<QRect> elementBoxes(const QString& selector) const;
    // Scrolls the first element that matches selector into view, a third of
    // the way down; nothing when none does.
    void scrollToElement(const QString& selector);
    QString elementText(const QString& selector, int n = 0) const;
    QColor elementColor(const QString& selector, int n = 0) const;
    bool elementVisible(const QString& selector, int n = 0) const;
    struct Link {
        QString text;
        QUrl url;
        QRect box; // in view coordinates
    };
    QList<Link> links() const;
    // The background shown where the page draws nothing.
    QColor canvasColor() const;
    // A point of the page (layout pixels) in view coordinates, and back.
    QPoint toView(const QPoint& page) const;
    QPoint toPage(const QPoint& view) const;
    // Follows a link as a click on it would.
    void followLink(const QUrl& url);
    // Counts the pages set, so that what was learnt of one page is not
    // taken for the next.
    int pageSerial() const { return pageSerial_; }
    // Before the window goes: the view tells nothing more to anyone.
    void tearDown();

signals:
    void loadFinished(bool ok);
    // A press of the left or right button: the position in view coordinates
    // and the word under it (empty on no text).
    void mousePressed(Qt::MouseButton button, const QPoint& position, const QString& word);
    // The view would show a context menu here (screen coordinates); it shows none.
    void contextMenuRequested(const QPoint& globalPosition);
    // A link is about to be followed; cancelled unless a receiver clears
    // *cancel. Followed, it leads nowhere: the view only loads what it is
    // given, and tells so with loadFinished(false).
    void beforeNavigate(const QUrl& url, bool* cancel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void ensureLayout() const;
    void relayout();
    void updateCursor(const QPoint& page);
    void setSelection(qsizetype anchor, qsizetype caret);
    void paintSelection(QPainter& painter, const QRect& clip) const;
    QString htmlOfSelection() const;
    void scrollBy(int dy);

    std::unique_ptr<PageDocument> document_;
    QByteArray pageBytes_;
    QByteArray characterSet_ = "UTF-8";
    qreal zoom_ = 1.0;
    int pageSerial_ = 0;
    bool scrollBarsShown_ = true;
    bool layoutDirty_ = true;
    QSize laidOutFor_; // the contents' size the page was last laid out for
    // The selection: offsets in the page text; empty when equal.
    qsizetype anchor_ = 0;
    qsizetype caret_ = 0;
    // A press in progress: where, and on which link.
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint pressAt_;
    QString pressedLink_;
    bool pressedOnLink_ = false;
};

} // namespace platform

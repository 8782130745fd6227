#pragma once

#include "platform/htmlview/PageContainer.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <litehtml.h>
#include <memory>
#include <vector>

class QPainter;

namespace platform {

// A word, a space or a single Han character of the page as laid out: where
// it stands and which part of the page's text it is.
struct TextPiece {
    litehtml::element* element = nullptr;
    QRect box; // in layout pixels
    const PageFont* font = nullptr;
    qsizetype start = 0; // in the page text
    qsizetype length = 0;
};

// One page parsed by litehtml and laid out for a width: its text as a reader
// gets it, hit tests that see through what takes no pointer, hover states,
// and the links under a point.
class PageDocument {
public:
    PageDocument();
    ~PageDocument();

    // Parses UTF-8 HTML. A page whose background ends up dark (a dark
    // skin's window colour) gets light text; canvas is what shows where the
    // page sets no background.
    void setHtml(const QByteArray& utf8, const QColor& canvas);
    bool isEmpty() const { return !document_; }

    // Lays the page out for a width in layout pixels; once per width.
    void layout(int width, const QSize& viewport);
    int width() const { return size_.width(); }
    int height() const { return size_.height(); }
    QColor canvasColor() const { return canvas_; }

    void paint(QPainter* painter, const QRect& clip);

    // The page's text: blocks and line breaks as line ends, each piece once.
    const QString& text() const { return text_; }
    const std::vector<TextPiece>& pieces() const { return pieces_; }
    // The text offset at a point: the character boundary nearest to it, on
    // the nearest line.
    qsizetype offsetNear(const QPoint& point) const;
    // The piece whose box holds the point, or -1.
    int pieceAt(const QPoint& point) const;
    // The text offset of the character whose own box holds the point, or -1.
    qsizetype characterAt(const QPoint& point) const;
    // The x of the boundary before the character at offset, within a piece.
    int xOf(const TextPiece& piece, qsizetype offset) const;
    // The word of the text around offset (a Han character alone).
    std::pair<qsizetype, qsizetype> wordAround(qsizetype offset) const;

    // The element under a point, seen as a pointer sees it: what takes no
    // pointer (pointer-events: none) and what is hidden let it through.
    litehtml::element::ptr elementAt(const QPoint& point) const;
    // The address of the link under a point; isLink tells whether there is one.
    QString linkAt(const QPoint& point, bool* isLink) const;
    // Moves the hover state to what lies under the point; whether the page's
    // look changed.
    bool hover(const QPoint& point);
    bool leave();

    // For inspection: the elements that match a CSS selector.
    litehtml::elements_vector select(const QString& selector) const;
    static QList<QRect> boxesOf(const litehtml::element::ptr& element);
    static QString textOf(const litehtml::element::ptr& element);
    // Drawn: neither it nor what holds it is left out or hidden.
    static bool isShown(const litehtml::element::ptr& element);

private:
    void collectText(const litehtml::element::ptr& element);
    void breakLine();

    std::unique_ptr<PageContainer> container_;
    litehtml::document::ptr document_;
    QSize size_;
    QColor canvas_;
    int laidOutWidth_ = -1;
    QString text_;
    std::vector<TextPiece> pieces_;
    litehtml::element::ptr hovered_;
    // Positioned boxes with a z-index above 0, drawn again over the page.
    std::vector<litehtml::element::ptr> raised_;
};

} // namespace platform

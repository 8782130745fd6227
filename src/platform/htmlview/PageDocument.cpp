/*
 * Builds a litehtml document from a page's UTF-8, sets up the canvas colour behind it, and then
 * answers the view's questions about it. setHtml resets all state and must come first. layout
 * renders the page at a width and flattens its visible text into text_, with pieces_ tying each
 * text run to its box and font. Painting, hit tests, caret offsets and word selection all read
 * that layout, so they need a layout call after each setHtml. hovered_ holds the element whose
 * hover state is set, so that the next move can clear it.
 */
#include "platform/htmlview/PageDocument.h"

#include "platform/htmlview/HanTextBreaks.h"
#include "platform/htmlview/LayoutMends.h"
#include "platform/htmlview/MasterStyleSheet.h"

#include <QPainter>
#include <QTextBoundaryFinder>
#include <el_text.h>
#include <functional>

namespace platform {

namespace {

// Our pages are written for a light background. Where the background they
// end up with is dark, light text keeps them readable; the bytes stay as
// they are.
constexpr char kDarkPageStyle[] = "body { color: #E8E8E8; } font[color=\"#990000\"] { color: "
                                  "#FF8A80; } font[color=\"#000099\"] { color: #9DB8FF; } hr { "
                                  "border-color: #808080; }";

// Built on the first call with the master sheet loaded, and never deleted, so it outlives every
// document made with it.
litehtml::context& sharedContext() {
    static litehtml::context* context = [] {
        auto* c = new litehtml::context;
        c->load_master_stylesheet(kMasterStyleSheet);
        return c;
    }();
    return *context;
}

// Parsed and sorted once. It is applied to every document whose canvas turns out dark.
const litehtml::css& darkStyles() {
    static litehtml::css* css = [] {
        auto* c = new litehtml::css;
        c->parse_stylesheet(kDarkPageStyle, nullptr, nullptr, nullptr);
        c->sort_selectors();
        return c;
    }();
    return *css;
}

bool isDarkColor(const QColor& c) {
    // Luminance from Rec. 709 weights, on a 0 to 1 scale. #333333 gives 51/255 = 0.2, which is
    // dark; #808080 gives about 0.50, which is not.
    return (0.2126 * c.red() + 0.7152 * c.green() + 0.0722 * c.blue()) / 255 < 0.4;
}

bool isBlock(litehtml::style_display d) {
    switch (d) {
    case litehtml::display_block:
    case litehtml::display_list_item:
    case litehtml::display_table:
    case litehtml::display_table_row:
    case litehtml::display_table_caption:
        return true;
    default:
        return false;
    }
}

QRect placement(const litehtml::element::ptr& e) {
    const litehtml::position p = e->get_placement();
    return QRect(p.x, p.y, p.width, p.height);
}

QRect borderBox(const litehtml::element::ptr& e) {
    litehtml::position p = e->get_placement();
    p += e->get_paddings();
    p += e->get_borders();
    return QRect(p.x, p.y, p.width, p.height);
}

bool isOutOfFlow(const litehtml::element::ptr& e) {
    const litehtml::element_position position = e->get_element_position();
    return position == litehtml::element_position_absolute ||
           position == litehtml::element_position_fixed;
}

// Walks the whole tree, so raised boxes inside other raised boxes are collected too, in document
// order.
void collectRaised(const litehtml::element::ptr& e, std::vector<litehtml::element::ptr>& out) {
    for (size_t i = 0; i < e->get_children_count(); ++i) {
        const litehtml::element::ptr child = e->get_child(int(i));
        if (child->get_zindex() > 0 && child->is_positioned())
            out.push_back(child);
        collectRaised(child, out);
    }
}

bool takesNoPointer(const litehtml::element::ptr& e) {
    const char* value = e->get_style_property("pointer-events", true, nullptr);
    return value && std::strcmp(value, "none") == 0;
}

// Text takes its visibility from the element it stands in.
bool isShownText(const litehtml::element::ptr& e) {
    const auto parent = e->parent();
    return !e->skip() && (!parent || parent->get_visibility() == litehtml::visibility_visible);
}

// Children are tried from last to first, so a later sibling, which is painted on top, wins. Inline
// elements that are not replaced never match themselves; only their text can.
litehtml::element::ptr hitIn(const litehtml::element::ptr& e, const QPoint& p) {
    if (e->get_display() == litehtml::display_none || takesNoPointer(e))
        return nullptr;
    for (int i = int(e->get_children_count()) - 1; i >= 0; --i)
        if (auto found = hitIn(e->get_child(i), p))
            return found;
    if (dynamic_cast<litehtml::el_text*>(e.get()))
        return isShownText(e) && placement(e).contains(p) ? e : nullptr;
    if ((e->is_replaced() || isBlock(e->get_display()) ||
         e->get_display() == litehtml::display_inline_block ||
         e->get_display() == litehtml::display_table_cell) &&
        borderBox(e).contains(p))
        return e;
    return nullptr;
}

// Walks up from e to the nearest <a> that has an href; null if there is none or e is null.
litehtml::element::ptr linkOf(litehtml::element::ptr e) {
    for (; e; e = e->parent()) {
        const char* tag = e->get_tagName();
        if (tag && std::strcmp(tag, "a") == 0 && e->get_attr("href"))
            return e;
    }
    return nullptr;
}

} // namespace

PageDocument::PageDocument()
    : container_(std::make_unique<PageContainer>()) {
}

PageDocument::~PageDocument() = default;

// Everything derived from the previous page is cleared. laidOutWidth_ = -1 makes the next layout
// call render whatever its width.
void PageDocument::setHtml(const QByteArray& utf8, const QColor& canvas) {
    hovered_.reset();
    raised_.clear();
    pieces_.clear();
    text_.clear();
    laidOutWidth_ = -1;
    size_ = {};
    document_ =
        litehtml::document::createFromUTF8(utf8.constData(), container_.get(), &sharedContext());
    canvas_ = canvas;
    if (!document_ || !document_->root())
        return;
    // Where the page sets its own background, that shows around it too.
    for (const char* tag : {"body", "html"}) {
        const auto e = document_->root()->select_one(tag);
        if (const litehtml::background* bg = e ? e->get_background(true) : nullptr)
            if (bg->m_color.alpha > 0)
                canvas_ = PageContainer::color(bg->m_color);
    }
    if (isDarkColor(canvas_)) {
        // After the page's own styles, as a user's style sheet comes.
        document_->root()->apply_stylesheet(darkStyles());
        // Styles are parsed again so that the dark rules take effect on top of those already
        // applied.
        document_->root()->parse_styles(true);
    }
    mendForLayout(document_);
    // Done after styles are final, since it reads z-index and positioning.
    collectRaised(document_->root(), raised_);
}

void PageDocument::layout(int width, const QSize& viewport) {
    // Stored even when the width has not changed, so the viewport stays current without a new
    // render.
    container_->setViewportSize(viewport);
    if (!document_ || width == laidOutWidth_)
        return;
    laidOutWidth_ = width;
    document_->render(width);
    size_ = QSize(document_->width(), document_->height());
    text_.clear();
    pieces_.clear();
    collectText(document_->root());
    // Trailing line breaks left by closing blocks are dropped: "a\n" becomes "a".
    while (text_.endsWith(u'\n'))
        text_.chop(1);
}

void PageDocument::breakLine() {
    // Never opens the text with a break or doubles one: <p>a</p><p>b</p> gives "a\nb".
    if (!text_.isEmpty() && !text_.endsWith(u'\n'))
        text_ += u'\n';
}

void PageDocument::collectText(const litehtml::element::ptr& e) {
    const litehtml::style_display display = e->get_display();
    if (display == litehtml::display_none)
        return;
    if (auto* piece = dynamic_cast<litehtml::el_text*>(e.get())) {
        if (!isShownText(e))
            return;
        litehtml::tstring utf8;
        piece->get_text(utf8);
        QString part = QString::fromStdString(utf8);
        // Whitespace outside pre and pre-wrap reads as a single space, however long it is.
        if (e->is_white_space() && e->get_white_space() != litehtml::white_space_pre &&
            e->get_white_space() != litehtml::white_space_pre_wrap)
            part = QStringLiteral(" ");
        if (part.isEmpty() || part == kLineHolder)
            return;
        if (part == QLatin1String(" ") && (text_.isEmpty() || text_.endsWith(u'\n')))
            return; // a space that opens a line is not read
        // Each piece records its box and font, and where its characters begin in text_ and how
        // many there are; the caret and hit-test methods rely on this.
        pieces_.push_back(
            {e.get(), placement(e), PageContainer::font(e->get_font()), text_.size(), part.size()});
        text_ += part;
        return;
    }
    if (e->is_break()) {
        text_ += u'\n';
        return;
    }
    const bool block = isBlock(display);
    if (block)
        breakLine();
    for (size_t i = 0; i < e->get_children_count(); ++i)
        collectText(e->get_child(int(i)));
    // A cell ends with a tab unless a block inside it already ended the line.
    if (display == litehtml::display_table_cell && !text_.endsWith(u'\n'))
        text_ += u'\t';
    if (block)
        breakLine();
}

void PageDocument::paint(QPainter* painter, const QRect& clip) {
    if (!document_)
        return;
    container_->beginPaint(painter);
    const litehtml::position area(clip.x(), clip.y(), clip.width(), clip.height());
    const auto hdc = reinterpret_cast<litehtml::uint_ptr>(painter);
    document_->draw(hdc, 0, 0, &area);
    // litehtml stacks a box with a z-index only among the children of its
    // parent: the positioned boxes that come later in the page (every other
    // linked character) would cover it. Shown ones go on top, as in a
    // browser: the enlarged copy of a character lies over the next line.
    for (const litehtml::element::ptr& e : raised_) {
        if (!isShown(e))
            continue;
        // Drawn again after the whole page, at the parent's placement origin, so they cover what
        // came after them.
        const QPoint origin = e->parent() ? placement(e->parent()).topLeft() : QPoint();
        e->draw(hdc, origin.x(), origin.y(), &area);
        e->draw_stacking_context(hdc, origin.x(), origin.y(), &area, true);
    }
    container_->endPaint();
}

int PageDocument::pieceAt(const QPoint& point) const {
    for (size_t i = 0; i < pieces_.size(); ++i)
        if (pieces_[i].box.contains(point))
            return int(i);
    return -1;
}

// Picks the last character in the piece whose left edge is at or left of x. Low surrogates are
// skipped, so the offset never lands inside a pair.
qsizetype PageDocument::characterAt(const QPoint& point) const {
    const int index = pieceAt(point);
    if (index < 0)
        return -1;
    const TextPiece& piece = pieces_[size_t(index)];
    qsizetype offset = piece.start;
    for (qsizetype i = piece.start; i < piece.start + piece.length; ++i)
        if (!text_[i].isLowSurrogate() && xOf(piece, i) <= point.x())
            offset = i;
    return offset;
}

int PageDocument::xOf(const TextPiece& piece, qsizetype offset) const {
    // Clamped to the piece, so an offset outside it gives one of its edges.
    const qsizetype within = std::clamp<qsizetype>(offset - piece.start, 0, piece.length);
    if (!piece.font || within == 0)
        return piece.box.left();
    if (within == piece.length)
        return piece.box.right() + 1;
    return piece.box.left() +
           qRound(piece.font->metrics.horizontalAdvance(text_.mid(piece.start, within)));
}

// Returns 0 when there is no text. Otherwise it returns a caret offset on a grapheme boundary of
// the closest piece.
qsizetype PageDocument::offsetNear(const QPoint& point) const {
    if (pieces_.empty())
        return 0;
    // The line: the pieces that hold y, else those nearest to it.
    int best = std::numeric_limits<int>::max();
    for (const TextPiece& p : pieces_) {
        const int distance = point.y() < p.box.top()      ? p.box.top() - point.y()
                             : point.y() > p.box.bottom() ? point.y() - p.box.bottom()
                                                          : 0;
        // First pass: the smallest vertical distance, 0 when some piece spans y.
        best = std::min(best, distance);
    }
    const TextPiece* nearest = nullptr;
    int nearestDistance = std::numeric_limits<int>::max();
    for (const TextPiece& p : pieces_) {
        const int distance = point.y() < p.box.top()      ? p.box.top() - point.y()
                             : point.y() > p.box.bottom() ? point.y() - p.box.bottom()
                                                          : 0;
        if (distance != best)
            continue;
        const int dx = point.x() < p.box.left()    ? p.box.left() - point.x()
                       : point.x() > p.box.right() ? point.x() - p.box.right()
                                                   : 0;
        // Second pass, among the pieces at that distance: the smallest horizontal distance. The
        // first piece wins a tie.
        if (dx < nearestDistance) {
            nearestDistance = dx;
            nearest = &p;
        }
    }
    // Within the piece: the boundary nearest to x.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme,
                                  text_.mid(nearest->start, nearest->length));
    qsizetype bestOffset = nearest->start;
    int bestDx = std::numeric_limits<int>::max();
    // Boundaries run from 0 up to the piece's length; toNextBoundary returns -1 once there are no
    // more.
    for (qsizetype at = 0; at >= 0; at = graphemes.toNextBoundary()) {
        const int dx = std::abs(xOf(*nearest, nearest->start + at) - point.x());
        if (dx < bestDx) {
            bestDx = dx;
            bestOffset = nearest->start + at;
        }
        if (at == nearest->length)
            break;
    }
    return bestOffset;
}

// Returns a start and a length, not an end.
std::pair<qsizetype, qsizetype> PageDocument::wordAround(qsizetype offset) const {
    const auto isHan = [this](qsizetype at) {
        if (at < 0 || at >= text_.size())
            return false;
        const QChar c = text_[at];
        if (c.isHighSurrogate() && at + 1 < text_.size())
            return isIdeographic(QChar::surrogateToUcs4(c, text_[at + 1]));
        return !c.isSurrogate() && isIdeographic(c.unicode());
    };
    // An ideograph forms a word of one character: two UTF-16 units when it is a surrogate pair,
    // one otherwise.
    if (isHan(offset))
        return {offset, text_[offset].isHighSurrogate() ? 2 : 1};
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text_);
    words.setPosition(offset);
    qsizetype start = words.isAtBoundary() ? offset : words.toPreviousBoundary();
    words.setPosition(offset);
    qsizetype end = words.toNextBoundary();
    // Missing boundaries stretch the word to the start or end of the text.
    if (start < 0)
        start = 0;
    if (end < 0)
        end = text_.size();
    return {start, end - start};
}

litehtml::element::ptr PageDocument::elementAt(const QPoint& point) const {
    return document_ ? hitIn(document_->root(), point) : nullptr;
}

QString PageDocument::linkAt(const QPoint& point, bool* isLink) const {
    const auto link = linkOf(elementAt(point));
    *isLink = bool(link);
    return link ? QString::fromUtf8(link->get_attr("href")) : QString();
}

// Returns whether a style changed and so whether the view should repaint. It returns false without
// touching anything if the hovered element stays the same.
bool PageDocument::hover(const QPoint& point) {
    if (!document_)
        return false;
    auto over = elementAt(point);
    // Text takes its state from the element it stands in.
    if (over && dynamic_cast<litehtml::el_text*>(over.get()))
        over = over->parent();
    if (over == hovered_)
        return false;
    if (hovered_)
        hovered_->on_mouse_leave();
    hovered_ = over;
    if (hovered_)
        hovered_->on_mouse_over();
    litehtml::position::vector boxes;
    return document_->root()->find_styles_changes(boxes, 0, 0);
}

bool PageDocument::leave() {
    if (!document_ || !hovered_)
        return false;
    hovered_->on_mouse_leave();
    hovered_.reset();
    litehtml::position::vector boxes;
    return document_->root()->find_styles_changes(boxes, 0, 0);
}

litehtml::elements_vector PageDocument::select(const QString& selector) const {
    if (!document_)
        return {};
    return document_->root()->select_all(selector.toStdString());
}

// Visibility is read from e alone, while display:none on any ancestor hides it.
bool PageDocument::isShown(const litehtml::element::ptr& e) {
    if (e->get_visibility() != litehtml::visibility_visible)
        return false;
    for (auto at = e; at; at = at->parent())
        if (at->get_display() == litehtml::display_none)
            return false;
    return true;
}

// Blocks, inline blocks and replaced elements give their single border box. For a plain inline
// element, the boxes come from its text and children.
QList<QRect> PageDocument::boxesOf(const litehtml::element::ptr& e) {
    if (e->get_display() != litehtml::display_inline || e->is_replaced())
        return {borderBox(e)};
    // An inline element's boxes: what it holds, one box a line.
    QList<QRect> lines;
    const std::function<void(const litehtml::element::ptr&)> add =
        [&](const litehtml::element::ptr& child) {
            // Out-of-flow children do not add to the element's lines; nested inline elements are
            // flattened into them.
            if (child->get_display() == litehtml::display_none || isOutOfFlow(child))
                return;
            QRect box;
            if (dynamic_cast<litehtml::el_text*>(child.get())) {
                if (child->skip())
                    return;
                box = placement(child);
            } else if (child->get_display() == litehtml::display_inline && !child->is_replaced()) {
                for (size_t i = 0; i < child->get_children_count(); ++i)
                    add(child->get_child(int(i)));
                return;
            } else {
                box = borderBox(child);
            }
            for (QRect& line : lines)
                if (line.top() == box.top() || line.intersects(box)) {
                    line |= box;
                    return;
                }
            lines << box;
        };
    for (size_t i = 0; i < e->get_children_count(); ++i)
        add(e->get_child(int(i)));
    return lines;
}

QString PageDocument::textOf(const litehtml::element::ptr& e) {
    litehtml::tstring utf8;
    e->get_text(utf8);
    return QString::fromStdString(utf8);
}

} // namespace platform

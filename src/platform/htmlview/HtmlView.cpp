#include "platform/htmlview/HtmlView.h"

#include "platform/htmlview/HtmlViewAccessible.h"
#include "platform/htmlview/PageDecoding.h"
#include "platform/htmlview/PageDocument.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <cmath>

namespace platform {

namespace {

constexpr QChar kByteOrderMark(0xFEFF);
constexpr QChar kNoBreakSpace(0x00A0);
// One step of the arrow keys and of a wheel notch's line, in view pixels.
constexpr int kLineStep = 40;
// The zoom steps a browser offers.
constexpr qreal kZoomSteps[] = {0.25, 0.33, 0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                                1.25, 1.5,  1.75, 2.0,  2.5,  3.0, 4.0, 5.0};

// Text as it leaves the view: what a reader sees, without the invisible mark
// each sense starts with.
QString readable(QString text) {
    return text.remove(kByteOrderMark).replace(kNoBreakSpace, u' ');
}

} // namespace

HtmlView::HtmlView(QWidget* parent)
    : QAbstractScrollArea(parent)
    , document_(std::make_unique<PageDocument>()) {
    installHtmlViewAccessibility();
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::ArrowCursor);
    verticalScrollBar()->setSingleStep(kLineStep);
    horizontalScrollBar()->setSingleStep(kLineStep);
}

HtmlView::~HtmlView() = default;

void HtmlView::setPage(const QByteArray& page, const QByteArray& charset) {
    pageBytes_ = page;
    ++pageSerial_;
    DecodedPage decoded = decodePage(page, charset);
    decoded.utf8.replace('\0', "\xEF\xBF\xBD");
    characterSet_ = decoded.charset;
    document_->setHtml(decoded.utf8, palette().color(QPalette::Base));
    anchor_ = caret_ = 0;
    pressed_ = dragging_ = false;
    layoutDirty_ = true;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    relayout();
    viewport()->update();
    notifyPageChanged(this);
    QMetaObject::invokeMethod(
        this, [this] { emit loadFinished(true); }, Qt::QueuedConnection);
}

int HtmlView::pageHeight() const {
    ensureLayout();
    return document_->isEmpty() ? 0 : int(std::ceil(document_->height() * zoom_));
}

void HtmlView::ensureLayout() const {
    // A hidden view gets no resize event until shown: its size is looked at.
    if (layoutDirty_ || laidOutFor_ != contentsRect().size())
        const_cast<HtmlView*>(this)->relayout();
}

void HtmlView::relayout() {
    layoutDirty_ = false;
    laidOutFor_ = contentsRect().size();
    if (document_->isEmpty()) {
        verticalScrollBar()->setRange(0, 0);
        horizontalScrollBar()->setRange(0, 0);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return;
    }
    // Laid out at the full width first; a page taller than the view is laid
    // out again beside the scroll bar it then needs. Deciding here, once,
    // keeps the bar from coming and going with each layout.
    const QRect area = contentsRect();
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const auto layoutFor = [this](int viewWidth, int viewHeight) {
        const int width = std::max(1, int(std::floor(viewWidth / zoom_)));
        document_->layout(width, QSize(width, int(viewHeight / zoom_)));
    };
    layoutFor(area.width(), area.height());
    bool vertical = scrollBarsShown_ && document_->height() * zoom_ > area.height();
    if (vertical)
        layoutFor(area.width() - barWidth, area.height());
    const int viewWidth = area.width() - (vertical ? barWidth : 0);
    const bool horizontal = scrollBarsShown_ && document_->width() * zoom_ > viewWidth + 1;
    const int viewHeight = area.height() - (horizontal ? barWidth : 0);
    if (horizontal && !vertical && scrollBarsShown_ && document_->height() * zoom_ > viewHeight) {
        vertical = true;
        layoutFor(area.width() - barWidth, viewHeight);
    }
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int shownWidth = area.width() - (vertical ? barWidth : 0);
    verticalScrollBar()->setRange(
        0, std::max(0, int(std::ceil(document_->height() * zoom_)) - viewHeight));
    verticalScrollBar()->setPageStep(viewHeight);
    horizontalScrollBar()->setRange(
        0, std::max(0, int(std::ceil(document_->width() * zoom_)) - shownWidth));
    horizontalScrollBar()->setPageStep(shownWidth);
}

QPoint HtmlView::toPage(const QPoint& view) const {
    return QPoint(int(std::floor((view.x() + horizontalScrollBar()->value()) / zoom_)),
                  int(std::floor((view.y() + verticalScrollBar()->value()) / zoom_)));
}

QPoint HtmlView::toView(const QPoint& page) const {
    return QPoint(qRound(page.x() * zoom_) - horizontalScrollBar()->value(),
                  qRound(page.y() * zoom_) - verticalScrollBar()->value());
}

QColor HtmlView::canvasColor() const {
    return document_->isEmpty() ? palette().color(QPalette::Base) : document_->canvasColor();
}

void HtmlView::paintEvent(QPaintEvent* event) {
    ensureLayout();
    QPainter painter(viewport());
    painter.fillRect(event->rect(), canvasColor());
    if (document_->isEmpty())
        return;
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    painter.scale(zoom_, zoom_);
    const QRect clip(toPage(event->rect().topLeft()),
                     toPage(event->rect().bottomRight()) + QPoint(1, 1));
    document_->paint(&painter, clip);
    paintSelection(painter, clip);
}

void HtmlView::paintSelection(QPainter& painter, const QRect& clip) const {
    const qsizetype start = std::min(anchor_, caret_), end = std::max(anchor_, caret_);
    if (start == end)
        return;
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor highlighted = palette().color(QPalette::HighlightedText);
    const QString& text = document_->text();
    for (const TextPiece& piece : document_->pieces()) {
        const qsizetype from = std::max(start, piece.start);
        const qsizetype to = std::min(end, piece.start + piece.length);
        if (from >= to || !piece.box.intersects(clip))
            continue;
        const int left = document_->xOf(piece, from), right = document_->xOf(piece, to);
        painter.fillRect(QRect(left, piece.box.top(), right - left, piece.box.height()), highlight);
        if (!piece.font)
            continue;
        painter.setFont(piece.font->font);
        painter.setPen(highlighted);
        painter.drawText(QPointF(left, piece.box.bottom() + 1 - piece.font->descent),
                         text.mid(from, to - from));
    }
}

void HtmlView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void HtmlView::scrollContentsBy(int, int) {
    viewport()->update();
}

void HtmlView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        layoutDirty_ = true;
}

void HtmlView::setZoomFactor(qreal zoom) {
    zoom = std::clamp(zoom, kZoomSteps[0], kZoomSteps[std::size(kZoomSteps) - 1]);
    if (qFuzzyCompare(zoom, zoom_))
        return;
    const qreal top = verticalScrollBar()->value() / zoom_;
    zoom_ = zoom;
    relayout();
    verticalScrollBar()->setValue(qRound(top * zoom_));
    viewport()->update();
}

void HtmlView::setScrollBarsShown(bool shown) {
    scrollBarsShown_ = shown;
    relayout();
}

void HtmlView::updateCursor(const QPoint& page) {
    bool isLink = false;
    document_->linkAt(page, &isLink);
    if (isLink)
        viewport()->setCursor(Qt::PointingHandCursor);
    else if (document_->pieceAt(page) >= 0)
        viewport()->setCursor(Qt::IBeamCursor);
    else
        viewport()->setCursor(Qt::ArrowCursor);
}

void HtmlView::setSelection(qsizetype anchor, qsizetype caret) {
    if (anchor == anchor_ && caret == caret_)
        return;
    anchor_ = anchor;
    caret_ = caret;
    viewport()->update();
}

void HtmlView::mousePressEvent(QMouseEvent* event) {
    ensureLayout();
    const QPoint at = event->position().toPoint();
    const QPoint page = toPage(at);
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        dragging_ = false;
        pressAt_ = at;
        pressedLink_ = document_->linkAt(page, &pressedOnLink_);
        const qsizetype offset = document_->offsetNear(page);
        setSelection(offset, offset);
    }
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        QString word;
        const qsizetype offset = document_->characterAt(page);
        if (offset >= 0) {
            const auto [start, length] = document_->wordAround(offset);
            word = document_->text().mid(start, length).trimmed();
            word.remove(kByteOrderMark).remove(kNoBreakSpace);
        }
        emit mousePressed(event->button(), at, word);
    }
    event->accept();
}

void HtmlView::mouseMoveEvent(QMouseEvent* event) {
    ensureLayout();
    const QPoint at = event->position().toPoint();
    const QPoint page = toPage(at);
    if (document_->hover(page))
        viewport()->update();
    updateCursor(page);
    if (pressed_ && (event->buttons() & Qt::LeftButton)) {
        if (!dragging_ && (at - pressAt_).manhattanLength() >= QApplication::startDragDistance())
            dragging_ = true;
        if (dragging_) {
            setSelection(anchor_, document_->offsetNear(page));
            // Selecting past an edge scrolls the page along.
            if (at.y() < 0)
                scrollBy(at.y());
            else if (at.y() > viewport()->height())
                scrollBy(at.y() - viewport()->height());
        }
    }
}

void HtmlView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    if (dragging_) {
        dragging_ = false;
        return;
    }
    bool onLink = false;
    const QString link = document_->linkAt(toPage(event->position().toPoint()), &onLink);
    if (onLink && pressedOnLink_ && link == pressedLink_)
        followLink(QUrl(link));
}

void HtmlView::followLink(const QUrl& url) {
    bool cancel = true;
    emit beforeNavigate(url, &cancel);
    if (!cancel) // there is nowhere to go: the page stays
        QMetaObject::invokeMethod(
            this, [this] { emit loadFinished(false); }, Qt::QueuedConnection);
}

void HtmlView::tearDown() {
    blockSignals(true);
    pressed_ = dragging_ = false;
}

void HtmlView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // A double click is also a press: the owner hears of it as of any other.
    mousePressEvent(event);
    pressed_ = false;
    const qsizetype offset = document_->characterAt(toPage(event->position().toPoint()));
    if (offset < 0)
        return;
    const auto [start, length] = document_->wordAround(offset);
    setSelection(start, start + length);
}

void HtmlView::leaveEvent(QEvent* event) {
    QAbstractScrollArea::leaveEvent(event);
    if (document_->leave())
        viewport()->update();
}

void HtmlView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        const int notches = event->angleDelta().y() / 120;
        if (notches != 0) {
            qsizetype step = std::find_if(std::begin(kZoomSteps), std::end(kZoomSteps),
                                          [this](qreal z) { return z >= zoom_ - 0.001; }) -
                             std::begin(kZoomSteps);
            step = std::clamp<qsizetype>(step + notches, 0, qsizetype(std::size(kZoomSteps)) - 1);
            setZoomFactor(kZoomSteps[step]);
        }
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void HtmlView::scrollBy(int dy) {
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

void HtmlView::keyPressEvent(QKeyEvent* event) {
    const auto zoomStep = [this](int direction) {
        qsizetype step = std::find_if(std::begin(kZoomSteps), std::end(kZoomSteps),
                                      [this](qreal z) { return z >= zoom_ - 0.001; }) -
                         std::begin(kZoomSteps);
        step = std::clamp<qsizetype>(step + direction, 0, qsizetype(std::size(kZoomSteps)) - 1);
        setZoomFactor(kZoomSteps[step]);
    };
    if (event == QKeySequence::Copy) {
        copy();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    const bool control = event->modifiers() & Qt::ControlModifier;
    const int page = std::max(kLineStep, int(viewport()->height() * 0.875));
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        if (control)
            return zoomStep(1);
        break;
    case Qt::Key_Minus:
        if (control)
            return zoomStep(-1);
        break;
    case Qt::Key_0:
        if (control)
            return setZoomFactor(1.0);
        break;
    case Qt::Key_Up:
        return scrollBy(-kLineStep);
    case Qt::Key_Down:
        return scrollBy(kLineStep);
    case Qt::Key_Left:
        return horizontalScrollBar()->setValue(horizontalScrollBar()->value() - kLineStep);
    case Qt::Key_Right:
        return horizontalScrollBar()->setValue(horizontalScrollBar()->value() + kLineStep);
    case Qt::Key_PageUp:
        return scrollBy(-page);
    case Qt::Key_PageDown:
        return scrollBy(page);
    case Qt::Key_Space:
        return scrollBy(event->modifiers() & Qt::ShiftModifier ? -page : page);
    case Qt::Key_Home:
        return verticalScrollBar()->setValue(0);
    case Qt::Key_End:
        return verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    default:
        break;
    }
    event->ignore();
}

void HtmlView::contextMenuEvent(QContextMenuEvent* event) {
    emit contextMenuRequested(event->globalPos());
    event->accept();
}

QString HtmlView::selectedText() const {
    const qsizetype start = std::min(anchor_, caret_), end = std::max(anchor_, caret_);
    return readable(document_->text().mid(start, end - start));
}

void HtmlView::selectAll() {
    ensureLayout();
    setSelection(0, document_->text().size());
}

std::pair<qsizetype, qsizetype> HtmlView::selectionRange() const {
    return {std::min(anchor_, caret_), std::max(anchor_, caret_)};
}

void HtmlView::setSelectionRange(qsizetype start, qsizetype end) {
    ensureLayout();
    const qsizetype size = document_->text().size();
    setSelection(std::clamp<qsizetype>(start, 0, size), std::clamp<qsizetype>(end, 0, size));
}

QRect HtmlView::characterRect(qsizetype offset) const {
    ensureLayout();
    for (const TextPiece& piece : document_->pieces()) {
        if (offset < piece.start || offset >= piece.start + piece.length)
            continue;
        const int left = document_->xOf(piece, offset);
        const int right = document_->xOf(piece, offset + 1);
        return QRect(toView(QPoint(left, piece.box.top())),
                     toView(QPoint(right, piece.box.bottom() + 1)) - QPoint(1, 1));
    }
    return {};
}

qsizetype HtmlView::offsetAt(const QPoint& point) const {
    ensureLayout();
    return document_->offsetNear(toPage(point));
}

void HtmlView::ensureVisible(qsizetype offset) {
    const QRect box = characterRect(offset);
    if (box.isNull())
        return;
    if (box.top() < 0)
        scrollBy(box.top());
    else if (box.bottom() > viewport()->height())
        scrollBy(box.bottom() - viewport()->height());
}

QString HtmlView::htmlOfSelection() const {
    const qsizetype start = std::min(anchor_, caret_), end = std::max(anchor_, caret_);
    const QString& text = document_->text();
    QString html;
    qsizetype at = start;
    for (const TextPiece& piece : document_->pieces()) {
        const qsizetype from = std::max(start, piece.start);
        const qsizetype to = std::min(end, piece.start + piece.length);
        if (from >= to)
            continue;
        // The line ends and tabs between pieces.
        for (; at < from; ++at)
            html += text[at] == u'\n' ? QStringLiteral("<br>") : QStringLiteral(" ");
        const QColor color = PageContainer::color(
            piece.element->get_color("color", true, litehtml::web_color(0, 0, 0)));
        QString style = QStringLiteral("color:%1").arg(color.name());
        if (piece.font) {
            const QFont& f = piece.font->font;
            style += QStringLiteral(";font-family:'%1';font-size:%2px")
                         .arg(f.families().value(0), QString::number(f.pixelSize()));
            if (f.bold())
                style += QStringLiteral(";font-weight:bold");
            if (f.italic())
                style += QStringLiteral(";font-style:italic");
        }
        html += QStringLiteral("<span style=\"%1\">%2</span>")
                    .arg(style, readable(text.mid(from, to - from)).toHtmlEscaped());
        at = to;
    }
    return QStringLiteral("<html><body>") + html + QStringLiteral("</body></html>");
}

void HtmlView::copy() {
    const QString text = selectedText();
    if (text.isEmpty())
        return;
    auto* data = new QMimeData;
    data->setText(text);
    data->setHtml(htmlOfSelection());
    QGuiApplication::clipboard()->setMimeData(data);
}

QString HtmlView::pageText() const {
    ensureLayout();
    return document_->text();
}

QList<QRect> HtmlView::elementBoxes(const QString& selector) const {
    ensureLayout();
    QList<QRect> out;
    for (const auto& e : document_->select(selector)) {
        const QList<QRect> boxes = PageDocument::boxesOf(e);
        if (boxes.isEmpty())
            continue;
        const QRect box = boxes.first();
        out << QRect(toView(box.topLeft()),
                     toView(box.bottomRight() + QPoint(1, 1)) - QPoint(1, 1));
    }
    return out;
}

void HtmlView::scrollToElement(const QString& selector) {
    const QList<QRect> boxes = elementBoxes(selector);
    if (boxes.isEmpty())
        return;
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + boxes.first().top() - viewport()->height() / 3);
}

QString HtmlView::elementText(const QString& selector, int n) const {
    const auto found = document_->select(selector);
    return n >= 0 && size_t(n) < found.size() ? PageDocument::textOf(found[size_t(n)]) : QString();
}

QColor HtmlView::elementColor(const QString& selector, int n) const {
    const auto found = document_->select(selector);
    if (n < 0 || size_t(n) >= found.size())
        return {};
    return PageContainer::color(found[size_t(n)]->get_color("color", true));
}

bool HtmlView::elementVisible(const QString& selector, int n) const {
    const auto found = document_->select(selector);
    return n >= 0 && size_t(n) < found.size() && PageDocument::isShown(found[size_t(n)]);
}

QList<HtmlView::Link> HtmlView::links() const {
    ensureLayout();
    QList<Link> out;
    for (const auto& e : document_->select(QStringLiteral("a[href]"))) {
        const QList<QRect> boxes = PageDocument::boxesOf(e);
        const QRect box = boxes.isEmpty() ? QRect() : boxes.first();
        out << Link{readable(PageDocument::textOf(e)).simplified(),
                    QUrl(QString::fromUtf8(e->get_attr("href"))),
                    QRect(toView(box.topLeft()), box.size() * zoom_)};
    }
    return out;
}

} // namespace platform

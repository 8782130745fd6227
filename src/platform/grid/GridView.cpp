#include "platform/grid/GridView.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

namespace platform {

namespace {
constexpr int kFooterHeight = 24;
constexpr int kEmptyTextTop = 12;
constexpr int kEmptyMargin = 4;
constexpr int kNoteSpacing = 4;
} // namespace

GridView::GridView(QWidget* parent)
    : QTreeView(parent)
    , note_(new QLabel(this))
    , footer_(new QLabel(this))
    , balloon_(new HintBalloon(this)) {
    setEditTriggers(NoEditTriggers);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    footer_->setObjectName(QStringLiteral("gridFooter"));
    footer_->setAlignment(Qt::AlignCenter);
    footer_->hide();
    note_->setObjectName(QStringLiteral("gridNote"));
    note_->setWordWrap(true);
    note_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    note_->setTextFormat(Qt::RichText);
    note_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    note_->hide();
    connect(note_, &QLabel::linkActivated, this, &GridView::noteLinkActivated);
}

void GridView::setNote(const QString& html) {
    if (html != note_->text())
        note_->setText(html);
    placeNote();
}

bool GridView::focusNote() {
    if (!note_->isVisible())
        return false;
    note_->setFocus(Qt::OtherFocusReason);
    // Tab within the label moves its focus to its first link, ready for Enter.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(note_, &tab);
    return note_->hasFocus();
}

void GridView::placeNote() {
    const bool shown = !note_->text().isEmpty();
    const bool noRows = !model() || model()->rowCount() == 0;
    const QRect viewportArea = viewport()->geometry();
    const int width = viewportArea.width() - 2 * kEmptyMargin;
    const int noteHeight = shown ? note_->heightForWidth(width) : 0;
    const int strip = shown && !noRows ? noteHeight + 2 * kNoteSpacing : 0;
    if (strip != noteStrip_) {
        noteStrip_ = strip;
        updateGeometries(); // the rows give up the strip, or take it back
    }
    if (shown) {
        const QRect area = viewport()->geometry();
        int top;
        if (noRows) {
            // Below the empty text.
            const QRect text =
                viewport()->rect().adjusted(kEmptyMargin, kEmptyTextTop, -kEmptyMargin, 0);
            top = area.top() + kEmptyTextTop +
                  fontMetrics()
                      .boundingRect(text, Qt::AlignHCenter | Qt::TextWordWrap, emptyText_)
                      .height() +
                  kEmptyTextTop;
        } else {
            // Below the rows and the footer.
            top = area.bottom() + 1 + (footerVisible_ ? kFooterHeight : 0) + kNoteSpacing;
        }
        note_->setGeometry(area.left() + kEmptyMargin, top, width, noteHeight);
        note_->raise();
    }
    note_->setVisible(shown);
}

void GridView::setEmptyText(const QString& text) {
    emptyText_ = text;
    viewport()->update();
}

void GridView::setFooterText(const QString& text) {
    footer_->setText(text);
}

QString GridView::footerText() const {
    return footer_->text();
}

void GridView::setFooterVisible(bool visible) {
    if (footerVisible_ == visible)
        return;
    footerVisible_ = visible;
    footer_->setVisible(visible);
    updateGeometries();
}

void GridView::setColumnShares(const QHash<int, int>& shares,
                               const QHash<int, int>& minimumWidths) {
    shares_ = shares;
    minimumWidths_ = minimumWidths;
    for (auto it = shares.begin(); it != shares.end(); ++it)
        header()->setSectionResizeMode(it.key(), QHeaderView::Fixed);
    layoutColumns();
}

void GridView::setHintPolicy(int column, HintPolicy policy) {
    hintPolicies_[column] = policy;
}

void GridView::layoutColumns() {
    if (!model() || shares_.isEmpty())
        return;
    int total = 0;
    for (auto it = shares_.begin(); it != shares_.end(); ++it)
        if (!isColumnHidden(it.key()))
            total += it.value();
    if (total == 0)
        return;
    const int width = viewport()->width();
    int used = 0;
    QList<int> columns = shares_.keys();
    std::sort(columns.begin(), columns.end());
    for (int i = 0; i < columns.size(); ++i) {
        const int column = columns[i];
        if (isColumnHidden(column))
            continue;
        const bool last = std::none_of(columns.begin() + i + 1, columns.end(),
                                       [this](int c) { return !isColumnHidden(c); });
        int w = last ? width - used : width * shares_[column] / total;
        w = std::max(w, minimumWidths_.value(column, 0));
        setColumnWidth(column, w);
        used += w;
    }
    placeFooter();
}

void GridView::placeFooter() {
    if (!footerVisible_)
        return;
    const QRect vp = viewport()->geometry();
    const int x = columnViewportPosition(0);
    footer_->setGeometry(vp.left() + std::max(0, x), vp.bottom() + 1, std::max(columnWidth(0), 40),
                         kFooterHeight);
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    layoutColumns();
    placeNote();
}

void GridView::updateGeometries() {
    // The tree sets the viewport's margins for its header; the footer's
    // margin below is ours to put back.
    QTreeView::updateGeometries();
    QMargins margins = viewportMargins();
    const int bottom = (footerVisible_ ? kFooterHeight : 0) + noteStrip_;
    if (margins.bottom() != bottom) {
        margins.setBottom(bottom);
        setViewportMargins(margins);
    }
    placeFooter();
}

QString GridView::hintFor(const QModelIndex& index) const {
    if (!index.isValid() || model()->hasChildren(index))
        return {};
    switch (hintPolicies_.value(index.column(), HintPolicy::None)) {
    case HintPolicy::None:
        return {};
    case HintPolicy::Always: {
        const QString hint = index.data(Qt::ToolTipRole).toString();
        return hint.isEmpty() ? index.data(Qt::DisplayRole).toString() : hint;
    }
    case HintPolicy::WhenCut: {
        const QString text = index.data(Qt::DisplayRole).toString();
        const QVariant cellFont = index.data(Qt::FontRole);
        const QFontMetrics metrics(cellFont.isValid() ? cellFont.value<QFont>() : font());
        return metrics.horizontalAdvance(text) > visualRect(index).width() - 8 ? text : QString();
    }
    }
    return {};
}

bool GridView::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        balloon_->showText(help->globalPos(), hintFor(index), hintStyle_);
        return true;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        balloon_->showText({}, {}, hintStyle_);
        break;
    default:
        break;
    }
    return QTreeView::viewportEvent(event);
}

void GridView::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    if (model() && model()->rowCount() == 0 && !emptyText_.isEmpty()) {
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(
            viewport()->rect().adjusted(kEmptyMargin, kEmptyTextTop, -kEmptyMargin, -kEmptyMargin),
            Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, emptyText_);
    }
}

} // namespace platform

#include "settings/WordListLook.h"

#include "platform/grid/GridView.h"
#include "settings/ColorAndFont.h"

#include <QAbstractItemView>

namespace {

constexpr int kHanPoints = 20;
constexpr int kTextPoints = 11;
constexpr int kHanWidth = 50;

bool isGroupRow(const QModelIndex& index) {
    return index.model()->hasChildren(index.siblingAtColumn(0));
}

} // namespace

WordListDelegate::WordListDelegate(int hanColumn, QObject* parent)
    : QStyledItemDelegate(parent)
    , hanColumn_(hanColumn) {
}

QFont WordListDelegate::fontFor(const QModelIndex& index, const QFont& listFont) const {
    QFont font = listFont;
    if (index.column() == hanColumn_ && !isGroupRow(index)) {
        font.setPointSize(kHanPoints);
        SetFontQuality(font);
    } else {
        font.setPointSize(kTextPoints);
    }
    return font;
}

void WordListDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const QWidget* list = option->widget;
    option->font = fontFor(index, list ? list->font() : option->font);
    option->fontMetrics = QFontMetrics(option->font);
    if (index.column() == hanColumn_ && !isGroupRow(index))
        option->displayAlignment = Qt::AlignCenter;
}

QSize WordListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
}

void applyWordListLook(platform::GridView* list, int hanColumn, int readingColumn,
                       int readingWidth) {
    list->setItemDelegate(new WordListDelegate(hanColumn, list));
    list->setHeaderHidden(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEmptyText(QStringLiteral("Không có chữ nào !"));
    list->setColumnShares({{hanColumn, kHanWidth}, {readingColumn, readingWidth}},
                          {{hanColumn, kHanWidth}});
    list->setHintPolicy(hanColumn, platform::GridView::HintPolicy::Always);
    list->setHintPolicy(readingColumn, platform::GridView::HintPolicy::WhenCut);
    QFont hintFont(QStringLiteral("Arial Narrow"));
    hintFont.setPixelSize(48);
    list->setHintStyle({hintFont, 6});
}

#include "app/CompoundWordList.h"

#include "data/CompoundWords.h"
#include "platform/grid/GridView.h"
#include "settings/WordListLook.h"

#include <QKeyEvent>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

constexpr int kLeastHanWidth = 50;
constexpr int kHanPadding = 8;
constexpr int kReadingShare = 200;

} // namespace

CompoundWordList::CompoundWordList(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("pnCompoundWords"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    caption = new QLabel(QStringLiteral("Từ ghép"), this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption);

    list = new platform::GridView(this);
    list->setObjectName(QStringLiteral("gtvCompoundWords"));
    model_ = new QStandardItemModel(0, 2, this);
    list->setModel(model_);
    applyWordListLook(list, 0, 1, kReadingShare);
    list->setRootIsDecorated(false);
    list->setEmptyText(QString());
    layout->addWidget(list);

    // A click chooses; so does Enter on the current row (not "activated",
    // which a double click would send after the click).
    connect(list, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { choose(index); });
    list->installEventFilter(this);
    hide();
}

bool CompoundWordList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose(list->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CompoundWordList::choose(const QModelIndex& index) {
    if (index.isValid() && size_t(index.row()) < shown_.size())
        emit wordChosen(shown_[size_t(index.row())]);
}

void CompoundWordList::showWords(const CompoundWords& words, const std::vector<int>& found) {
    shown_ = found;
    model_->removeRows(0, model_->rowCount());
    for (int index : found) {
        const CompoundWords::Word& word = words.at(index);
        auto* han = new QStandardItem(word.han);
        const QString text = word.meaning.isEmpty()
                                 ? word.reading
                                 : QStringLiteral("%1: %2").arg(word.reading, word.meaning);
        auto* reading = new QStandardItem(text);
        reading->setToolTip(text);
        for (QStandardItem* item : {han, reading})
            item->setEditable(false);
        model_->appendRow({han, reading});
    }
    // The Han column fits the longest word found as the list draws it; the
    // reading takes the rest.
    QStyleOptionViewItem option;
    option.initFrom(list);
    int hanWidth = kLeastHanWidth;
    for (int row = 0; row < model_->rowCount(); ++row)
        hanWidth = std::max(hanWidth,
                            list->itemDelegate()->sizeHint(option, model_->index(row, 0)).width() +
                                kHanPadding);
    list->setColumnShares({{0, hanWidth}, {1, kReadingShare}}, {{0, hanWidth}});
    const int rows = std::min<int>(int(found.size()), kVisibleRows);
    list->setFixedHeight(rows * WordListDelegate::kRowHeight + 2 * list->frameWidth());
    if (!found.empty())
        list->setCurrentIndex(QModelIndex());
    setVisible(!found.empty());
}

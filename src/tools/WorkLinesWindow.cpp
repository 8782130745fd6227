#include "tools/WorkLinesWindow.h"

#include "data/DictionaryDM.h"
#include "platform/grid/GridView.h"
#include "settings/ColorAndFont.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

constexpr int kHanPoints = 14;
constexpr int kLeastHanWidth = 120;

} // namespace

TfrmWorkLines::TfrmWorkLines(TfrmDictionaryDM& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dm_(dm) {
    setWindowTitle(QStringLiteral("Chữ trong các tác phẩm"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    lbCaption = new QLabel(this);
    cbDichnghia = new QCheckBox(QStringLiteral("Dịch nghĩa"), this);
    top->addWidget(lbCaption, 1);
    top->addWidget(cbDichnghia);
    layout->addLayout(top);

    gtvLines = new platform::GridView(this);
    gtvLines->setObjectName(QStringLiteral("gtvLines"));
    model_ = new QStandardItemModel(0, kColumnCount, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Nguyên văn"), QStringLiteral("Phiên âm"),
                                       QStringLiteral("Dịch nghĩa"), QStringLiteral("Tác phẩm")});
    gtvLines->setModel(model_);
    gtvLines->setRootIsDecorated(false);
    gtvLines->setSelectionBehavior(QAbstractItemView::SelectRows);
    gtvLines->setWordWrap(true);
    gtvLines->setEmptyText(QStringLiteral("Không có dòng nào !"));
    gtvLines->setColumnHidden(colTranslation, true);
    // Shares of the width; a hidden column's goes to the others.
    layOutColumns();
    layout->addWidget(gtvLines, 1);

    connect(cbDichnghia, &QCheckBox::toggled, this, [this](bool on) {
        gtvLines->setColumnHidden(colTranslation, !on);
        layOutColumns();
    });
    connect(gtvLines, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { choose(index.row()); });
    gtvLines->installEventFilter(this);

    resize(900, 500);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmWorkLines::layOutColumns() {
    // Shares of the width; a hidden column's goes to the others.
    gtvLines->setColumnShares({{colHan, 22}, {colReading, 30}, {colTranslation, 34}, {colWork, 24}},
                              {{colHan, kLeastHanWidth}});
}

void TfrmWorkLines::showCharacter(const QString& character) {
    character_ = character;
    lines_.clear();
    try {
        if (WorkLineIndex* index = dm_.workLineIndex())
            lines_ = index->lines(character);
    } catch (...) {
        lines_.clear();
    }
    lbCaption->setText(
        QStringLiteral("Chữ %1 trong các tác phẩm: %2 dòng").arg(character).arg(lines_.size()));
    model_->removeRows(0, model_->rowCount());
    QFont hanFont = gtvLines->font();
    hanFont.setPointSize(kHanPoints);
    SetFontQuality(hanFont);
    for (const WorkLineUse& use : lines_) {
        QList<QStandardItem*> row;
        for (const QString& text : {use.han, use.reading, use.translation, use.workName}) {
            auto* item = new QStandardItem(text);
            item->setEditable(false);
            item->setToolTip(text);
            row << item;
        }
        row[colHan]->setFont(hanFont);
        model_->appendRow(row);
    }
    if (!lines_.empty())
        gtvLines->setCurrentIndex(model_->index(0, colHan));
}

bool TfrmWorkLines::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gtvLines && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose(gtvLines->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmWorkLines::choose(int row) {
    if (row >= 0 && size_t(row) < lines_.size())
        emit lineChosen(lines_[size_t(row)].work, lines_[size_t(row)].line, character_);
}

#include "tools/HistoryWindow.h"

#include "data/DictionaryDM.h"
#include "data/WordStatements.h"
#include "data/fb/FbQuery.h"
#include "platform/grid/GridView.h"
#include "platform/htmlview/HtmlView.h"
#include "platform/messagebox/MessageBox.h"
#include "render/PageLinks.h"
#include "settings/WordListLook.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kListWidth = 200;

// The first whole character of a word, trimmed of blanks and controls: a
// character beyond the BMP is not cut in two.
QString firstCharacter(const QString& word) {
    const QList<uint> chars = word.trimmed().toUcs4();
    return chars.isEmpty()
               ? QString()
               : QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), 1);
}

} // namespace

struct TfrmHistory::Found {
    int idGrw = 0;
    int soNet = 0;
    QString nameHan, nameVie, nameGrw, vietGrw;
    QByteArray content;
};

TfrmHistory::TfrmHistory(TfrmDictionaryDM& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dm_(dm)
    , qryFind_(std::make_unique<fb::FbQuery>(dm.trDictionary())) {
    setWindowTitle(QStringLiteral("Các chữ đã xem..."));
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(15);
    setFont(font);
    // One word record by its Han form; prepared once, run per look-up.
    qryFind_->setSQL(words::kWordRecordSQL + QStringLiteral("\nwhere W.NAME_HAN = :NAME_HAN"));

    lcViewedWords = new QWidget(this);
    auto* listLayout = new QVBoxLayout(lcViewedWords);
    listLayout->setContentsMargins(0, 0, 0, 0);
    gtvViewedWords = new platform::GridView(lcViewedWords);
    gtvViewedWords->setObjectName(QStringLiteral("gtvViewedWords"));
    gtvViewedWords->setModel(&dm_.mdViewedWords);
    gtvViewedWords->setRootIsDecorated(false);
    applyWordListLook(gtvViewedWords, ViewedWords::NAME_HAN, ViewedWords::NAME_VIE, 120);
    listLayout->addWidget(gtvViewedWords);

    lcContentViewed = new QWidget(this);
    auto* contentLayout = new QVBoxLayout(lcContentViewed);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    pnContentViewed = new QWidget(lcContentViewed);
    pnContentViewed->setAutoFillBackground(true);
    QPalette palette = pnContentViewed->palette();
    palette.setColor(QPalette::Window, QColor(242, 243, 244));
    pnContentViewed->setPalette(palette);
    auto* panel = new QVBoxLayout(pnContentViewed);
    panel->setContentsMargins(0, 0, 0, 0);
    ebContentViewed = new platform::HtmlView(pnContentViewed);
    ebContentViewed->setObjectName(QStringLiteral("ebContentViewed"));
    panel->addWidget(ebContentViewed);
    contentLayout->addWidget(pnContentViewed);

    spltViewed = new QSplitter(Qt::Horizontal, this);
    spltViewed->setChildrenCollapsible(false);
    spltViewed->addWidget(lcViewedWords);
    spltViewed->addWidget(lcContentViewed);
    spltViewed->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(spltViewed);

    acView = new QAction(this);
    acClearViewed = new QAction(QStringLiteral("Xóa (tất cả) chữ đã xem"), this);
    ppViewed = new QMenu(this);
    ppViewed->addAction(acClearViewed); // bClearAllViewed
    gtvViewedWords->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gtvViewedWords, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        ppViewed->popup(gtvViewedWords->viewport()->mapToGlobal(at));
    });
    connect(acView, &QAction::triggered, this, [this] { acViewExecute(); });
    connect(acClearViewed, &QAction::triggered, this, [this] { acClearViewedExecute(); });

    // The list and the table follow each other's current row, and the page
    // shows it: after the table has moved, which a keyboard move of the list
    // does only after its selection has changed.
    connect(gtvViewedWords->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid())
                    return;
                dm_.mdViewedWords.setCurrentRow(current.row());
                acView->trigger();
            });
    connect(&dm_.mdViewedWords, &ViewedWords::currentRowChanged, this,
            [this](int row) { followTableRow(row); });
    connect(&dm_.mdViewedWords, &QAbstractItemModel::rowsInserted, this,
            [this] { followTableRow(dm_.mdViewedWords.currentRow()); });
    connect(ebContentViewed, &platform::HtmlView::beforeNavigate, this,
            [this](const QUrl& url, bool*) { followPageLink(url); });
    connect(ebContentViewed, &platform::HtmlView::mousePressed, this,
            [this](Qt::MouseButton button, const QPoint&, const QString& word) {
                ebContentViewedClick(button, word);
            });

    resize(734, 461);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    spltViewed->setSizes({kListWidth, width() - kListWidth});
}

TfrmHistory::~TfrmHistory() = default;

void TfrmHistory::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    followTableRow(dm_.mdViewedWords.currentRow());
    acView->trigger();
}

void TfrmHistory::followTableRow(int row) {
    const QModelIndex index = dm_.mdViewedWords.index(row, ViewedWords::NAME_HAN);
    if (!index.isValid() || gtvViewedWords->currentIndex().row() == row)
        return;
    gtvViewedWords->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
    gtvViewedWords->scrollTo(index);
}

bool TfrmHistory::findWord(const QString& nameHan, Found& found) {
    qryFind_->setParam(QStringLiteral("NAME_HAN"), nameHan);
    qryFind_->open();
    if (!qryFind_->isOpen())
        return false;
    found.idGrw = int(qryFind_->asInteger(QStringLiteral("ID_GRW")));
    found.soNet = int(qryFind_->asInteger(QStringLiteral("SO_NET")));
    found.nameHan = qryFind_->asString(QStringLiteral("NAME_HAN"));
    found.nameVie = qryFind_->asString(QStringLiteral("NAME_VIE"));
    found.nameGrw = qryFind_->asString(QStringLiteral("NAME_GRW"));
    found.vietGrw = qryFind_->asString(QStringLiteral("VIET_GRW"));
    found.content = qryFind_->asBytes(QStringLiteral("CONTENT_VIE"));
    qryFind_->close();
    return true;
}

void TfrmHistory::acViewExecute() {
    try {
        const ViewedWords& viewed = dm_.mdViewedWords;
        const int row = viewed.currentRow();
        const QString nameHan = row >= 0 ? viewed.rows()[size_t(row)].nameHan : QString();
        Found word;
        if (!findWord(nameHan, word))
            return; // the page shown stays
        dm_.SaveHTMLFormatted(word.content, word.idGrw, word.soNet, word.nameGrw, word.vietGrw,
                              word.nameHan, word.nameVie);
        ebContentViewed->setPage(dm_.vHTMLString);
    } catch (...) {
    }
}

void TfrmHistory::followPageLink(const QUrl& url) {
    ::followPageLink(url, {[this](const QString& han, const QString& reading) {
                               try {
                                   const CompoundWords& words = dm_.compoundWords();
                                   if (const int word = words.indexOf(han, reading); word >= 0) {
                                       dm_.SaveWordHTML(words.at(word));
                                       ebContentViewed->setPage(dm_.vHTMLString);
                                   }
                               } catch (...) {
                               }
                           },
                           [this](int work, int line) {
                               const ViewedWords& viewed = dm_.mdViewedWords;
                               const int row = viewed.currentRow();
                               if (row >= 0)
                                   emit workLineRequested(work, line,
                                                          viewed.rows()[size_t(row)].nameHan);
                           },
                           [this](const QString& character) {
                               emit allWorkLinesRequested(character);
                           }});
}

void TfrmHistory::ebContentViewedClick(Qt::MouseButton button, const QString& word) {
    const QString clicked = firstCharacter(word);
    Found found;
    if (clicked.isEmpty() || !findWord(clicked, found))
        return;
    ViewedWords& viewed = dm_.mdViewedWords;
    viewed.insertWord(clicked, found.nameVie);
    // Moving the current row moves the list, whose move shows the entry
    // already; show it here only when the row stays where it was.
    const bool stays = viewed.currentRow() == 0;
    viewed.setCurrentRow(0);
    if (button == Qt::LeftButton && stays)
        acView->trigger();
}

void TfrmHistory::acClearViewedExecute() {
    if (platform::askYesNo(nullptr, QStringLiteral("Thông báo"),
                           QStringLiteral("Xóa toàn bộ lịch sử đã xem?")) != platform::Answer::Yes)
        return;
    dm_.mdViewedWords.clear();
    ebContentViewed->setPage({});
}

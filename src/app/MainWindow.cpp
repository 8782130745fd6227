#include "app/MainWindow.h"

#include "app/CompoundWordList.h"
#include "app/StudyWindows.h"
#include "app/WordListModel.h"
#include "data/DictionaryDM.h"
#include "data/WordQuery.h"
#include "data/WordStatements.h"
#include "data/fb/FbQuery.h"
#include "platform/IdleUpdates.h"
#include "platform/controls/CloseUpComboBox.h"
#include "platform/controls/DropDownBelow.h"
#include "platform/controls/ListOnlyValidator.h"
#include "platform/htmlview/HtmlView.h"
#include "render/ContentPane.h"
#include "settings/WordListLook.h"
#include "tools/SampleWorksWindow.h"
#include "tools/WorkLinesWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kListPaneWidth = 240;
// The stroke-count picker offers at least these; more when the dictionary
// has words with more strokes.
constexpr int kStrokeCounts = 33;
constexpr int kPickerRows = 16;
// Readings offered when a search finds nothing, and when after the first
// show they are read.
constexpr int kMaxSuggestions = 12;
constexpr int kSuggestionsAfterShowMs = 300;

} // namespace

TfrmMain::TfrmMain(TfrmDictionaryDM& dataModule, QWidget* parent)
    : QMainWindow(parent)
    , dm(dataModule) {
    setWindowTitle(QStringLiteral("Zentavo"));
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(15);
    setFont(font);
    qryWords = new WordQuery(dm.trDictionary(), this);
    idle_ = new platform::IdleUpdates(this);
    createActions();
    createToolBar();
    createListPane();
    createContentPane();
    createKeyboardCommands();

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setHandleWidth(2);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(pnListWords);
    Splitter1->addWidget(contentPane);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    setCentralWidget(Splitter1);

    resize(884, 561);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::createListPane() {
    pnListWords = new QWidget(this);
    pnListWords->setObjectName(QStringLiteral("pnListWords"));
    auto* pane = new QVBoxLayout(pnListWords);
    pane->setContentsMargins(0, 0, 0, 0);
    pane->setSpacing(2);

    auto* filterRow = new QHBoxLayout;
    filterRow->setContentsMargins(2, 2, 2, 0);
    filterRow->setSpacing(3);
    const auto squareButton = [this](QAction* action) {
        auto* b = new QToolButton(pnListWords);
        b->setDefaultAction(action);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setFixedSize(25, 23);
        return b;
    };
    btnExpand = squareButton(acExpand);
    btnCollasep = squareButton(acCollapse);

    const auto captioned = [this](const QString& caption, QWidget* field) {
        auto* item = new QWidget(pnListWords);
        auto* row = new QHBoxLayout(item);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        auto* label = new QLabel(caption, item);
        label->setFont(QFont(QStringLiteral("Segoe UI"), 10)); // the layout's caption font
        row->addWidget(label);
        row->addWidget(field, 1);
        field->setParent(item);
        return item;
    };

    cbBothu = new platform::CloseUpComboBox;
    cbBothu->setObjectName(QStringLiteral("cbBothu"));
    platform::dropDownBelow(cbBothu, kPickerRows);
    liBothu = captioned(QStringLiteral("Bộ"), cbBothu);

    cbSonet = new QComboBox;
    cbSonet->setObjectName(QStringLiteral("cbSonet"));
    cbSonet->setEditable(true);
    cbSonet->setInsertPolicy(QComboBox::NoInsert);
    cbSonet->setMaxVisibleItems(kPickerRows);
    cbSonet->view()->setStyleSheet(QStringLiteral("QAbstractItemView::item { height: 25px; }"));
    liSonet = captioned(QStringLiteral("Số nét"), cbSonet);

    edSearchWord = new QLineEdit(pnListWords);
    edSearchWord->setObjectName(QStringLiteral("edSearchWord"));
    edSearchWord->addAction(
        new QAction(QIcon(QStringLiteral(":/icons/magnifier.svg")), QString(), edSearchWord),
        QLineEdit::LeadingPosition);

    filterRow->addWidget(btnExpand);
    filterRow->addWidget(btnCollasep);
    filterRow->addWidget(liBothu, 1);
    filterRow->addWidget(liSonet, 1);
    filterRow->addWidget(edSearchWord, 1);
    pane->addLayout(filterRow);

    gtvWords = new platform::GridView(pnListWords);
    gtvWords->setObjectName(QStringLiteral("gtvWords"));
    wordListModel = new WordListModel(*qryWords, this);
    gtvWords->setModel(wordListModel);
    gtvWords->setColumnHidden(WordListModel::SO_NET, true);
    gtvWords->setColumnHidden(WordListModel::BO_THU, true);
    applyWordListLook(gtvWords, WordListModel::NAME_HAN, WordListModel::NAME_VIE, 100);
    pane->addWidget(gtvWords, 1);
    compoundWordList = new CompoundWordList(pnListWords);
    pane->addWidget(compoundWordList);

    ppListWords = new QMenu(this);
    ppListWords->addAction(acExpand);
    ppListWords->addAction(acCollapse);
    gtvWords->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gtvWords, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        ppListWords->popup(gtvWords->viewport()->mapToGlobal(at));
    });

    connect(gtvWords->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onViewCurrentChanged(current); });
    connect(wordListModel, &QAbstractItemModel::modelReset, this, [this] {
        for (int g = 0; g < wordListModel->groupCount(); ++g)
            gtvWords->setFirstColumnSpanned(g, {}, true);
        const bool grouped = wordListModel->grouping() != WordListModel::Grouping::None;
        gtvWords->setRootIsDecorated(grouped);
        if (grouped) // a flat list has nothing to expand, and walking it costs
            gtvWords->expandAll();
        placeCurrentRowInView();
    });
    connect(qryWords, &WordQuery::currentRowChanged, this, [this] { placeCurrentRowInView(); });

    connect(gtvWords, &platform::GridView::noteLinkActivated, this,
            [this](const QString& reading) { setSearchTextNow(reading); });
    // Keys already waiting are taken first: the reload runs once for the last.
    tmSearchWord = new QTimer(this);
    tmSearchWord->setSingleShot(true);
    tmSearchWord->setInterval(0);
    connect(tmSearchWord, &QTimer::timeout, this, [this] { edSearchWordPropertiesChange(); });
    connect(edSearchWord, &QLineEdit::textChanged, tmSearchWord, qOverload<>(&QTimer::start));
    connect(cbBothu, &QComboBox::currentIndexChanged, this, [this] {
        if (!cbBothu->isDroppedDown()) // a choice from the open list reloads as it closes
            cbBothuPropertiesChange();
    });
    connect(cbBothu, &platform::CloseUpComboBox::closedUp, this,
            [this] { cbBothuPropertiesCloseUp(); });
    connect(cbSonet, &QComboBox::currentIndexChanged, this, [this] { cbSonetPropertiesChange(); });

    // The eraser shows while the box holds anything, blanks included. The
    // box's button does not follow the action's visibility, so the action
    // leaves and rejoins the box.
    idle_->add([this] {
        const bool wanted = !edSearchWord->text().isEmpty();
        acClearSearchWord->setVisible(wanted);
        const bool present = edSearchWord->actions().contains(acClearSearchWord);
        if (wanted && !present)
            edSearchWord->addAction(acClearSearchWord, QLineEdit::TrailingPosition);
        else if (!wanted && present)
            edSearchWord->removeAction(acClearSearchWord);
    });
}

void TfrmMain::createContentPane() {
    contentPane = new ContentPane(dm, *qryWords, *idle_, this);
    connect(contentPane, &ContentPane::workLineRequested, this,
            [this](int work, int line, const QString& character) {
                showWorkLine(work, line, character);
            });
    connect(contentPane, &ContentPane::allWorkLinesRequested, this,
            [this](const QString& character) { showAllWorkLines(character); });
    connect(compoundWordList, &CompoundWordList::wordChosen, this,
            [this](int word) { contentPane->showWordPage(dm.compoundWords().at(word)); });
    connect(contentPane, &ContentPane::endScroll, this, [this] { qryWordsEndScroll(); });
    connect(contentPane, &ContentPane::knownCharacterClicked, this,
            [this](const QString& ch) { ebContentWordClick(ch); });
    connect(contentPane, &ContentPane::goToSelectionRequested, this,
            [this](const QString& selected) { acGotoWordExecute(selected); });
}

void TfrmMain::showWorkLine(int work, int line, const QString& character) {
    acSamplesExecute();
    if (auto* samples = findChild<TfrmSampleHanViet*>(QStringLiteral("frmSampleHanViet")))
        samples->showLine(work, line, character);
}

void TfrmMain::showAllWorkLines(const QString& character) {
    auto* window =
        qobject_cast<TfrmWorkLines*>(openStudyWindow(QStringLiteral("frmWorkLines"), [this] {
            auto* lines = new TfrmWorkLines(dm, this);
            connect(
                lines, &TfrmWorkLines::lineChosen, this,
                [this](int work, int line, const QString& ch) { showWorkLine(work, line, ch); });
            return lines;
        }));
    if (window)
        window->showCharacter(character);
}

void TfrmMain::fillStrokeCounts() {
    fb::FbQuery most(dm.trDictionary());
    most.setSQL(QStringLiteral("select max(W.SO_NET) from HAN_VIET_WORDS W"));
    most.open();
    const int largest = std::max(kStrokeCounts, int(most.isOpen() ? most.asInteger(0) : 0));
    QStringList strokes;
    for (int i = 1; i <= largest; ++i)
        strokes << QStringLiteral(" %1").arg(i);
    cbSonet->addItems(strokes);
    cbSonet->setValidator(new platform::ListOnlyValidator(strokes, cbSonet));
}

void TfrmMain::FormCreate() {
    vIsInit = true;
    // Without the skin package the window opens as it is, its list empty.
    if (!setUpSkins())
        return;
    vDefSQL = words::kWordRecordSQL;
    vTypeView = dm.vOpenDict > 1 ? dm.vOpenDict : 1;
    dm.mdViewedWords.clear();

    fb::FbQuery radicals(dm.trDictionary());
    radicals.setSQL(words::kRadicalListSQL);
    for (radicals.open(); radicals.isOpen(); radicals.next()) {
        qryListBoThu.push_back({int(radicals.asInteger(QStringLiteral("ID_GRW"))),
                                radicals.asString(QStringLiteral("NAME_GRW")),
                                radicals.asString(QStringLiteral("VIET_GRW")),
                                radicals.asString(QStringLiteral("BO_THU"))});
        cbBothu->addItem(qryListBoThu.back().boThu);
    }
    cbBothu->setCurrentIndex(qryListBoThu.empty() ? -1 : 0);
    fillStrokeCounts();

    SetViewMode(vTypeView);
    ReloadListWords();
    if (dm.vOpenDict == 1)
        ChooseRandomWord(int(QRandomGenerator::global()->bounded(8000)));
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        Splitter1->setSizes({kListPaneWidth, std::max(1, width() - kListPaneWidth)});
        FormShow();
    }
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow() && child->isVisible())
            child->close();
}

void TfrmMain::FormShow() {
    // From the records the list already holds: no second pass over the words.
    QString all;
    for (const WordRecord& r : *dm.wordTable().records())
        all += r.nameHan;
    dm.vHanWordList.setText(all);
    vIsInit = false;
    // Nothing has scrolled yet: the first page is shown at once, without the
    // end-of-scroll wait.
    contentPane->endScrollWait->stop();
    if (qryWords->current())
        ShowContentWord();
    focusSearchBox();
    // Off the keystroke path and after the window's first paint, which
    // waits for the display to expose it: not at the first search that finds
    // nothing.
    QTimer::singleShot(kSuggestionsAfterShowMs, this, [this] {
        prepareReadingSuggestions();
        dm.compoundWords(); // read now, not at the first word typed
    });
}

void TfrmMain::focusSearchBox() {
    // Typing goes to the search box wherever the view shows one.
    if (vTypeView == 1)
        edSearchWord->setFocus(Qt::OtherFocusReason);
}

QList<QObject*> TfrmMain::components() const {
    QList<QObject*> all;
    for (QAction* a : aclDict)
        all << a;
    all << bmDictBar1 << bViewAll << bBoThuView << bSoNetView << bPhienAm << bHistory << bSamples
        << bsiSystem << pmSystem << pmInterface << bcbInterface << pnListWords << btnExpand
        << btnCollasep << cbBothu << cbSonet << edSearchWord << gtvWords << ppListWords
        << contentPane << contentPane->pnContentWord << contentPane->ebContentWord
        << contentPane->ppContent << contentPane->endScrollWait << Splitter1;
    return all;
}

int TfrmMain::currentRadical() const {
    const int i = cbBothu->currentIndex();
    return i >= 0 && i < int(qryListBoThu.size()) ? qryListBoThu[size_t(i)].idGrw : 0;
}

void TfrmMain::SetViewMode(int mode) {
    for (QAction* a : {acViewAll, acBothu, acSonet})
        a->setChecked(false);
    for (QWidget* item : {static_cast<QWidget*>(btnExpand), static_cast<QWidget*>(btnCollasep),
                          static_cast<QWidget*>(edSearchWord), liSonet, liBothu})
        item->hide();
    switch (mode) {
    case 1:
        acViewAll->setChecked(true);
        wordListModel->setGrouping(WordListModel::Grouping::None);
        edSearchWord->show();
        break;
    case 2:
        acBothu->setChecked(true);
        wordListModel->setGrouping(WordListModel::Grouping::ByStrokes);
        btnExpand->show();
        btnCollasep->show();
        liBothu->show();
        break;
    case 3:
        acSonet->setChecked(true);
        wordListModel->setGrouping(WordListModel::Grouping::ByRadical);
        liSonet->show();
        btnExpand->show();
        btnCollasep->show();
        break;
    default:
        wordListModel->setGrouping(WordListModel::Grouping::None);
        break;
    }
}

void TfrmMain::switchView(int mode) {
    SetViewMode(mode);
    vTypeView = mode;
    ReloadListWords();
    focusSearchBox();
}

void TfrmMain::ReloadListWords() {
    if (vDefSQL.isEmpty()) // the window's creation stopped before the list was set up
        return;
    tmSearchWord->stop(); // this reload reads the box as it is now
    // Decomposed Vietnamese must find what its composed form finds.
    const QString text = edSearchWord->text().trimmed().normalized(QString::NormalizationForm_C);
    // The list redraws once, after the rows are in, whatever happens.
    gtvWords->setUpdatesEnabled(false);
    const struct Reattach {
        platform::GridView* view;
        ~Reattach() { view->setUpdatesEnabled(true); }
    } reattach{gtvWords};

    if (vTypeView == 2) {
        // The engine sorts this one (no index gives its order), and its sort
        // leaves equal keys in an order of its own: it stays the engine's.
        qryWords->clearParams();
        qryWords->setSQL(vDefSQL + QStringLiteral("\n where ") +
                         QStringLiteral(" W.ID_GRW = :BO_THU"));
        qryWords->setParam(QStringLiteral("BO_THU"), currentRadical());
        qryWords->setOrderClause(words::kWordOrderClause);
        qryWords->open();
    } else {
        // vDefSQL with words::kSearchClause or " W.SO_NET = :SO_NET", over the
        // records read once: the engine walks the order index for these, so
        // its rows are the full list's in the same order.
        const WordTable& table = dm.wordTable();
        std::vector<int> rows;
        if (vTypeView == 1 && !text.isEmpty())
            rows = table.search(text);
        else if (vTypeView == 3)
            rows = table.withStrokes(cbSonet->currentIndex() + 1);
        else
            rows = table.all();
        qryWords->show(table.records(), std::move(rows));
    }
    // The rows found, for more than one; set once, so the list is laid out once.
    const int count = qryWords->rowCount();
    const bool footer = vTypeView == 1 && !text.isEmpty() && count > 1;
    if (footer)
        gtvWords->setFooterText(QLocale::system().toString(count));
    gtvWords->setFooterVisible(footer);
    offerReadings(text);
    showCompoundWords(text);
}

void TfrmMain::showCompoundWords(const QString& text) {
    if (vTypeView != 1 || !CompoundWords::looksLikeAWord(text)) {
        compoundWordList->hide();
        return;
    }
    const CompoundWords& words = dm.compoundWords();
    compoundWordList->showWords(words, words.find(text));
}

void TfrmMain::ChooseRandomWord(int r) {
    qryWords->setCurrentRow(0);
    qryWords->moveBy(r + 1);
    const QModelIndex top = wordListModel->indexOfRecord(std::min(r + 1, qryWords->rowCount() - 1));
    if (top.isValid())
        gtvWords->scrollTo(top, QAbstractItemView::PositionAtTop);
}

void TfrmMain::placeCurrentRowInView() {
    const QModelIndex index = wordListModel->indexOfRecord(qryWords->currentRow());
    if (index.isValid() && gtvWords->currentIndex() != index) {
        gtvWords->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
        // The first row stands under its group heading, which stays in sight.
        if (qryWords->currentRow() == 0)
            gtvWords->scrollToTop();
        else
            gtvWords->scrollTo(index);
    }
}

void TfrmMain::onViewCurrentChanged(const QModelIndex& current) {
    const int record = wordListModel->recordOf(current);
    if (record >= 0)
        qryWords->setCurrentRow(record);
}

void TfrmMain::edSearchWordPropertiesChange() {
    if (!vIsInit)
        ReloadListWords();
}

void TfrmMain::cbBothuPropertiesChange() {
    if (!vIsInit)
        ReloadListWords();
}

void TfrmMain::cbBothuPropertiesCloseUp() {
    if (!vIsInit)
        ReloadListWords();
}

void TfrmMain::cbSonetPropertiesChange() {
    if (!vIsInit)
        ReloadListWords();
}

void TfrmMain::qryWordsEndScroll() {
    if (!vIsInit)
        ShowContentWord();
}

void TfrmMain::ShowContentWord() {
    contentPane->ShowContentWord();
}

void TfrmMain::ebContentWordClick(const QString& knownCharacter) {
    if (knownCharacter == edSearchWord->text().trimmed()) {
        ShowContentWord();
        return;
    }
    SetViewMode(1);
    vTypeView = 1;
    setSearchTextNow(knownCharacter);
}

void TfrmMain::lookUp(const QString& text) {
    if (vTypeView != 1) {
        SetViewMode(1);
        vTypeView = 1;
    }
    edSearchWord->setText(text);
    ReloadListWords(); // now: before the first show, its page is the first page
}

void TfrmMain::acGotoWordExecute(const QString& selected) {
    acViewAll->trigger();
    setSearchTextNow(selected.trimmed());
}

void TfrmMain::setSearchTextNow(const QString& text) {
    edSearchWord->setText(text);
    if (!vIsInit && tmSearchWord->isActive())
        ReloadListWords();
}

bool TfrmMain::readingSuggestionsReady() const {
    return !readingSuggestions_.isEmpty();
}

void TfrmMain::prepareReadingSuggestions() {
    if (!readingSuggestions_.isEmpty())
        return;
    try {
        // How often the works write each character: a reading of the
        // characters a reader meets most comes first.
        QHash<QString, int> uses;
        fb::FbQuery works(dm.trDictionary());
        works.setSQL(QStringLiteral("select S.HAN_SAM from SAMPLE_HANVIET S"));
        for (works.open(); works.isOpen(); works.next()) {
            const QString text = QString::fromUtf8(works.asBytes(0));
            for (qsizetype i = 0; i < text.size(); ++i) {
                const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                ++uses[text.mid(i, length)];
                i += length - 1;
            }
        }
        fb::FbQuery readings(dm.trDictionary());
        // Entries with senses of ours are the common characters; the others
        // open with their readings.
        readings.setSQL(QStringLiteral(
            "select W.NAME_VIE, iif(W.CONTENT_VIE starting with '1. Âm ', 0, 1), W.NAME_HAN "
            "from HAN_VIET_WORDS W"));
        for (readings.open(); readings.isOpen(); readings.next())
            readingSuggestions_.addHeadword(readings.asString(0), readings.asInteger(1) == 1,
                                            uses.value(readings.asString(2)));
        readingSuggestions_.finish();
    } catch (...) {
        // No suggestions: a search that finds nothing says only that.
    }
}

void TfrmMain::offerReadings(const QString& text) {
    QString note;
    // Also beside rows found: "an" finds 安, and may have been meant as ân.
    if (vTypeView == 1 && !text.isEmpty()) {
        prepareReadingSuggestions(); // made after the first paint; here only if typed before
        const QStringList found = readingSuggestions_.suggest(text);
        QStringList links;
        for (const QString& reading : found.mid(0, kMaxSuggestions))
            links << QStringLiteral("<a href=\"%1\">%1</a>").arg(reading.toHtmlEscaped());
        if (!links.isEmpty())
            note = QStringLiteral("Có phải bạn muốn tìm: ") + links.join(QStringLiteral(", ")) +
                   (found.size() > kMaxSuggestions ? QStringLiteral(" …") : QString());
    }
    gtvWords->setNote(note);
}

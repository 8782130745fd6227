#include "DictionaryFixture.h"
#include "HtmlViewDriver.h"
#include "RealInput.h"
#include "ZentavoTestMain.h"
#include "app/MainWindow.h"
#include "app/WordListModel.h"
#include "data/DictionaryDM.h"
#include "data/ReadingSuggestions.h"
#include "data/WordQuery.h"
#include "data/fb/FbQuery.h"
#include "platform/controls/CloseUpComboBox.h"
#include "platform/htmlview/HtmlView.h"
#include "platform/registry/RegistryStore.h"
#include "render/ContentPane.h"
#include "settings/SettingsStore.h"
#include "settings/WordListLook.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace testing;
using platform::RegistryKey;
using platform::RegRoot;

namespace {

// The options group as the Options dialog writes it, with OpenDict as given.
void storeOptions(const QVariant& openDict) {
    const auto key = RegistryKey::open(RegRoot::CurrentUser, settings::kOptionsKey, true);
    if (openDict.typeId() == QMetaType::QString)
        key.writeString(settings::kOpenDict, openDict.toString());
    else
        key.writeInteger(settings::kOpenDict, openDict.toInt());
    key.writeString(settings::kFontName, "Times New Roman");
    key.writeInteger(settings::kBgColor, 0x00FFFFFF);
    key.writeInteger(settings::kMauchuHan, 0x000000FF);
    key.writeInteger(settings::kKichthuocHan, 5);
}

QList<int> soNets(const WordQuery& q) {
    QList<int> out;
    for (const WordRecord& r : q.rows())
        out << r.soNet;
    return out;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> registry_;
    std::unique_ptr<TfrmDictionaryDM> dm_;
    std::unique_ptr<TfrmMain> form_;
    int allWords_ = 0;

    TfrmMain& openWindow() {
        dm_ = std::make_unique<TfrmDictionaryDM>(builtProgramFolder());
        dm_->DataModuleCreate();
        form_ = std::make_unique<TfrmMain>(*dm_);
        form_->show();
        if (!QTest::qWaitForWindowExposed(form_.get()))
            qWarning("the main window was not exposed");
        form_->activateWindow(); // no window manager gives it the keyboard
        if (!QTest::qWaitForWindowActive(form_.get()))
            qWarning("the main window did not become active");
        return *form_;
    }

    // Types as a keyboard would, one key event per character (the test
    // library's own typing knows only ASCII).
    void type(TfrmMain& f, const QString& text) {
        f.edSearchWord->clear();
        for (uint cp : text.toUcs4()) {
            const QString key = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
            QApplication::sendEvent(f.edSearchWord, &press);
            QApplication::sendEvent(f.edSearchWord, &release);
        }
        QCOMPARE(f.edSearchWord->text(), text);
        QTRY_VERIFY(!f.tmSearchWord->isActive()); // the list follows once the keys are taken
    }

private slots:
    void init() {
        registry_ = std::make_unique<QTemporaryDir>();
        qputenv("ZENTAVO_REGISTRY_DIR", registry_->path().toUtf8());
    }

    void cleanup() {
        form_.reset();
        dm_.reset();
    }

    void initTestCase() {
        init();
        TfrmMain& f = openWindow();
        allWords_ = f.qryWords->rowCount();
        QVERIFY(allWords_ > 10000);
        cleanup();
    }

    // Nothing has scrolled at the first show: the first page is built while
    // the window is being shown, not after the end-of-scroll wait.
    void firstPageWithoutTheWait() {
        dm_ = std::make_unique<TfrmDictionaryDM>(builtProgramFolder());
        dm_->DataModuleCreate();
        form_ = std::make_unique<TfrmMain>(*dm_);
        QCOMPARE(dm_->mdViewedWords.rowCount(), 0);
        form_->show(); // the show event is delivered before show() returns
        QCOMPARE(dm_->mdViewedWords.rowCount(), 1);
        QVERIFY(!form_->contentPane->endScrollWait->isActive());
        QSignalSpy loaded(form_->contentPane->ebContentWord, &platform::HtmlView::loadFinished);
        QVERIFY(testing::arrived(loaded, 10'000));
        QCOMPARE(dm_->mdViewedWords.rowCount(), 1); // and only once
    }

    void startup_data() {
        QTest::addColumn<QVariant>("openDict"); // invalid: no settings at all
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("shown");   // filter-row items visible
        QTest::addColumn<QString>("pressed"); // the view button down
        QTest::addColumn<bool>("random");
        QTest::newRow("no settings") << QVariant() << 1 << "search"
                                     << "all" << false;
        QTest::newRow("0 all words") << QVariant(0) << 1 << "search"
                                     << "all" << false;
        QTest::newRow("1 random word") << QVariant(1) << 1 << "search"
                                       << "all" << true;
        QTest::newRow("2 radical") << QVariant(2) << 2 << "expand collapse radical"
                                   << "radical" << false;
        QTest::newRow("3 strokes") << QVariant(3) << 3 << "strokes expand collapse"
                                   << "strokes" << false;
        // A view that does not exist is read as no value: the defaults.
        QTest::newRow("4: the group falls back to random") << QVariant(4) << 1 << "search"
                                                           << "all" << true;
        QTest::newRow("99: the group falls back to random") << QVariant(99) << 1 << "search"
                                                            << "all" << true;
        QTest::newRow("-1: the group falls back to random") << QVariant(-1) << 1 << "search"
                                                            << "all" << true;
        QTest::newRow("text value: the group falls back to random")
            << QVariant(QString("2")) << 1 << "search"
            << "all" << true;
    }

    void startup() {
        QFETCH(QVariant, openDict);
        QFETCH(int, view);
        QFETCH(QString, shown);
        QFETCH(QString, pressed);
        QFETCH(bool, random);
        if (openDict.isValid())
            storeOptions(openDict);
        TfrmMain& f = openWindow();

        QCOMPARE(f.vTypeView, view);
        QVERIFY(!f.vIsInit);
        QCOMPARE(f.edSearchWord->isVisible(), shown.contains("search"));
        QCOMPARE(f.liBothu->isVisible(), shown.contains("radical"));
        QCOMPARE(f.liSonet->isVisible(), shown.contains("strokes"));
        QCOMPARE(f.btnExpand->isVisible(), shown.contains("expand"));
        QCOMPARE(f.btnCollasep->isVisible(), shown.contains("collapse"));
        QCOMPARE(f.bViewAll->isChecked(), pressed == "all");
        QCOMPARE(f.bBoThuView->isChecked(), pressed == "radical");
        QCOMPARE(f.bSoNetView->isChecked(), pressed == "strokes");

        const WordQuery& q = *f.qryWords;
        if (view == 2) {
            QCOMPARE(f.cbBothu->currentText(), QString(" nhất 一 (1)"));
            for (const WordRecord& r : q.rows())
                QCOMPARE(r.idGrw, 1);
            QCOMPARE(f.wordListModel->grouping(), WordListModel::Grouping::ByStrokes);
        } else if (view == 3) {
            QCOMPARE(f.cbSonet->currentText(), QString(" 1"));
            QVERIFY(!soNets(q).isEmpty());
            QCOMPARE(soNets(q), QList<int>(q.rowCount(), 1));
            QCOMPARE(f.wordListModel->grouping(), WordListModel::Grouping::ByRadical);
        } else {
            QCOMPARE(q.rowCount(), allWords_);
            QCOMPARE(f.wordListModel->grouping(), WordListModel::Grouping::None);
        }
        if (random) {
            QVERIFY(q.currentRow() > 0);
            // The chosen word is the top visible row.
            QCOMPARE(f.wordListModel->recordOf(f.gtvWords->indexAt(QPoint(5, 5))), q.currentRow());
        } else {
            QCOMPARE(q.currentRow(), 0);
        }
        QCOMPARE(f.wordListModel->recordOf(f.gtvWords->currentIndex()), q.currentRow());
        QVERIFY(!dm_->vHanWordList.isEmpty());
        QCOMPARE(dm_->vHanWordList.list().size(), 1);
        // The table starts empty; the first page, once shown, records its word.
        QVERIFY(dm_->mdViewedWords.rowCount() <= 1);
        if (dm_->mdViewedWords.rowCount() == 1)
            QCOMPARE(dm_->mdViewedWords.rows().front().nameHan, q.current()->nameHan);
    }

    void randomWordNearTheEnd() {
        TfrmMain& f = openWindow();
        f.ChooseRandomWord(7999);
        QCOMPARE(f.qryWords->currentRow(), 8000);
        // A short list: the move stops on the last row.
        f.switchView(2);
        f.ChooseRandomWord(7999);
        QCOMPARE(f.qryWords->currentRow(), f.qryWords->rowCount() - 1);
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows"); // -1: every word; -2: some, fewer than all
        QTest::newRow("a reading") << QString::fromUtf8("nhất") << -2;
        QTest::newRow("upper case finds the same") << QString::fromUtf8("NHẤT") << -2;
        QTest::newRow("decomposed Vietnamese")
            << QString::fromUtf8("nhất").normalized(QString::NormalizationForm_D) << -2;
        QTest::newRow("one Han character") << QString::fromUtf8("行") << 1;
        QTest::newRow("Extension B") << QString::fromUtf8("𠀧") << 1;
        QTest::newRow("percent lists all") << "%" << -1;
        QTest::newRow("underscore: every one-character form") << "_" << -1;
        QTest::newRow("only blanks lists all") << "   " << -1;
        QTest::newRow("nothing matches") << "zzzq" << 0;
        QTest::newRow("quotes and SQL") << "' or 1=1 --" << 0;
        QTest::newRow("1,000 characters") << QString(1000, u'a') << 0;
        QTest::newRow("emoji") << QString::fromUtf8("😀") << 0;
    }

    void search() {
        QFETCH(QString, text);
        QFETCH(int, rows);
        TfrmMain& f = openWindow();
        if (text.size() > 50) {
            f.edSearchWord->setText(text); // typing a thousand keys proves nothing more
            QTRY_VERIFY(!f.tmSearchWord->isActive());
        } else {
            type(f, text);
        }
        const WordQuery& q = *f.qryWords;
        if (rows == -1)
            QCOMPARE(q.rowCount(), allWords_);
        else if (rows == -2)
            QVERIFY(q.rowCount() > 1 && q.rowCount() < allWords_);
        else
            QCOMPARE(q.rowCount(), rows);
        // The footer shows the server's count for more than one match only.
        const bool footer = !text.trimmed().isEmpty() && q.rowCount() > 1;
        QCOMPARE(f.gtvWords->isFooterVisible(), footer);
        if (footer) {
            QCOMPARE(f.gtvWords->footerText(), QLocale::system().toString(qlonglong(q.rowCount())));
            auto* label = f.gtvWords->findChild<QLabel*>("gridFooter");
            QVERIFY(label && label->isVisible());
            // Under the rows, inside the list, under the Han column.
            QVERIFY(label->geometry().top() >= f.gtvWords->viewport()->geometry().bottom());
            QVERIFY(f.gtvWords->rect().contains(label->geometry()));
            QCOMPARE(label->x(),
                     f.gtvWords->viewport()->x() + f.gtvWords->columnViewportPosition(0));
        }
        QCOMPARE(q.currentRow(), q.rowCount() > 0 ? 0 : -1);
        QCOMPARE(f.wordListModel->rowCount(), q.rowCount());
    }

    // Keys waiting in the queue are all taken before the list follows: one
    // rebuild, for the last text. A key that leaves the rows as they are
    // rebuilds nothing; the footer still counts them.
    void keysInTheQueueReloadOnce() {
        TfrmMain& f = openWindow();
        QTest::qWait(50);
        QSignalSpy resets(f.wordListModel, &QAbstractItemModel::modelReset);
        const QString text = QString::fromUtf8("nhất ");
        for (const QChar c : text) {
            QApplication::postEvent(f.edSearchWord, new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown,
                                                                  Qt::NoModifier, QString(c)));
            QApplication::postEvent(
                f.edSearchWord,
                new QKeyEvent(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c)));
        }
        QTRY_COMPARE(f.edSearchWord->text(), text);
        QTRY_VERIFY(!f.tmSearchWord->isActive());
        QCOMPARE(resets.size(), 1);
        const WordQuery& q = *f.qryWords;
        QVERIFY(q.rowCount() > 1 && q.rowCount() < allWords_);
        for (const WordRecord& r : q.rows())
            QVERIFY2(r.nameVie.split(", ").contains(QString::fromUtf8("nhất")),
                     qPrintable(r.nameVie));
        QCOMPARE(f.gtvWords->footerText(), QLocale::system().toString(qlonglong(q.rowCount())));
        // The first row shown is the first found.
        const QModelIndex top = f.gtvWords->indexAt(QPoint(5, 5));
        QCOMPARE(f.wordListModel->recordOf(top), 0);
        QCOMPARE(top.siblingAtColumn(WordListModel::NAME_VIE).data().toString(), q.row(0).nameVie);

        // Another blank: the same rows, no rebuild, the footer stays.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(f.edSearchWord, &press);
        QTRY_VERIFY(!f.tmSearchWord->isActive());
        QCOMPARE(resets.size(), 1);
        QVERIFY(f.gtvWords->isFooterVisible());
        QCOMPARE(f.gtvWords->footerText(), QLocale::system().toString(qlonglong(q.rowCount())));
    }

    void readingsMatchWholeReadingsOnly() {
        TfrmMain& f = openWindow();
        type(f, QString::fromUtf8("hành"));
        QVERIFY(f.qryWords->rowCount() > 1);
        for (const WordRecord& r : f.qryWords->rows())
            QVERIFY2(r.nameVie.split(", ").contains(QString::fromUtf8("hành")),
                     qPrintable(r.nameVie));
    }

    static bool eraserShown(TfrmMain& f) {
        for (auto* button : f.edSearchWord->findChildren<QToolButton*>())
            if (button->defaultAction() == f.acClearSearchWord && button->isVisible())
                return true;
        return false;
    }

    void eraser() {
        TfrmMain& f = openWindow();
        QTest::qWait(20);
        QVERIFY(!eraserShown(f));
        type(f, " ");
        QTest::qWait(20);
        QVERIFY(eraserShown(f)); // a blank is something
        type(f, QString::fromUtf8("nhất"));
        QVERIFY(f.qryWords->rowCount() < allWords_);
        f.acClearSearchWord->trigger();
        QTest::qWait(20);
        QCOMPARE(f.edSearchWord->text(), QString());
        QCOMPARE(f.qryWords->rowCount(), allWords_);
        QVERIFY(!eraserShown(f));
        QVERIFY(!f.gtvWords->isFooterVisible());
    }

    // The list as a user sees it: every row of the query belongs to the
    // radical, and the row under the top of the list is its first group.
    static void checkListShowsRadical(TfrmMain& f, int radical) {
        QVERIFY(f.qryWords->rowCount() > 0);
        for (const WordRecord& r : f.qryWords->rows())
            QCOMPARE(r.idGrw, radical);
        const QModelIndex top = f.gtvWords->indexAt(QPoint(5, 5));
        QVERIFY(f.wordListModel->isGroupRow(top));
        QCOMPARE(top.row(), 0);
        const QModelIndex firstWord = f.wordListModel->index(0, 0, top);
        QCOMPARE(f.gtvWords->indexAt(f.gtvWords->visualRect(firstWord).center()).siblingAtColumn(0),
                 firstWord);
        QCOMPARE(f.qryWords->row(f.wordListModel->recordOf(firstWord)).idGrw, radical);
    }

    // Opens a picker with a click on its arrow, turns the wheel over its list
    // until the entry shows, and clicks the entry.
    static bool pickWithPointer(QComboBox* box, int entry) {
        if (!clickAt(box, QPoint(box->width() - 8, box->height() / 2)))
            return false;
        QAbstractItemView* list = box->view();
        if (!QTest::qWaitFor([list] { return list->isVisible(); }, 3000))
            return false;
        QTest::qWait(QApplication::doubleClickInterval()); // the list ignores a hasty release
        const QModelIndex index = box->model()->index(entry, box->modelColumn());
        const auto shown = [&] {
            return list->viewport()->rect().contains(list->visualRect(index));
        };
        pointAt(list->viewport(), list->viewport()->rect().center());
        for (int turn = 0; turn < 100 && !shown(); ++turn)
            wheel(list->visualRect(index).top() < 0);
        return shown() && clickAt(list->viewport(), list->visualRect(index).center());
    }

    void radicalPickedWithThePointerShowsItsWords() {
        TfrmMain& f = openWindow();
        f.acBothu->trigger();
        checkListShowsRadical(f, 1);
        QVERIFY(pickWithPointer(f.cbBothu, 29));
        QTRY_COMPARE(f.cbBothu->currentText(), QString(" khẩu 口 (30)"));
        QTRY_COMPARE(f.qryWords->row(0).idGrw, 30);
        checkListShowsRadical(f, 30);
        QVERIFY(pickWithPointer(f.cbBothu, 36));
        QTRY_COMPARE(f.qryWords->row(0).idGrw, 37);
        QCOMPARE(f.cbBothu->currentText(), QString(" đại 大 (37)"));
        checkListShowsRadical(f, 37);
    }

    void radicalPickerShowsSixteenRows() {
        TfrmMain& f = openWindow();
        f.acBothu->trigger();
        QVERIFY(clickAt(f.cbBothu, QPoint(f.cbBothu->width() - 8, f.cbBothu->height() / 2)));
        QAbstractItemView* list = f.cbBothu->view();
        QTRY_VERIFY(list->isVisible());
        QTest::qWait(100);
        int whole = 0, partly = 0;
        for (int row = 0; row < f.cbBothu->count(); ++row) {
            const QRect rect = list->visualRect(list->model()->index(row, 0));
            whole += list->viewport()->rect().contains(rect);
            partly += list->viewport()->rect().intersects(rect);
        }
        QCOMPARE(whole, 16);
        QVERIFY(partly <= 17);
        QVERIFY(list->window()->height() <
                20 * list->visualRect(list->model()->index(0, 0)).height());
        keys({"Escape"});
        QTRY_VERIFY(!list->isVisible());
    }

    void everyChangeOfTheRadicalReloads() {
        TfrmMain& f = openWindow();
        f.acBothu->trigger();
        // The wheel over the closed picker changes the choice: the list follows.
        QVERIFY(pointAt(f.cbBothu, f.cbBothu->rect().center()));
        QVERIFY(wheel(false));
        QTRY_COMPARE(f.cbBothu->currentIndex(), 1);
        checkListShowsRadical(f, 2);
        // Opened and closed without a new choice: the same radical again, reloaded.
        // A reload that yields rows makes its first row current.
        QSignalSpy rowChanges(f.qryWords, &WordQuery::currentRowChanged);
        const auto reloads = [&rowChanges] {
            return std::count_if(rowChanges.begin(), rowChanges.end(),
                                 [](const QList<QVariant>& a) { return a.at(0).toInt() == 0; });
        };
        QVERIFY(clickAt(f.cbBothu, QPoint(f.cbBothu->width() - 8, f.cbBothu->height() / 2)));
        QTRY_VERIFY(f.cbBothu->view()->isVisible());
        QTest::qWait(100);
        QCOMPARE(reloads(), 0);
        QVERIFY(keys({"Escape"}));
        QTRY_COMPARE(reloads(), 1);
        QCOMPARE(f.cbBothu->currentIndex(), 1);
        checkListShowsRadical(f, 2);
        // The arrow keys on the closed picker (it keeps the focus) change it too.
        QVERIFY(f.cbBothu->hasFocus());
        QVERIFY(keys({"Down", "Down"}));
        QTRY_COMPARE(f.cbBothu->currentIndex(), 3);
        QTRY_COMPARE(f.qryWords->row(0).idGrw, 4);
        checkListShowsRadical(f, 4);
    }

    void startingInTheRadicalViewShowsTheFirstGroup() {
        storeOptions(2);
        TfrmMain& f = openWindow();
        QTest::qWait(50);
        checkListShowsRadical(f, 1);
        QCOMPARE(f.gtvWords->visualRect(f.gtvWords->indexAt(QPoint(5, 5))).top(), 0);
    }

    void strokePickerReachesTheLargestCount() {
        TfrmMain& f = openWindow();
        f.acSonet->trigger();
        fb::FbQuery most(dm_->trDictionary());
        most.setSQL("select max(SO_NET) from HAN_VIET_WORDS");
        most.open();
        const int largest = int(most.asInteger(0));
        QVERIFY(largest > 33);
        QCOMPARE(f.cbSonet->count(), largest);
        QCOMPARE(f.cbSonet->itemText(largest - 1), QString(" %1").arg(largest));
        QVERIFY(pickWithPointer(f.cbSonet, largest - 1));
        QTRY_COMPARE(f.cbSonet->currentText(), QString(" %1").arg(largest));
        QVERIFY(f.qryWords->rowCount() > 0);
        QCOMPARE(soNets(*f.qryWords), QList<int>(f.qryWords->rowCount(), largest));
        QVERIFY(pickWithPointer(f.cbSonet, 32));
        QTRY_COMPARE(soNets(*f.qryWords), QList<int>(f.qryWords->rowCount(), 33));
        // Only entries of the list can be typed.
        QVERIFY(clickAt(f.cbSonet->lineEdit(), f.cbSonet->lineEdit()->rect().center()));
        QVERIFY(keys({"ctrl+a", "BackSpace"}));
        QVERIFY(typeText("90"));
        QVERIFY(f.cbSonet->lineEdit()->text() != "90");
        QCOMPARE(f.cbSonet->itemText(0), QString(" 1"));
    }

    void switchingViewsKeepsTheChoices() {
        TfrmMain& f = openWindow();
        f.acBothu->trigger();
        f.cbBothu->setCurrentIndex(84);
        f.acViewAll->trigger();
        type(f, "an");
        const int anRows = f.qryWords->rowCount();
        f.acSonet->trigger();
        f.cbSonet->setCurrentIndex(4);
        f.acBothu->trigger();
        QCOMPARE(f.cbBothu->currentText(), QString(" thủy 水 (85)"));
        for (const WordRecord& r : f.qryWords->rows())
            QCOMPARE(r.idGrw, 85);
        f.acViewAll->trigger();
        QCOMPARE(f.edSearchWord->text(), QString("an"));
        QCOMPARE(f.qryWords->rowCount(), anRows);
        f.acSonet->trigger();
        QCOMPARE(soNets(*f.qryWords), QList<int>(f.qryWords->rowCount(), 5));
        // Choosing the active view again re-applies it: the first row is
        // current again; the rows are the same, so the list is not rebuilt.
        f.qryWords->setCurrentRow(3);
        QSignalSpy resets(f.qryWords, &WordQuery::reset);
        f.acSonet->trigger();
        QCOMPARE(f.qryWords->currentRow(), 0);
        QCOMPARE(f.wordListModel->recordOf(f.gtvWords->currentIndex()), 0);
        QCOMPARE(resets.size(), 0);
        QVERIFY(f.bSoNetView->isChecked());
    }

    void groupOrder_data() {
        QTest::addColumn<int>("view");
        QTest::newRow("by stroke count") << 2;
        QTest::newRow("by radical label") << 3;
    }

    void groupOrder() {
        QFETCH(int, view);
        TfrmMain& f = openWindow();
        if (view == 2) {
            f.acBothu->trigger();
            f.cbBothu->setCurrentIndex(84);
        } else {
            f.acSonet->trigger();
            f.cbSonet->setCurrentIndex(9);
        }
        const WordListModel& m = *f.wordListModel;
        QVERIFY(m.groupCount() > 3);
        QCollator collator{QLocale(QLocale::Vietnamese)};
        collator.setNumericMode(true);
        QString previous;
        int rowsSeen = 0;
        for (int g = 0; g < m.groupCount(); ++g) {
            const QModelIndex group = m.index(g, 0);
            QVERIFY(m.isGroupRow(group));
            const QString caption = group.data().toString();
            const QString value = caption.section(" : ", 1);
            QVERIFY(caption.startsWith(view == 2 ? "Số nét" : "Bộ"));
            if (g > 0) {
                if (view == 2)
                    QVERIFY(value.toInt() > previous.toInt()); // numerically
                else
                    QVERIFY(collator.compare(previous, value) < 0);
            }
            previous = value;
            int lastRecord = -1;
            for (int r = 0; r < m.rowCount(group); ++r, ++rowsSeen) {
                const int record = m.recordOf(m.index(r, 0, group));
                QVERIFY(record > lastRecord); // the query's order within a group
                lastRecord = record;
                const WordRecord& w = f.qryWords->row(record);
                QCOMPARE(view == 2 ? QString::number(w.soNet) : w.boThu, value);
            }
            QVERIFY(f.gtvWords->isExpanded(group));
        }
        QCOMPARE(rowsSeen, f.qryWords->rowCount());
        f.acCollapse->trigger();
        QVERIFY(!f.gtvWords->isExpanded(m.index(0, 0)));
        f.acExpand->trigger();
        QVERIFY(f.gtvWords->isExpanded(m.index(0, 0)));
    }

    void rowsAndCells() {
        TfrmMain& f = openWindow();
        QCOMPARE(f.gtvWords->visualRect(f.gtvWords->currentIndex()).height(), 40);
        QVERIFY(f.gtvWords->isColumnHidden(WordListModel::SO_NET));
        QVERIFY(f.gtvWords->isColumnHidden(WordListModel::BO_THU));
        QVERIFY(f.gtvWords->isHeaderHidden());
        const int han = f.gtvWords->columnWidth(WordListModel::NAME_HAN);
        const int vie = f.gtvWords->columnWidth(WordListModel::NAME_VIE);
        QVERIFY(han >= 50);
        QVERIFY(qAbs(vie - 2 * han) <= 2);
        const auto* look = qobject_cast<WordListDelegate*>(f.gtvWords->itemDelegate());
        QVERIFY(look);
        const QFont hanFont = look->fontFor(f.wordListModel->index(0, 0), f.gtvWords->font());
        QCOMPARE(hanFont.pointSize(), 20);
        QVERIFY(hanFont.styleStrategy() & QFont::PreferAntialias);
        QCOMPARE(look->fontFor(f.wordListModel->index(0, 1), f.gtvWords->font()).pointSize(), 11);
        QCOMPARE(f.pnListWords->width(), 240);
        QCOMPARE(f.bmDictBar1->height(), 28);
    }

    void hintOfAHanCell() {
        TfrmMain& f = openWindow();
        const QModelIndex cell = f.gtvWords->currentIndex().siblingAtColumn(0);
        const QRect rect = f.gtvWords->visualRect(cell);
        QHelpEvent help(QEvent::ToolTip, rect.center(),
                        f.gtvWords->viewport()->mapToGlobal(rect.center()));
        QApplication::sendEvent(f.gtvWords->viewport(), &help);
        platform::HintBalloon* balloon = f.gtvWords->hintBalloon();
        QVERIFY(balloon->isVisible());
        QCOMPARE(balloon->text(), f.qryWords->current()->nameHan);
        QCOMPARE(f.gtvWords->hintFor(cell.siblingAtColumn(1)), QString()); // "nhất" fits
        // A reading too long for its cell shows whole in the hint.
        f.Splitter1->setSizes({150, 700});
        QTest::qWait(50);
        bool checked = false;
        for (int r = 0; r < f.qryWords->rowCount() && !checked; ++r) {
            const QString reading = f.qryWords->row(r).nameVie;
            if (reading.size() < 20)
                continue;
            const QModelIndex cut = f.wordListModel->indexOfRecord(r).siblingAtColumn(1);
            f.gtvWords->scrollTo(cut);
            QCOMPARE(f.gtvWords->hintFor(cut), reading);
            checked = true;
        }
        QVERIFY(checked);
    }

    void emptyResult() {
        TfrmMain& f = openWindow();
        type(f, "khongcochu");
        QCOMPARE(f.wordListModel->rowCount(), 0);
        QCOMPARE(f.gtvWords->emptyText(), QString("Không có chữ nào !"));
        QVERIFY(!f.gtvWords->isFooterVisible());
        QCOMPARE(f.qryWords->current(), nullptr);
    }

    void readingsOffered_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("rowsFound");
        QTest::addColumn<QString>("first"); // the first reading offered; empty: none
        QTest::addColumn<QString>("among"); // a common reading that must be offered
        QTest::newRow("no marks: the common reading first") << "hoc" << false << "học"
                                                            << "học";
        QTest::newRow("no marks, a vowel mark left out: beside the row found")
            << "thong" << true << "thông"
            << "thống";
        QTest::newRow("half a syllable") << "nh" << false << ""
                                         << "nhân";
        QTest::newRow("one letter") << "n" << false << ""
                                    << "nam";
        QTest::newRow("a reading found, and those it may have meant") << "an" << true << ""
                                                                      << "ân";
        QTest::newRow("Telex") << "hocj" << false << "học"
                               << "học";
        QTest::newRow("Telex, two vowel marks") << "nguyeenx" << false << "nguyễn"
                                                << "nguyễn";
        QTest::newRow("marks already: nothing to offer") << "hóx" << false << ""
                                                         << "";
        QTest::newRow("two words: nothing to offer") << "hoc sinh" << false << ""
                                                     << "";
    }

    void readingsOffered() {
        QFETCH(QString, typed);
        QFETCH(bool, rowsFound);
        QFETCH(QString, first);
        QFETCH(QString, among);
        TfrmMain& f = openWindow();
        // Made once the window is up, before anything is typed: the first
        // search that finds nothing does not pay for it.
        QTRY_VERIFY(f.readingSuggestionsReady());
        type(f, typed);
        QCOMPARE(f.qryWords->rowCount() > 0, rowsFound);
        QLabel* note = f.gtvWords->note();
        const bool offered = !among.isEmpty();
        QCOMPARE(note->isVisible(), offered);
        if (!offered)
            return;
        const QString offeredText = note->text();
        QVERIFY2(offeredText.startsWith("Có phải bạn muốn tìm: <a href=\"" + first),
                 qPrintable(offeredText));
        QVERIFY2(offeredText.contains("<a href=\"" + among + "\">"), qPrintable(offeredText));
        // Never what was typed, and each reading one the typing may become.
        static const QRegularExpression link(QStringLiteral("<a href=\"([^\"]*)\">"));
        const QString bare = ReadingSuggestions::bareForm(typed);
        for (const QRegularExpressionMatch& m : link.globalMatch(offeredText)) {
            QVERIFY(m.captured(1) != typed);
            if (!typed.contains(QRegularExpression("[jsfrxw]|aa|ee|oo|dd")))
                QVERIFY2(ReadingSuggestions::bareForm(m.captured(1)).startsWith(bare),
                         qPrintable(m.captured(1)));
        }
        // Shown whole: below the empty text, or in a strip under the rows.
        const QRect list = f.gtvWords->viewport()->geometry();
        QVERIFY(note->geometry().top() > (rowsFound ? list.bottom() : list.top() + 20));
        QVERIFY(f.gtvWords->rect().contains(note->geometry()));
        QCOMPARE(note->visibleRegion().boundingRect().size(), note->size());
        if (rowsFound)
            return;

        // The keyboard reaches it: Down from the box, Enter on the first link.
        QVERIFY(f.edSearchWord->hasFocus());
        QVERIFY(keys({"Down"}));
        QTRY_VERIFY(note->hasFocus());
        QVERIFY(keys({"Return"}));
        QTRY_VERIFY(f.qryWords->rowCount() > 0);
        const QString chosen = f.edSearchWord->text();
        QVERIFY2(offeredText.startsWith("Có phải bạn muốn tìm: <a href=\"" + chosen + "\">"),
                 qPrintable(chosen));
        for (const WordRecord& r : f.qryWords->rows())
            QVERIFY(r.nameVie.split(", ").contains(chosen));
        // Its readings now beside its rows, none of them the one chosen.
        QVERIFY(!note->text().contains("\"" + chosen + "\""));
    }

    void hanWordListAnswersLikeTheText() {
        TfrmMain& f = openWindow();
        const HanWordList& list = dm_->vHanWordList;
        const QString text = list.text();
        for (const char* probe : {"行", "水", "𠀧", "a", "，", "〇", "\n", "國"}) {
            const QString c = QString::fromUtf8(probe);
            QCOMPARE(list.isKnown(c), text.contains(c));
        }
        QVERIFY(f.isVisible());
    }
};

ZENTAVO_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

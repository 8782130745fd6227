/*
 * Tests the window that lists sample works by kind and shows each one's page, together with the
 * page builder it uses. The pageBytes and textLines cases call SamplePageBuilder directly and
 * compare against files or hand-built strings. The other cases drive a real window with pointer
 * and keyboard input, over the real dictionary or over a statement built here. They check the
 * statement sent, the rows listed and numbered, and the page the view ends up holding. One data
 * module, created in initTestCase after the settings directory variable is set, serves every case;
 * form_ tracks the current window and cleanup closes it before the next case.
 */
#include "DictionaryFixture.h"
#include "HtmlViewDriver.h"
#include "MainWindowFixture.h"
#include "RealInput.h"
#include "ZentavoTestMain.h"
#include "data/DictionaryDM.h"
#include "data/fb/FbError.h"
#include "data/fb/FbQuery.h"
#include "platform/grid/GridView.h"
#include "render/SamplePageBuilder.h"
#include "tools/SampleWorksWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

using namespace testing;

namespace {

// Reads a file from the fixtures directory; if it cannot be opened it returns a marker text that
// no built page equals, so the comparison fails and shows the marker instead of passing on an
// empty result.
QByteArray fixture(const QString& name) {
    QFile f(QStringLiteral(FIXTURES_DIR "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing fixture>");
}

// A work as the list shows it, and its texts as stored.
struct Work {
    // Read with asInteger from the stored row; type is TYPE_SAM, which is the chooser position
    // plus one.
    qint64 id = 0;
    qint64 type = 0;
    QString name;
    // The three stored texts as raw bytes, in the order Han, reading, translation, which is the
    // order SampleTexts is built in everywhere here.
    SampleTexts texts;
};

// The order clauses the kinds must send, by position in the chooser.
const QStringList kOrders{"NAME_SAM asc", "NAME_SAM asc", "ID_SAM asc", "ID_SAM asc"};

// The window's statement before its order clause; kindsOnTheDictionary expects fullSQL to be
// exactly this plus a newline, "order by " and the kOrders entry, so the trailing space after
// :TYPE_SAM is part of the expected text.
const QString kStatement = "select S.ID_SAM, S.TYPE_SAM, S.NAME_SAM, S.HAN_SAM, S.PHIENAM_SAM, "
                           "S.DICHVIET_SAM\n"
                           "from SAMPLE_HANVIET S\n"
                           "where S.TYPE_SAM = :TYPE_SAM ";

// The window's statement over works of every kind, in the engine: three a
// kind, whose titles and identifiers sort in different orders (identifier
// k1 "Cúc", k2 "Anh", k3 "Bạch" for kind k). Work 33 has an empty reading,
// work 43 none at all.
QString everyKindStatement() {
    // Twelve one-row selects joined by union all, three for each of kinds 1 to 4.
    QStringList rows;
    const QStringList names{"Cúc", "Anh", "Bạch"};
    for (int kind = 1; kind <= 4; ++kind) {
        for (int i = 0; i < 3; ++i) {
            // For example, kind 3 with i = 2 gives id 33, and kind 1 with i = 1 gives id 12.
            const int id = kind * 10 + i + 1;
            // The reading goes in as an SQL literal: two quotes for an empty text (id 33), null
            // for none (id 43), otherwise a quoted text already formatted with its id, so it
            // brings no placeholder into the template.
            const QString reading = id == 33   ? "''"
                                    : id == 43 ? "null"
                                               : QStringLiteral("'phiên âm %1'").arg(id);
            // Each .arg fills the lowest remaining placeholder: first %1 with the id, then %2 with
            // the kind, then %3 to %5 at once. The title is the name plus the kind, so kind 1
            // gives "Cúc 1", "Anh 1" and "Bạch 1" for ids 11, 12 and 13. Sorted by title, the list
            // is therefore 12, 13, 11. The Han text is the kind's character from the four,
            // repeated i + 1 times.
            rows << QStringLiteral("select %1 ID_SAM, %2 TYPE_SAM, cast('%3 %2' as varchar(255)) "
                                   "NAME_SAM, cast('%4' as blob sub_type text) HAN_SAM, "
                                   "cast(%5 as blob sub_type text) PHIENAM_SAM, "
                                   "cast('dịch nghĩa %1' as blob sub_type text) DICHVIET_SAM "
                                   "from RDB$DATABASE")
                        .arg(id)
                        .arg(kind)
                        .arg(names[i], QString("甲乙丙丁").mid(kind - 1, 1).repeated(i + 1),
                             reading);
        }
    }
    // Wrapped as a derived table S so the where clause, and the order clause the window appends,
    // refer to S's columns as they do over the real table.
    return "select S.ID_SAM, S.TYPE_SAM, S.NAME_SAM, S.HAN_SAM, S.PHIENAM_SAM, S.DICHVIET_SAM\n"
           "from (" +
           rows.join("\nunion all ") + ") S\nwhere S.TYPE_SAM = :TYPE_SAM ";
}

// What a message box showed; closed with the real keyboard.
struct BoxSeen {
    // Set only when the watcher has captured a box, so it also tells whether any box appeared.
    bool shown = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The box's parent widget, compared with the window in databaseError.
    QWidget* parent = nullptr;
};

} // namespace

// Runs in one process: the temporary settings directory and dm_ live across all cases, while each
// case makes at most one window.
class TestSamples : public QObject {
    Q_OBJECT

    QTemporaryDir registry_;
    // Created in initTestCase only after the settings variable is set, and destroyed in
    // cleanupTestCase.
    std::unique_ptr<TfrmDictionaryDM> dm_;
    // A guarded pointer, because the window deletes itself on close (form checks
    // WA_DeleteOnClose), so cleanup can tell whether one is still alive.
    QPointer<TfrmSampleHanViet> form_;

    // The works of a kind as stored, read apart from the window.
    std::vector<Work> storedWorks(int type) {
        // Reads through the dictionary's transaction with a query of its own, so expectations do
        // not come from the window's qrySamples under test.
        fb::FbQuery q(dm_->trDictionary());
        q.setSQL("select ID_SAM, TYPE_SAM, NAME_SAM, HAN_SAM, PHIENAM_SAM, DICHVIET_SAM "
                 "from SAMPLE_HANVIET where TYPE_SAM = :T");
        q.setParam("T", type);
        std::vector<Work> works;
        // Rows are collected as long as isOpen() stays true after each next().
        for (q.open(); q.isOpen(); q.next())
            works.push_back(
                {q.asInteger("ID_SAM"),
                 q.asInteger("TYPE_SAM"),
                 q.asString("NAME_SAM"),
                 {q.asBytes("HAN_SAM"), q.asBytes("PHIENAM_SAM"), q.asBytes("DICHVIET_SAM")}});
        return works;
    }

    // The list's rows top to bottom: STT, ID_SAM, TYPE_SAM, NAME_SAM.
    QList<QStringList> shownRows() {
        // Walks rows with indexBelow, so the order is the order the view displays. Every column up
        // to kColumnCount is read, including the hidden ID_SAM and TYPE_SAM.
        QList<QStringList> rows;
        auto* list = form_->gtvSamples;
        for (QModelIndex i = list->model()->index(0, 0); i.isValid(); i = list->indexBelow(i)) {
            QStringList row;
            for (int c = 0; c < TfrmSampleHanViet::kColumnCount; ++c)
                row << i.siblingAtColumn(c).data().toString();
            rows << row;
        }
        return rows;
    }

    // Uses the window's box states and the data module's settings at the moment of the call, so
    // call it only after the state under test has been set.
    QByteArray expectedPage(const SampleTexts& texts) {
        return SamplePageBuilder::build(texts, form_->cbPhienAm->isChecked(),
                                        form_->cbDichnghia->isChecked(), dm_->pageSettings());
    }

    // The page shown is the one built last.
    bool viewShows(const QByteArray& page) {
        // Both the page string the window built last and the bytes the view holds must equal the
        // page, so a built page that never reached the view fails.
        return form_->vHTMLSamples == page && form_->ebContentSamples->pageBytes() == page;
    }

    // Runs an input step that sets a page, and waits until the view has it
    // loaded; each step waits so, so no earlier load can finish in between.
    template <class Step> bool pageFollows(Step step) {
        // The spy exists before the step runs, so a load finishing during the step is still
        // recorded.
        QSignalSpy loaded(form_->ebContentSamples, &platform::HtmlView::loadFinished);
        step();
        // A QVERIFY inside the step returns only from the lambda, so the failure is detected here.
        // Otherwise the step waits up to 20 seconds for the last recorded load to report success.
        return !QTest::currentTestFailed() &&
               QTest::qWaitFor([&] { return !loaded.isEmpty() && loaded.last().first().toBool(); },
                               20'000);
    }

    QString pageText() { return form_->ebContentSamples->pageText(); }

    // Makes the window, optionally over another statement, and shows it.
    TfrmSampleHanViet& openWindow(const QString& sql = {}) {
        // Made without a parent; it deletes itself when closed.
        form_ = new TfrmSampleHanViet(*dm_);
        // The statement is replaced before show, because the first load happens at show; form()
        // checks that nothing loads before then.
        if (!sql.isEmpty())
            form_->qrySamples->setSQL(sql);
        // Set up before show, since the first page's load starts while the window is being shown.
        QSignalSpy loaded(form_->ebContentSamples, &platform::HtmlView::loadFinished);
        form_->show();
        if (!QTest::qWaitForWindowExposed(form_))
            qWarning("the window was not exposed");
        form_->activateWindow(); // no window manager gives it the keyboard
        if (!QTest::qWaitForWindowActive(form_))
            qWarning("the window did not become active");
        // Waits only if a page was built. When the first load fails, as in databaseError with kind
        // 1, the page stays empty and no load will come. The problems are only warned about here,
        // so the case's own checks report what went wrong.
        if (!form_->vHTMLSamples.isEmpty() && !testing::arrived(loaded, 20'000))
            qWarning("the first page did not load");
        return *form_;
    }

    // Chooses a kind in the open list of the chooser, with the pointer or
    // with the keyboard.
    void chooseKind(int position, bool withPointer) {
        QComboBox* box = form_->bcSampleType;
        QVERIFY(clickAt(box, box->rect().center()));
        QTRY_VERIFY(box->view()->isVisible());
        // Each item in the open list is expected to be 23 pixels high.
        QCOMPARE(box->view()->visualRect(box->model()->index(position, 0)).height(), 23);
        if (withPointer) {
            const QRect item = box->view()->visualRect(box->model()->index(position, 0));
            QVERIFY(clickAt(box->view()->viewport(), item.center()));
        } else {
            // Counts keypresses from the current index: going from 0 to 3 takes three Down
            // presses, and going from 2 to 1 takes one Up.
            const int steps = position - box->currentIndex();
            for (int i = 0; i < std::abs(steps); ++i)
                QVERIFY(keys({steps > 0 ? "Down" : "Up"}));
            QVERIFY(keys({"Return"}));
        }
        // Waits for the popup to close and for the index to land, so the caller sees the change
        // already applied.
        QTRY_VERIFY(!box->view()->isVisible());
        QTRY_COMPARE(box->currentIndex(), position);
    }

    // Toggles with a real click and waits for the state to flip; a click that misses fails the
    // wait.
    void clickBox(QCheckBox* box) {
        const bool was = box->isChecked();
        QVERIFY(clickAt(box, box->rect().center()));
        QTRY_COMPARE(box->isChecked(), !was);
    }

    // Watches for a message box and closes it with Escape.
    void watchForBox(QTimer& timer, BoxSeen& seen) {
        // Polls every 50 ms for a modal message box, because the box runs its own event loop and
        // only a timer can act inside it.
        timer.setInterval(50);
        // Captures the timer and the record by reference, so both must outlive the watch;
        // databaseError keeps them as locals until it returns.
        connect(&timer, &QTimer::timeout, this, [&timer, &seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Stopped first, so later ticks during the box's loop capture nothing more.
            timer.stop();
            seen = {true, box->windowTitle(), box->text(), box->icon(), box->parentWidget()};
            // Activated so the real Escape key reaches the box.
            box->activateWindow();
            if (QTest::qWaitForWindowActive(box))
                keys({"Escape"});
            // If Escape has not closed the box within 5 seconds, it is rejected directly, so the
            // case can go on.
            if (!QTest::qWaitFor([box] { return !box->isVisible(); }, 5000))
                box->reject();
        });
        timer.start();
    }

private slots:
    void initTestCase() {
        // Must come before the data module is made, so the module sees the temporary directory and
        // not the user's settings.
        qputenv("ZENTAVO_REGISTRY_DIR", registry_.path().toUtf8());
        dm_ = std::make_unique<TfrmDictionaryDM>(builtProgramFolder());
        // The module is constructed first and then initialised through DataModuleCreate.
        dm_->DataModuleCreate();
    }

    // Closes any window still open and waits for it to delete itself, so the next case starts with
    // none.
    void cleanup() {
        if (form_) {
            QVERIFY(form_->close());
            QTRY_VERIFY(form_.isNull());
        }
        // Undoes the vOptionsStored flag that checkBoxes sets, so later cases build pages without
        // the stored settings.
        dm_->vOptionsStored = false;
    }

    // Releases the data module before the application's own shutdown.
    void cleanupTestCase() { dm_.reset(); }

    // Page bytes, built from texts as stored, against pages written out.
    void pageBytes_data() {
        QTest::addColumn<QByteArray>("han");
        QTest::addColumn<QByteArray>("reading");
        QTest::addColumn<QByteArray>("translation");
        QTest::addColumn<bool>("withReading");
        QTest::addColumn<bool>("withTranslation");
        QTest::addColumn<quint32>("hanColour");
        QTest::addColumn<int>("hanSize");
        QTest::addColumn<QString>("file");

        // Lines are separated with CR LF, as in the stored texts.
        const QByteArray han = "床前明月光，\r\n疑是地上霜。";
        const QByteArray reading = "Sàng tiền minh nguyệt quang,\r\nNghi thị địa thượng sương.";
        const QByteArray translation = "Đầu giường trăng sáng rọi,\r\nNgỡ mặt đất phủ sương.";
        // The value named red, used as the Han colour in all rows but the last.
        const quint32 red = 0x000000FF;
        QTest::newRow("both ticked")
            << han << reading << translation << true << true << red << 4 << "both-ticked.html";
        QTest::newRow("reading unticked") << han << reading << translation << false << true << red
                                          << 4 << "reading-unticked.html";
        QTest::newRow("translation unticked") << han << reading << translation << true << false
                                              << red << 4 << "translation-unticked.html";
        QTest::newRow("both unticked")
            << han << reading << translation << false << false << red << 4 << "both-unticked.html";
        // Mixed breaks and empty lines in between get a fixture of their own.
        QTest::newRow("empty middle lines, CR LF, CR and LF breaks")
            << QByteArray("床前明月光，\r\n\r\n疑是地上霜。") << QByteArray("a\r\rb")
            << QByteArray("x\n\ny") << true << true << red << 4 << "empty-middle-line.html";
        // A final break must add no empty line: these texts expect the same page as "both ticked".
        QTest::newRow("texts ending in a line break")
            << han + "\r\n"
            << reading + "\n"
            << translation + "\r" << true << true << red << 4 << "both-ticked.html";
        // Blanks, tabs and control bytes such as \x01 and \x1f at the ends of lines are dropped;
        // text inside a line stays, so again the page equals "both ticked".
        QTest::newRow("lines padded with blanks, tabs and controls")
            << QByteArray(" \t床前明月光， \r\n\t疑是地上霜。\t")
            << QByteArray("  Sàng tiền minh nguyệt quang,  \r\n\x01Nghi thị địa thượng sương.\x1f")
            << QByteArray("\tĐầu giường trăng sáng rọi,\r\n   Ngỡ mặt đất phủ sương.   ") << true
            << true << red << 4 << "both-ticked.html";
        // Empty texts still produce a full page, with its own fixture.
        QTest::newRow("empty texts") << QByteArray() << QByteArray() << QByteArray() << true << true
                                     << red << 4 << "empty-texts.html";
        // Only the Han colour and size differ from "both ticked".
        QTest::newRow("another Han colour and size")
            << han << reading << translation << true << true << 0x0000FF00u << 6
            << "han-colour-and-size.html";
    }

    void pageBytes() {
        QFETCH(QByteArray, han);
        QFETCH(QByteArray, reading);
        QFETCH(QByteArray, translation);
        QFETCH(bool, withReading);
        QFETCH(bool, withTranslation);
        QFETCH(quint32, hanColour);
        QFETCH(int, hanSize);
        QFETCH(QString, file);
        // The settings are built directly rather than taken from the data module, so each row's
        // colour and size are what the page is compared on.
        const PageSettings settings{0x00FFFFFF, hanColour, hanSize, "Times New Roman"};
        const QByteArray page = SamplePageBuilder::build({han, reading, translation}, withReading,
                                                         withTranslation, settings);
        QCOMPARE(page, fixture(file));
    }

    // A text's lines: its bytes kept, its breaks and its ends' blanks gone.
    void textLines_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QByteArray>>("lines");
        const QByteArray longLine = QString("明").repeated(5000).toUtf8();
        QTest::newRow("empty") << QByteArray() << QList<QByteArray>{};
        // A single break alone gives one empty line: a break ends a line rather than starting a
        // new one.
        QTest::newRow("one break alone") << QByteArray("\r\n") << QList<QByteArray>{""};
        // CR LF counts as one break, while LF followed by CR counts as two, which is why an empty
        // line appears between d and e.
        QTest::newRow("CR LF, CR, LF, LF CR")
            << QByteArray("a\r\nb\rc\nd\n\re") << QList<QByteArray>{"a", "b", "c", "d", "", "e"};
        // A very long line is trimmed at both ends and kept whole, without being split.
        QTest::newRow("a line of 5,000 characters, padded")
            << "\t" + longLine + " \r\nz" << QList<QByteArray>{longLine, "z"};
        // Lines of blanks remain as empty lines. This text gives four lines, because the break
        // after the last blank line adds none.
        QTest::newRow("blank lines stay, empty")
            << QByteArray(" \t \r\n\r\nx\r\n \r\n") << QList<QByteArray>{"", "", "x", ""};
        // Bytes are not decoded: invalid UTF-8 bytes and the space inside the line stay unchanged.
        QTest::newRow("bytes that are no UTF-8 pass unchanged")
            << QByteArray("\xff\xfe ab\x80\r\n") << QList<QByteArray>{"\xff\xfe ab\x80"};
    }

    void textLines() {
        QFETCH(QByteArray, text);
        QFETCH(QList<QByteArray>, lines);
        QCOMPARE(SamplePageBuilder::lines(text), lines);
        // Each becomes one page line of its own.
        const QByteArray page = SamplePageBuilder::build({text, {}, {}}, false, false,
                                                         {0x00FFFFFF, 0x000000FF, 4, "Arial"});
        QByteArray expected;
        for (const QByteArray& l : lines)
            expected += l + "</br>\r\n";
        // Each line is followed by "</br>" and CR LF inside the size font. With no lines, the font
        // opens and closes with nothing in between.
        QVERIFY(page.contains("<font size=\"4\">\r\n" + expected + "</font></font><br/>\r\n"));
    }

    void form() {
        {
            // Until it is first shown, changes on the bar load nothing.
            TfrmSampleHanViet unshown(*dm_);
            // vIsInit stays true until the first show; the changes below must not trigger loads
            // while it is set.
            QVERIFY(unshown.vIsInit);
            unshown.bcSampleType->setCurrentIndex(2);
            unshown.cbPhienAm->setChecked(false);
            QCOMPARE(unshown.gtvSamples->model()->rowCount(), 0);
            QVERIFY(unshown.vHTMLSamples.isEmpty());
            QVERIFY(unshown.ebContentSamples->pageBytes().isEmpty());
        }
        TfrmSampleHanViet& f = openWindow();
        QCOMPARE(f.objectName(), QString("frmSampleHanViet"));
        QCOMPARE(f.windowTitle(), QString("Tìm hiểu chữ Hán qua tác phẩm ..."));
        QVERIFY(f.testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(f.size(), QSize(884, 561));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The window is centred on the primary screen's available area, within 2 pixels summed
        // over both axes.
        QVERIFY((f.geometry().center() - screen.center()).manhattanLength() <= 2);
        QCOMPARE(f.font().family(), QString("Segoe UI"));
        QCOMPARE(f.font().pixelSize(), 13);
        QVERIFY(!f.vIsInit);

        QCOMPARE(f.bmSampleBar1->windowTitle(), QString("Học chữ Hán"));
        QCOMPARE(f.bmSampleBar1->height(), 26);
        QCOMPARE(f.bmSampleBar1->geometry().top(), 0);
        QCOMPARE(f.bmSampleBar1->width(), f.width());
        QVERIFY(!f.bmSampleBar1->isMovable() && !f.bmSampleBar1->isFloatable());
        QCOMPARE(f.bcSampleType->width(), 150);
        QStringList kinds;
        for (int i = 0; i < f.bcSampleType->count(); ++i)
            kinds << f.bcSampleType->itemText(i);
        QCOMPARE(kinds, (QStringList{" Thơ Đường", " Thơ Quellan", " Kinh Dịch", " Kinh A-hàm"}));
        QCOMPARE(f.bcSampleType->currentIndex(), 0);
        QVERIFY(!f.bcSampleType->isEditable());
        QCOMPARE(f.dxBarStatic1->text(), QString("  Phiên âm"));
        QCOMPARE(f.dxBarStatic2->text(), QString("  Dịch nghĩa"));
        QVERIFY(f.cbPhienAm->isChecked() && f.cbDichnghia->isChecked());
        // Left to right: chooser, reading, translation.
        QVERIFY(f.bcSampleType->x() < f.dxBarStatic1->x());
        QVERIFY(f.dxBarStatic1->x() < f.cbPhienAm->x());
        QVERIFY(f.cbPhienAm->x() < f.dxBarStatic2->x());
        QVERIFY(f.dxBarStatic2->x() < f.cbDichnghia->x());

        // The list pane starts 253 pixels wide.
        QCOMPARE(f.Splitter1->sizes().first(), 253);
        QCOMPARE(f.pnContentSample->palette().color(QPalette::Window), QColor(242, 243, 244));
        // The view fills the whole panel.
        QCOMPARE(f.ebContentSamples->geometry(), f.pnContentSample->rect());

        auto* list = f.gtvSamples;
        QVERIFY(list->isHeaderHidden());
        QVERIFY(list->isColumnHidden(TfrmSampleHanViet::colID_SAM));
        QVERIFY(list->isColumnHidden(TfrmSampleHanViet::colTYPE_SAM));
        QCOMPARE(list->columnWidth(TfrmSampleHanViet::colSTT), 40);
        // With ID_SAM and TYPE_SAM hidden, STT and the title together fill the list's viewport.
        QCOMPARE(list->columnWidth(TfrmSampleHanViet::colSTT) +
                     list->columnWidth(TfrmSampleHanViet::colNAME_SAM),
                 list->viewport()->width());
        QCOMPARE(list->model()->headerData(TfrmSampleHanViet::colNAME_SAM, Qt::Horizontal),
                 QVariant("Tác phẩm"));
        QCOMPARE(list->emptyText(), QString("Không có chữ nào !"));
        QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        const QModelIndex first = list->model()->index(0, TfrmSampleHanViet::colSTT);
        QCOMPARE(list->visualRect(first).height(), 32);
        QCOMPARE(first.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        // Wider, the title takes the room; STT keeps its 40 pixels.
        f.Splitter1->setSizes({400, f.width() - 400});
        QTRY_COMPARE(list->columnWidth(TfrmSampleHanViet::colSTT), 40);
        QCOMPARE(list->columnWidth(TfrmSampleHanViet::colNAME_SAM), list->viewport()->width() - 40);
    }

    // The window's own statement on the real dictionary, kind by kind: the
    // text sent, the works listed and numbered, the first one's page.
    void kindsOnTheDictionary_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("withPointer");
        // Eight rows: each of the four kinds, chosen once with the pointer and once with the
        // keyboard.
        for (int position = 0; position < 4; ++position)
            for (bool pointer : {true, false})
                QTest::addRow("kind %d, %s", position + 1, pointer ? "pointer" : "keyboard")
                    << position << pointer;
    }

    void kindsOnTheDictionary() {
        QFETCH(int, position);
        QFETCH(bool, withPointer);
        // Every kind has works in the dictionary.
        QVERIFY(!storedWorks(position + 1).empty());
        TfrmSampleHanViet& f = openWindow();
        // The window starts at the first kind: for it, come from the second.
        if (position == 0)
            QVERIFY(pageFollows([&] { chooseKind(1, true); }));
        QVERIFY(pageFollows([&] { chooseKind(position, withPointer); }));

        // The text sent must be the base statement followed by the kind's order clause, exactly.
        QCOMPARE(f.qrySamples->fullSQL(), kStatement + "\norder by " + kOrders[position]);
        std::vector<Work> works = storedWorks(position + 1);
        // The expected order compares titles by their UTF-8 bytes, or ids as numbers.
        std::sort(works.begin(), works.end(), [&](const Work& a, const Work& b) {
            return kOrders[position].startsWith("NAME") ? a.name.toUtf8() < b.name.toUtf8()
                                                        : a.id < b.id;
        });
        QList<QStringList> expected;
        for (const Work& w : works)
            expected << QStringList{QString::number(expected.size() + 1), QString::number(w.id),
                                    QString::number(w.type), w.name};
        QList<QStringList> shown = shownRows();
        if (kOrders[position].startsWith("NAME")) {
            // Works of the same title come in the server's order: compare
            // titles in order, and which works stand under each title.
            const auto byTitleThenId = [](const QStringList& a, const QStringList& b) {
                // Column 3 is the title and column 1 the id.
                return a[3] != b[3] ? a[3].toUtf8() < b[3].toUtf8() : a[1].toInt() < b[1].toInt();
            };
            for (int i = 0; i < shown.size(); ++i)
                QCOMPARE(shown[i][0], QString::number(i + 1)); // STT follows the display
            // Dropping STT shifts every column left by one. Putting an empty string in front
            // inside the comparator restores the title at index 3 and the id at index 1 for
            // byTitleThenId.
            const auto withoutNumbers = [&](QList<QStringList> rows) {
                for (QStringList& r : rows)
                    r.removeFirst();
                std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
                    return byTitleThenId(QStringList{""} + a, QStringList{""} + b);
                });
                return rows;
            };
            // Under each title the same works must appear, whatever order the server gave ties.
            QCOMPARE(withoutNumbers(shown), withoutNumbers(expected));
            for (int i = 0; i < shown.size(); ++i)
                QCOMPARE(shown[i][3], expected[i][3]);
        } else {
            // With id order there are no ties, so whole rows, STT included, must match.
            QCOMPARE(shown, expected);
        }
        // The page is that of the first work, built by the change itself.
        const QByteArray page = expectedPage(works.empty() ? SampleTexts{} : works[0].texts);
        QVERIFY(viewShows(page));
        if (works.empty()) {
            QCOMPARE(f.gtvSamples->model()->rowCount(), 0);
            QCOMPARE(f.gtvSamples->emptyText(), QString("Không có chữ nào !"));
            // With no works, the page shows only the three headings.
            QCOMPARE(pageText().simplified(), QString("Nguyên văn chữ Hán: Phiên âm: Dịch nghĩa:"));
        } else {
            QCOMPARE(f.gtvSamples->currentIndex().row(), 0);
            // The first line of the Han text as the builder splits it, found in the view's text.
            const QString firstLine = SamplePageBuilder::lines(works[0].texts.han).value(0);
            QVERIFY2(pageText().contains(firstLine), qPrintable(pageText()));
        }
    }

    // Over works of every kind: titles order kinds 1 and 2, identifiers 3
    // and 4; each asks for its own TYPE_SAM; STT numbers what is shown; a
    // move in the list shows the work moved to.
    void orderAndNumbering_data() {
        QTest::addColumn<int>("position");
        // The listed order follows from everyKindStatement: kinds 1 and 2 sort by title to 12, 13,
        // 11, while kinds 3 and 4 sort by id.
        QTest::addColumn<QStringList>("ids"); // as listed
        QTest::addColumn<bool>("lastWithoutReading");
        QTest::newRow(" Thơ Đường: by title") << 0 << QStringList{"12", "13", "11"} << false;
        QTest::newRow(" Thơ Quellan: by title") << 1 << QStringList{"22", "23", "21"} << false;
        // Id 33 has an empty reading, and id 43 a null one; both come last in their lists.
        QTest::newRow(" Kinh Dịch: by identifier, an empty reading last")
            << 2 << QStringList{"31", "32", "33"} << true;
        QTest::newRow(" Kinh A-hàm: by identifier, a missing reading last")
            << 3 << QStringList{"41", "42", "43"} << true;
    }

    void orderAndNumbering() {
        QFETCH(int, position);
        QFETCH(QStringList, ids);
        QFETCH(bool, lastWithoutReading);
        TfrmSampleHanViet& f = openWindow(everyKindStatement());
        // The window opens on kind 1, so only other kinds need a change.
        if (position != 0)
            QVERIFY(pageFollows([&] { chooseKind(position, false); }));
        const QList<QStringList> rows = shownRows();
        QCOMPARE(rows.size(), ids.size());
        for (int i = 0; i < rows.size(); ++i) {
            // STT numbers from 1, and every row carries the chosen kind as its TYPE_SAM.
            QCOMPARE(rows[i][TfrmSampleHanViet::colSTT], QString::number(i + 1));
            QCOMPARE(rows[i][TfrmSampleHanViet::colID_SAM], ids[i]);
            QCOMPARE(rows[i][TfrmSampleHanViet::colTYPE_SAM], QString::number(position + 1));
        }
        // The first page belongs to the first work listed, as its reading line shows.
        QVERIFY(f.vHTMLSamples.contains("phiên âm " + ids[0].toUtf8() + "</br>"));

        // Down in the list with the keyboard, then a click on the last row.
        auto* list = f.gtvSamples;
        // Clicking the title column gives the list the focus, so the arrow key that follows
        // reaches it.
        QVERIFY(clickAt(list->viewport(), list->visualRect(list->model()->index(0, 3)).center()));
        QTRY_VERIFY(list->hasFocus());
        QVERIFY(pageFollows([&] {
            QVERIFY(keys({"Down"}));
            QTRY_COMPARE(list->currentIndex().row(), 1);
        }));
        QVERIFY(f.vHTMLSamples.contains("dịch nghĩa " + ids[1].toUtf8() + "</br>"));
        QVERIFY(viewShows(f.vHTMLSamples));
        QVERIFY(pageFollows([&] {
            QVERIFY(
                clickAt(list->viewport(), list->visualRect(list->model()->index(2, 3)).center()));
            QTRY_COMPARE(list->currentIndex().row(), 2);
        }));
        QVERIFY(f.vHTMLSamples.contains("dịch nghĩa " + ids[2].toUtf8() + "</br>"));
        // The reading's heading, then its lines, if any.
        QVERIFY(f.vHTMLSamples.contains(
            "Phiên âm:</font><br/><br/>\r\n" +
            (lastWithoutReading ? QByteArray() : "phiên âm " + ids[2].toUtf8() + "</br>\r\n") +
            "<br/>\r\n"));
        QVERIFY(viewShows(f.vHTMLSamples));
        QVERIFY(pageText().contains("dịch nghĩa " + ids[2]));
    }

    // Unticking and ticking rebuild the page at once, with the settings of
    // the moment; the boxes keep their state across kinds and works.
    void checkBoxes() {
        TfrmSampleHanViet& f = openWindow(everyKindStatement());
        // Kind 1 over the built statement lists three works.
        QCOMPARE(f.gtvSamples->model()->rowCount(), 3);
        // Rebuilds the texts everyKindStatement gives a work, from its id and Han text.
        const auto texts = [](const char* id, const char* han) {
            return SampleTexts{han, QByteArray("phiên âm ") + id, QByteArray("dịch nghĩa ") + id};
        };
        // A setting changed since the last page shows at the next build.
        dm_->vOptionsStored = true;
        dm_->vBgColor = 0x00FFFFFF;
        dm_->vMauchuHan = 0x00800000;
        dm_->vKichthuocHan = 6;
        QVERIFY(pageFollows([&] { clickBox(f.cbPhienAm); }));
        QVERIFY(viewShows(expectedPage(texts("12", "甲甲"))));
        // The stored colour 0x00800000 must be written as #000080, and the size as 6.
        QVERIFY(f.vHTMLSamples.contains("<font color=\"#000080\"><font size=\"6\">\r\n"));
        QVERIFY(!f.vHTMLSamples.contains("Phiên âm:"));
        QCOMPARE(pageText().simplified(),
                 QString("Nguyên văn chữ Hán: 甲甲 Dịch nghĩa: dịch nghĩa 12"));

        QVERIFY(pageFollows([&] { clickBox(f.cbDichnghia); }));
        QVERIFY(viewShows(expectedPage(texts("12", "甲甲"))));
        QCOMPARE(pageText().simplified(), QString("Nguyên văn chữ Hán: 甲甲"));

        // Another kind: the boxes stay as they are, and so does the page's make.
        QVERIFY(pageFollows([&] { chooseKind(2, true); }));
        QVERIFY(!f.cbPhienAm->isChecked() && !f.cbDichnghia->isChecked());
        QVERIFY(viewShows(expectedPage(texts("31", "丙"))));
        QCOMPARE(pageText().simplified(), QString("Nguyên văn chữ Hán: 丙"));

        QVERIFY(pageFollows([&] { clickBox(f.cbPhienAm); }));
        QVERIFY(viewShows(expectedPage(texts("31", "丙"))));
        QCOMPARE(pageText().simplified(), QString("Nguyên văn chữ Hán: 丙 Phiên âm: phiên âm 31"));

        // Another work: likewise.
        auto* list = f.gtvSamples;
        // Row 1 of kind 3 is work 32; the boxes keep the states set above.
        QVERIFY(pageFollows([&] {
            QVERIFY(
                clickAt(list->viewport(), list->visualRect(list->model()->index(1, 3)).center()));
            QTRY_COMPARE(list->currentIndex().row(), 1);
        }));
        QVERIFY(f.cbPhienAm->isChecked() && !f.cbDichnghia->isChecked());
        QVERIFY(viewShows(expectedPage(texts("32", "丙丙"))));
        QCOMPARE(pageText().simplified(),
                 QString("Nguyên văn chữ Hán: 丙丙 Phiên âm: phiên âm 32"));
    }

    // A statement that fails for one kind: the engine refuses it with a
    // division by zero.
    void databaseError_data() {
        // The TYPE_SAM value for which the statement fails.
        QTest::addColumn<int>("failingKind"); // TYPE_SAM
        QTest::addColumn<bool>("boxShown");
        QTest::newRow("at the first show: dropped") << 1 << false;
        QTest::newRow("after a change of kind: told") << 3 << true;
    }

    void databaseError() {
        QFETCH(int, failingKind);
        QFETCH(bool, boxShown);
        // Appended after the where clause's trailing space. When TYPE_SAM matches, the divisor is
        // 0 and the engine refuses the statement; other kinds load normally.
        const QString failing =
            everyKindStatement() +
            QStringLiteral("and 1 / (case when :TYPE_SAM = %1 then 0 else 1 end) = 1")
                .arg(failingKind);
        QString reason;
        {
            // The same statement is run directly to get the engine's own error text, which the box
            // must contain.
            fb::FbQuery q(dm_->trDictionary());
            q.setSQL(failing);
            q.setParam("TYPE_SAM", failingKind);
            try {
                q.open();
            } catch (const fb::FbError& e) {
                reason = e.text();
            }
        }
        // Without a failure here, the rest of the case would prove nothing.
        QVERIFY(!reason.isEmpty());

        BoxSeen seen;
        QTimer watch;
        // Started before the window opens, so a box raised during show would be caught.
        watchForBox(watch, seen);
        TfrmSampleHanViet& f = openWindow(failing);
        // A failure during the first show is dropped: no box, no rows and no page.
        if (failingKind == 1) {
            // The show has returned: no box came up during it.
            QVERIFY(!seen.shown);
            QCOMPARE(f.gtvSamples->model()->rowCount(), 0);
            QVERIFY(f.vHTMLSamples.isEmpty());
            QVERIFY(f.ebContentSamples->pageBytes().isEmpty());
            // The window works on: another kind loads.
            QVERIFY(pageFollows([&] { chooseKind(1, true); }));
            QCOMPARE(f.gtvSamples->model()->rowCount(), 3);
            QVERIFY(!seen.shown);
            return;
        }
        const QByteArray before = f.vHTMLSamples;
        QVERIFY(!before.isEmpty());
        // Position 2 is kind 3, chosen with the keyboard; the failure happens during this change.
        chooseKind(failingKind - 1, false);
        QTRY_VERIFY(seen.shown);
        // The box must have closed before its record is examined.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(seen.shown, boxShown);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.parent, &f);
        QCOMPARE(seen.title, f.windowTitle());
        QVERIFY2(seen.text.startsWith("Không tải được danh sách tác phẩm loại «Kinh Dịch»."),
                 qPrintable(seen.text));
        QVERIFY2(seen.text.contains(reason), qPrintable(seen.text));
        // No works listed; the page shown stays.
        QCOMPARE(f.gtvSamples->model()->rowCount(), 0);
        // The page from before the failed change is kept, both as built and in the view.
        QCOMPARE(f.vHTMLSamples, before);
        QCOMPARE(f.ebContentSamples->pageBytes(), before);
    }

    // The main window's "Tìm hiểu chữ Hán" opens the window once; closed, it
    // comes back fresh.
    void openedFromTheMainWindow() {
        MainWindowFixture app;
        QVERIFY(app.open());
        QToolButton* button = app.form->bSamples;
        QCOMPARE(button->text(), QString("Tìm &hiểu chữ Hán")); // Alt+H
        QCOMPARE(app.form->acSamples->text(), QString("Tìm hiểu chữ Hán"));
        QVERIFY(button->isEnabled());
        // Lists the sample windows that are visible among the top-level widgets.
        const auto windows = [] {
            QList<TfrmSampleHanViet*> found;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* s = qobject_cast<TfrmSampleHanViet*>(w); s && !s->isHidden())
                    found << s;
            return found;
        };
        QSignalSpy triggered(app.form->acSamples, &QAction::triggered);
        for (int round = 0; round < 2; ++round) {
            QVERIFY(clickAt(button, button->rect().center()));
            // The spy is cleared at the end of round 0, so each round expects exactly one trigger.
            QTRY_COMPARE(triggered.count(), 1);
            QTRY_COMPARE(windows().size(), 1);
            form_ = windows().first();
            QCOMPARE(form_->objectName(), QString("frmSampleHanViet"));
            // The main window is its parent, yet it stays a window of its own.
            QCOMPARE(form_->parentWidget(), app.form.get());
            QVERIFY(form_->isWindow());
            // Each opening starts at the first kind with both boxes ticked, so round 1 shows that
            // round 0's changes did not survive the close.
            QCOMPARE(form_->bcSampleType->currentIndex(), 0);
            QVERIFY(form_->cbPhienAm->isChecked() && form_->cbDichnghia->isChecked());
            QCOMPARE(form_->gtvSamples->model()->rowCount(), int(storedWorks(1).size()));
            QTRY_VERIFY(!form_->ebContentSamples->pageBytes().isEmpty());
            if (round == 0) {
                QVERIFY(form_->qrySamples->fullSQL().startsWith(kStatement));
                // Another kind, a box unticked: a second command opens nothing.
                QVERIFY(pageFollows([&] { chooseKind(1, true); }));
                QVERIFY(pageFollows([&] { clickBox(form_->cbDichnghia); }));
                QPointer<TfrmSampleHanViet> first = form_;
                // Raised and activated so the click reaches the main window's button.
                app.form->raise(); // the bar may lie under the samples window
                app.form->activateWindow();
                QTRY_VERIFY(app.form->isActiveWindow());
                QVERIFY(clickAt(button, button->rect().center()));
                QTRY_COMPARE(triggered.count(), 2);
                // The second command shows the same window, with the kind and box state it had.
                QCOMPARE(windows(), QList<TfrmSampleHanViet*>{first.data()});
                QCOMPARE(first->bcSampleType->currentIndex(), 1);
                QVERIFY(!first->cbDichnghia->isChecked());
                // Closing destroys it.
                QVERIFY(first->close());
                QTRY_VERIFY(first.isNull());
                triggered.clear();
            }
        }
        // After round 1, the window still open is deleted here; after that cleanup finds form_
        // null.
        delete form_;
        app.close();
    }
};

ZENTAVO_TEST_MAIN(TestSamples)
#include "tst_samples.moc"

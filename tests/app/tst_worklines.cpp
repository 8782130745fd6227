#include "HtmlViewDriver.h"
#include "MainWindowFixture.h"
#include "RealInput.h"
#include "ZentavoTestMain.h"
#include "app/MainWindow.h"
#include "data/DictionaryDM.h"
#include "data/fb/FbQuery.h"
#include "platform/grid/GridView.h"
#include "render/ContentPane.h"
#include "tools/HistoryWindow.h"
#include "tools/SampleWorksWindow.h"
#include "tools/WorkLinesWindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using platform::HtmlView;
using namespace testing;

// Where a character is used in the works, and the compounds' links, from
// the entry page in the real window with the real pointer.
class TestWorkLines : public QObject {
    Q_OBJECT

    MainWindowFixture window_;

    TfrmMain& f() { return *window_.form; }
    HtmlView* view() { return f().contentPane->ebContentWord; }

    // The page's link whose text starts with text (or whose address does).
    HtmlView::Link link(const QString& text) {
        for (const HtmlView::Link& l : view()->links())
            if (l.text.startsWith(text) || l.url.toString().startsWith(text))
                return l;
        return {};
    }

    // Scrolls the link into view and clicks it with the real pointer.
    bool clickLink(const QString& text) {
        HtmlView::Link l = link(text);
        if (l.url.isEmpty())
            return false;
        QScrollBar* bar = view()->verticalScrollBar();
        bar->setValue(bar->value() + l.box.top() - view()->viewport()->height() / 2);
        QTest::qWait(50);
        l = link(text);
        return clickAt(inputTarget(view()), l.box.center());
    }

    // How many lines of the works write character, counted from the works'
    // own lines, not from the index.
    int linesWriting(const QString& character) {
        fb::FbQuery count(window_.dm->trDictionary());
        count.setSQL(
            QStringLiteral("select count(*) from SAMPLE_LINES L where L.HAN_LINE containing :CH"));
        count.setParam(QStringLiteral("CH"), character);
        count.open();
        return int(count.asInteger(0));
    }

    template <typename Window> Window* openWindow(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return qobject_cast<Window*>(w);
        return nullptr;
    }

    // The name of the reader's current work.
    static QString currentWork(TfrmSampleHanViet* reader) {
        return reader->gtvSamples->currentIndex()
            .siblingAtColumn(TfrmSampleHanViet::colNAME_SAM)
            .data()
            .toString();
    }

    // Whether the reader shows its marked character inside its view, drawn
    // on the mark's colour.
    bool markInSight(TfrmSampleHanViet* reader) {
        HtmlView* page = reader->ebContentSamples;
        const QList<QRect> marks = page->elementBoxes(QStringLiteral("span.mark"));
        if (marks.isEmpty() || !page->viewport()->rect().contains(marks.first()))
            return false;
        const QImage shot = page->viewport()->grab(marks.first()).toImage();
        int marked = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                marked += shot.pixelColor(x, y) == QColor(0xff, 0xe6, 0x80);
        return marked > shot.width() * shot.height() / 4;
    }

private slots:
    void init() { QVERIFY(window_.open()); }
    void cleanup() {
        window_.close();
        QTest::qWait(50);
    }

    // The entry page ends with the first lines that write the character,
    // the Tang poems first, and offers all of them.
    void entryPageListsLinesFromTheWorks() {
        QVERIFY(window_.look(QStringLiteral("月")));
        const QByteArray page = view()->pageBytes();
        QVERIFY(page.contains("Trong các tác phẩm:"));
        QVERIFY(page.contains("Tĩnh dạ tứ (Lý Bạch)"));
        QCOMPARE(page.count("zentavo:line/"), qsizetype(TfrmDictionaryDM::kWorkLinesOnEntryPage));
        const int all = linesWriting(QStringLiteral("月"));
        QVERIFY(all > 5);
        QVERIFY(page.contains("Xem tất cả (" + QByteArray::number(all) + " dòng)"));
        QVERIFY(view()->pageText().contains(QStringLiteral("Sàng tiền minh nguyệt quang,")));
    }

    // A character no work writes: the page ends with its senses.
    void noWorksNoSection() {
        QVERIFY(window_.look(QStringLiteral("㐀")));
        QCOMPARE(linesWriting(QStringLiteral("㐀")), 0);
        QVERIFY(!view()->pageBytes().contains("Trong các tác phẩm:"));
    }

    // A line opens the reader on its work, the line in sight with the
    // character marked.
    void aLineOpensTheReaderOnIt() {
        QVERIFY(window_.look(QStringLiteral("月")));
        QVERIFY(clickLink(QStringLiteral("Sàng tiền minh nguyệt quang")));
        TfrmSampleHanViet* reader = nullptr;
        QTRY_VERIFY((reader = openWindow<TfrmSampleHanViet>("frmSampleHanViet")));
        QTRY_COMPARE(currentWork(reader), QStringLiteral("Tĩnh dạ tứ (Lý Bạch)"));
        QTRY_VERIFY(reader->ebContentSamples->elementText(QStringLiteral("span.mark")) ==
                    QStringLiteral("月"));
        QTRY_VERIFY(markInSight(reader));
    }

    // "Xem tất cả" opens one window of every line; a line there opens the
    // reader on it.
    void everyLineInItsWindow() {
        QVERIFY(window_.look(QStringLiteral("月")));
        QVERIFY(clickLink(QStringLiteral("Xem tất cả")));
        TfrmWorkLines* lines = nullptr;
        QTRY_VERIFY((lines = openWindow<TfrmWorkLines>("frmWorkLines")));
        QCOMPARE(lines->gtvLines->model()->rowCount(), linesWriting(QStringLiteral("月")));
        QCOMPARE(lines->lbCaption->text(), QStringLiteral("Chữ 月 trong các tác phẩm: %1 dòng")
                                               .arg(linesWriting(QStringLiteral("月"))));
        // The translation column shows when it is asked for.
        QVERIFY(lines->gtvLines->isColumnHidden(TfrmWorkLines::colTranslation));
        QVERIFY(clickAt(lines->cbDichnghia, lines->cbDichnghia->rect().center()));
        QTRY_VERIFY(!lines->gtvLines->isColumnHidden(TfrmWorkLines::colTranslation));

        const QModelIndex third = lines->gtvLines->model()->index(2, TfrmWorkLines::colReading);
        const QString work = third.siblingAtColumn(TfrmWorkLines::colWork).data().toString();
        QVERIFY(clickAt(lines->gtvLines->viewport(), lines->gtvLines->visualRect(third).center()));
        TfrmSampleHanViet* reader = nullptr;
        QTRY_VERIFY((reader = openWindow<TfrmSampleHanViet>("frmSampleHanViet")));
        QTRY_COMPARE(currentWork(reader), work);
        QTRY_VERIFY(markInSight(reader));

        // Asked again, the same window shows the new character's lines. The
        // user closes the reader and moves the lines aside first: both lie
        // over the main window.
        reader->close();
        lines->move(0, 820);
        f().activateWindow();
        QTRY_VERIFY(f().isActiveWindow());
        QVERIFY(window_.look(QStringLiteral("一")));
        QVERIFY(clickLink(QStringLiteral("Xem tất cả")));
        QTRY_VERIFY(lines->lbCaption->text().startsWith(QStringLiteral("Chữ 一 ")));
        int windows = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            windows += w->objectName() == QStringLiteral("frmWorkLines");
        QCOMPARE(windows, 1);
    }

    // The viewed words' window shows entry pages too: there a compound's
    // reading opens the word's page in the same view, and a line of the
    // works opens the reader.
    void linksInTheViewedWordsWindow() {
        QVERIFY(window_.look(QStringLiteral("統")));
        QVERIFY(window_.look(QStringLiteral("月")));
        QTRY_VERIFY(f().bHistory->isVisible());
        QVERIFY(clickAt(f().bHistory, f().bHistory->rect().center()));
        TfrmHistory* history = nullptr;
        QTRY_VERIFY((history = openWindow<TfrmHistory>("frmHistory")));
        HtmlView* page = history->ebContentViewed;
        // The word viewed before the last is current: 統.
        QTRY_VERIFY(page->pageBytes().contains("<font size=\"7\">統</font>"));
        HtmlView::Link reading;
        for (const HtmlView::Link& l : page->links())
            if (l.text.startsWith(QStringLiteral("thống nhất")))
                reading = l;
        QVERIFY(!reading.url.isEmpty());
        page->verticalScrollBar()->setValue(reading.box.top() - page->viewport()->height() / 2);
        QTest::qWait(50);
        for (const HtmlView::Link& l : page->links())
            if (l.url == reading.url)
                reading = l;
        QVERIFY(clickAt(inputTarget(page), reading.box.center()));
        QTRY_VERIFY(page->pageBytes().contains(
            "<font size=\"7\">統一</font> <font size=\"5\">thống nhất</font>"));
    }

    // A compound's reading on an entry page opens the word's page.
    void compoundReadingOpensItsWordPage() {
        QVERIFY(window_.look(QStringLiteral("統")));
        QSignalSpy loaded(view(), &HtmlView::loadFinished);
        QVERIFY(clickLink(QStringLiteral("thống nhất")));
        QVERIFY(arrived(loaded, 3000));
        QVERIFY(view()->pageBytes().contains(
            "<font size=\"7\">統一</font> <font size=\"5\">thống nhất</font>"));
    }
};

ZENTAVO_TEST_MAIN(TestWorkLines)
#include "tst_worklines.moc"

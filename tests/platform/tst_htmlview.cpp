/*
 * Tests drive a shown HtmlView with real keyboard, mouse and wheel input and with screen grabs.
 * They check that pages loaded from memory decode in the right charset, lay out, scroll, zoom,
 * select and copy, report presses, menus and links, never run scripts or fetch anything, and
 * expose their text to accessibility. The global data table runs every slot twice: once on a fresh
 * view and once on a view already showing a page. init builds and activates view_ before each slot
 * and cleanup destroys it, so the slots share nothing else. The helpers below build pages, flatten
 * splitPageText's callbacks into a list and count pixels near a colour.
 */
#include "HtmlViewDriver.h"
#include "RealInput.h"
#include "ZentavoTestMain.h"
#include "platform/htmlview/HanTextBreaks.h"
#include "platform/htmlview/HtmlView.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QTcpServer>
#include <QTest>

using platform::HtmlView;
using namespace testing;

namespace {

// Shared page: a #plain span with a nested #word span, two links with empty hrefs around large
// font text (the first with class tooltip), and a 400px div that gives blank space to press on.
// Presses, selection, zoom, menus and accessibility all reuse it.
const QByteArray kLinkedPage =
    "<!DOCTYPE html><HTML><BODY><p><span id=\"plain\">Vietnamese <span id=\"word\">text</span> "
    "here</span></p>"
    "<p><a href=\"\" class=\"tooltip\"><font size=\"6\">\xe8\xa1\x8c&nbsp;</font></a> x "
    "<a href=\"\"><font size=\"6\">\xf0\xa0\x80\xa7</font></a></p>"
    "<div style=\"height:400px\"></div></BODY></HTML>";

// A page taller than the view, for scrolling.
QByteArray tallPage() {
    QByteArray body;
    // 200 paragraphs make the page tall enough that keysAndWheelScroll can require a scroll range
    // of more than twice the view's height.
    for (int i = 0; i < 200; ++i)
        body += "<p>d\xc3\xb2ng " + QByteArray::number(i) + "</p>";
    return "<!DOCTYPE html><HTML><BODY>" + body + "</BODY></HTML>";
}

// Words are kept as they come and spaces are wrapped in brackets, so one list records both the
// pieces and where each space fell. For example, "tiếng Việt, nhé" becomes {"tiếng", "[ ]",
// "Việt,", "[ ]", "nhé"}.
QStringList split(const QByteArray& text) {
    QStringList pieces;
    platform::splitPageText(
        text.constData(), [&](const char* word) { pieces << QString::fromUtf8(word); },
        [&](const char* space) { pieces << QStringLiteral("[%1]").arg(QString::fromUtf8(space)); });
    return pieces;
}

// How many pixels of the image are near the colour.
int pixelsOf(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The sum of RGB differences must stay below 24, which lets anti-aliased or rounded
            // pixels count. For example, (0x14,0x14,0x14) against (0x10,0x10,0x10) differs by 12
            // and counts. Alpha is ignored.
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                24)
                ++n;
        }
    return n;
}

} // namespace

// view_ is the view under test. It is created in init and reset in cleanup, so no state carries
// from one slot or data row to the next.
class TestHtmlView : public QObject {
    Q_OBJECT

    std::unique_ptr<HtmlView> view_;

    // The view must be both exposed and active, so that key events from the input helpers reach
    // it. If either wait fails, the result is null, and every caller checks for that before going
    // on.
    static std::unique_ptr<HtmlView> shownView(const QSize& size = QSize(600, 500)) {
        auto view = std::make_unique<HtmlView>();
        view->resize(size);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return {};
        view->activateWindow(); // no window manager gives it focus
        if (!QTest::qWaitForWindowActive(view.get()))
            return {};
        return view;
    }

    // Grabs the real screen, not a widget render, so the checks see what is actually displayed.
    // area is in the widget's coordinates and is mapped to global ones for grabWindow with window
    // id 0. A null area means the whole widget.
    static QImage onScreen(QWidget* widget, QRect area = {}) {
        if (area.isNull())
            area = widget->rect();
        const QPoint origin = widget->mapToGlobal(area.topLeft());
        return widget->screen()
            ->grabWindow(0, origin.x(), origin.y(), area.width(), area.height())
            .toImage();
    }

private slots:
    // Every case runs on a fresh view and again on a view that already shows
    // a page, where the next page takes the place of the one shown.
    void initTestCase_data() {
        // A global column: QFETCH_GLOBAL in init reads it for every slot's rows.
        QTest::addColumn<bool>("pageShown");
        QTest::newRow("fresh view") << false;
        QTest::newRow("a page shown") << true;
    }

    void init() {
        view_ = shownView();
        QVERIFY(view_);
        QFETCH_GLOBAL(bool, pageShown);
        // The earlier page holds 3000 characters of text. The page a slot loads next must fully
        // replace it, which later assertions on pageText and selection depend on.
        if (pageShown)
            QVERIFY(loadAndWait(view_.get(), "<!DOCTYPE html><HTML><BODY><p>before</p>"
                                             "<p>" +
                                                 QByteArray(3000, 'x') + "</p></BODY></HTML>"));
    }
    // Destroying the view closes its window, so the next slot starts with a single visible
    // top-level window, as linksAskFirstAndGoNowhere counts.
    void cleanup() { view_.reset(); }

    void pagesOfAnySizeFromMemory_data() {
        QTest::addColumn<int>("kilobytes");
        QTest::newRow("small") << 1;
        // 3 * 1024 kilobytes is 3 MiB, which passes the 2 MiB the row is named after.
        QTest::newRow("past 2 MiB") << 3 * 1024;
    }

    void pagesOfAnySizeFromMemory() {
        QFETCH(int, kilobytes);
        QByteArray body;
        const QByteArray row =
            "<p>\xe8\xa1\x8c \xe6\xb0\xb4 ti\xe1\xba\xbfng Vi\xe1\xbb\x87t</p>\n";
        // Whole rows are appended until the body reaches kilobytes * 1024 bytes. For "small", that
        // stops at the first row count whose total is at least 1024 bytes.
        while (body.size() < kilobytes * 1024)
            body += row;
        const QByteArray page =
            "<!DOCTYPE html><HTML><BODY>" + body + "<p id=\"end\">end</p></BODY></HTML>";
        QVERIFY(loadAndWait(view_.get(), page));
        // The bytes handed in must come back unchanged, even for the 3 MiB page.
        QCOMPARE(view_->pageBytes(), page);
        QCOMPARE(view_->characterSet(), QByteArray("UTF-8"));
        QCOMPARE(view_->elementText("#end"), QString("end"));
        QVERIFY(view_->pageText().startsWith(QString::fromUtf8("行 水 tiếng Việt\n")));
        QVERIFY(view_->pageText().endsWith(QString::fromUtf8("\nend")));
        // The last line is laid out below all the others, and can be
        // scrolled to.
        const int rows = int(body.size() / row.size());
        QVERIFY(view_->elementBoxes("#end").first().top() > rows * 16);
        // End must scroll far enough that #end's centre lies inside the viewport.
        QTest::keyClick(inputTarget(view_.get()), Qt::Key_End);
        QVERIFY(view_->viewport()->rect().contains(elementCentre(view_.get(), "#end")));
    }

    // The charset the page is served in decides how its bytes read, over
    // whatever the page itself declares; a byte-order mark wins over both.
    void pagesInTheirCharset_data() {
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QByteArray>("reported");
        // Every row declares iso-8859-5 in its meta tag. Each row's expected reading differs from
        // that, so the declared charset must lose every time.
        const QByteArray head = "<html><head><meta charset=\"iso-8859-5\"></head><body>";
        QTest::newRow("utf-8") << QByteArray("utf-8")
                               << head + "<p>l\xc3\xa0 \xe2\x80\x9cx\xe2\x80\x9d</p>"
                               << QByteArray("UTF-8");
        // The same text encoded in windows-1252, served as windows-1252.
        QTest::newRow("windows-1252")
            << QByteArray("windows-1252") << head + "<p>l\xe0 \x93x\x94</p>"
            << QByteArray("windows-1252");
        // Served as windows-1252, but the UTF-8 byte-order mark in front must make the bytes read
        // as UTF-8.
        QTest::newRow("UTF-8 mark under another charset")
            << QByteArray("windows-1252")
            << "\xef\xbb\xbf" + head + "<p>l\xc3\xa0 \xe2\x80\x9cx\xe2\x80\x9d</p>"
            << QByteArray("UTF-8");
        // Builds a UTF-16LE page by hand: the FF FE mark, then each QChar's low byte followed by
        // its high byte.
        QByteArray utf16("\xff\xfe");
        for (QChar c : QString::fromUtf8(head + "<p>l\xc3\xa0 \xe2\x80\x9cx\xe2\x80\x9d</p>"))
            utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
        // Served as utf-8, yet the UTF-16 mark decides, and UTF-16LE is reported.
        QTest::newRow("UTF-16 mark") << QByteArray("utf-8") << utf16 << QByteArray("UTF-16LE");
    }

    void pagesInTheirCharset() {
        QFETCH(QByteArray, charset);
        QFETCH(QByteArray, page);
        QFETCH(QByteArray, reported);
        QVERIFY(loadAndWait(view_.get(), page, charset));
        QCOMPARE(view_->characterSet(), reported);
        // Four different byte sequences must all read as the same text, and pageBytes must still
        // return the raw bytes that were given.
        QCOMPARE(view_->pageText(), QString::fromUtf8("là “x”"));
        QCOMPARE(view_->pageBytes(), page);
    }

    void pageScriptsNeverRunAndNothingIsFetched() {
        // A server on this machine that the page asks for things: it must hear nothing.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QByteArray base = "http://127.0.0.1:" + QByteArray::number(server.serverPort());
        // The page points at the local server through a stylesheet link, an @import, a background
        // url, a script src, an img, and an iframe. It also carries an inline script, an onload,
        // an onerror and a javascript: link, each of which would change the text or title if it
        // ran.
        const QByteArray page = "<!DOCTYPE html><HTML><HEAD><TITLE>still</TITLE>"
                                "<link rel=\"stylesheet\" href=\"" +
                                base + "/style.css\"><style>@import url(\"" + base +
                                "/imported.css\"); p { background: url(" + base +
                                "/back.png) }</style></HEAD>"
                                "<BODY onload=\"document.title='onload'\">"
                                "<script>document.write('script ran');</script>"
                                "<script src=\"" +
                                base +
                                "/script.js\"></script>"
                                "<p><img id=\"remote\" src=\"" +
                                base +
                                "/remote.png\" onerror=\"document.write('handler')\"></p>"
                                "<iframe src=\"" +
                                base +
                                "/frame\"></iframe>"
                                "<p><a id=\"js\" href=\"javascript:document.write('link')\">"
                                "link</a></p></BODY></HTML>";
        QVERIFY(loadAndWait(view_.get(), page));
        QSignalSpy navigations(view_.get(), &HtmlView::beforeNavigate);
        QVERIFY(clickAt(inputTarget(view_.get()), elementCentre(view_.get(), "#js")));
        // Clicking the javascript: link must raise beforeNavigate exactly once and then leave the
        // page as it is.
        QTRY_COMPARE(navigations.size(), 1); // asked, and left where it is
        // The wait gives any delayed script effect or request time to appear before the checks.
        QTest::qWait(300);
        // Any document.write would have replaced the text, so "link" alone shows that no script
        // ran.
        QCOMPARE(view_->pageText(), QString("link"));
        QVERIFY(!server.hasPendingConnections());
        // No connection is queued now, and none arrives within another 200 ms.
        QVERIFY(!server.waitForNewConnection(200));
    }

    void pressesReportTheWordUnderThePoint_data() {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("word");
        QTest::newRow("left on a character") << "a.tooltip font" << int(Qt::LeftButton) << "行";
        QTest::newRow("right on a character") << "a.tooltip font" << int(Qt::RightButton) << "行";
        QTest::newRow("Extension B") << "a:nth-of-type(2) font" << int(Qt::LeftButton) << "𠀧";
        QTest::newRow("a Vietnamese word") << "#word" << int(Qt::LeftButton) << "text";
        // Pressing the blank div must still emit mousePressed, with an empty word.
        QTest::newRow("blank space") << "div" << int(Qt::LeftButton) << "";
    }

    void pressesReportTheWordUnderThePoint() {
        QFETCH(QString, selector);
        QFETCH(int, button);
        QFETCH(QString, word);
        QVERIFY(loadAndWait(view_.get(), kLinkedPage));
        QSignalSpy presses(view_.get(), &HtmlView::mousePressed);
        const QPoint at = elementCentre(view_.get(), selector);
        QVERIFY(at.x() >= 0);
        QVERIFY(clickAt(inputTarget(view_.get()), at, Qt::MouseButton(button)));
        QTRY_COMPARE(presses.size(), 1);
        // The signal's arguments are the button, the point (within 2 pixels, Manhattan, of where
        // the click landed) and the word under it.
        QCOMPARE(presses.first().at(0).value<Qt::MouseButton>(), Qt::MouseButton(button));
        QVERIFY((presses.first().at(1).toPoint() - at).manhattanLength() <= 2);
        QCOMPARE(presses.first().at(2).toString(), word);
        // Escape goes to the focus widget so that anything the right press opened is dismissed
        // before the next row.
        if (button == Qt::RightButton)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }

    // A link asks its owner first; let go, it leads nowhere, and the page
    // stays. Reload and new-window keys do nothing.
    void linksAskFirstAndGoNowhere_data() {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("cancelled") << false;
        QTest::newRow("let go") << true;
    }

    void linksAskFirstAndGoNowhere() {
        QFETCH(bool, allowed);
        QVERIFY(loadAndWait(
            view_.get(), "<!DOCTYPE html><HTML><BODY><p id=\"plain\">text</p><p><a "
                         "href=\"mailto:x@example.org\" id=\"mail\">mail</a></p></BODY></HTML>"));
        QList<QUrl> asked;
        // The handler records each URL asked about and cancels only in the "cancelled" row.
        connect(view_.get(), &HtmlView::beforeNavigate, this, [&](const QUrl& url, bool* cancel) {
            asked << url;
            *cancel = !allowed;
        });
        QSignalSpy loads(view_.get(), &HtmlView::loadFinished);
        QVERIFY(clickAt(inputTarget(view_.get()), elementCentre(view_.get(), "#mail")));
        QTRY_COMPARE(asked, QList<QUrl>{QUrl("mailto:x@example.org")});
        // Reload keys and the new-window key are pressed after the link. The load count, the page
        // text and the visible-window count below must all stay as if they had not been pressed.
        QVERIFY(keys({"F5", "ctrl+r", "ctrl+n"}));
        QTest::qWait(300);
        // Letting the navigation go produces exactly one loadFinished, with false. Cancelling
        // produces none.
        QCOMPARE(loads.size(), allowed ? 1 : 0);
        if (allowed)
            QCOMPARE(loads.first().first().toBool(), false);
        QCOMPARE(view_->pageText(), QString("text\nmail"));
        const auto windows = QApplication::topLevelWidgets();
        // Only the view itself may be visible, so no window was opened by Ctrl+N or by the link.
        QCOMPARE(std::count_if(windows.begin(), windows.end(),
                               [](QWidget* w) { return w->isVisible(); }),
                 1);
    }

    // A press that becomes a drag selects, and follows no link.
    void dragSelectsAndDoubleClickTakesAWord() {
        QVERIFY(loadAndWait(view_.get(), kLinkedPage));
        QSignalSpy navigations(view_.get(), &HtmlView::beforeNavigate);
        const QRect plain = view_->elementBoxes("#plain").first();
        // The drag runs from 1 pixel inside #plain's left edge to 1 pixel inside its right edge,
        // at its vertical middle. This covers the whole span, nested #word included.
        QVERIFY(dragFrom(inputTarget(view_.get()), QPoint(plain.left() + 1, plain.center().y()),
                         QPoint(plain.right() - 1, plain.center().y())));
        QTRY_COMPARE(view_->selectedText(), QString("Vietnamese text here"));
        // Drawn in the highlight colour.
        const QColor highlight = view_->palette().color(QPalette::Highlight);
        // More than a quarter of #plain's box must be painted near the palette's Highlight colour,
        // which shows the selection is drawn and not only stored.
        QTRY_VERIFY(pixelsOf(onScreen(view_->viewport(), plain), highlight) >
                    plain.width() * plain.height() / 4);
        QVERIFY(doubleClickAt(inputTarget(view_.get()), elementCentre(view_.get(), "#word")));
        QTRY_COMPARE(view_->selectedText(), QString("text"));
        // On a Han character the word is the character.
        QVERIFY(doubleClickAt(inputTarget(view_.get()), elementCentre(view_.get(), "a font")));
        QTRY_COMPARE(view_->selectedText(), QString::fromUtf8("行"));
        // The new selection replaces the old one, so no highlight may remain over #plain.
        QTRY_COMPARE(pixelsOf(onScreen(view_->viewport(), plain), highlight), 0);
        // Dragging over a link selects it without following it.
        navigations.clear();
        const QRect link = view_->elementBoxes("a font").first();
        // The drag ends 40 pixels past the link's right edge. It must select from the link's first
        // character and raise no beforeNavigate.
        QVERIFY(dragFrom(inputTarget(view_.get()), QPoint(link.left() + 1, link.center().y()),
                         QPoint(link.right() + 40, link.center().y())));
        QTRY_VERIFY(view_->selectedText().startsWith(QString::fromUtf8("行")));
        QCOMPARE(navigations.size(), 0);
    }

    void selectAllAndCopy() {
        QVERIFY(loadAndWait(view_.get(),
                            "<!DOCTYPE html><HTML><BODY><p>Vietnamese <b>text</b> here</p>"
                            "<ol><font color=\"#0088cc\">1.</font>\xef\xbb\xbf "
                            "<font color=\"#ff0000\">\xe8\xa1\x8c&nbsp;</font> walk</ol>"
                            "</BODY></HTML>"));
        // A freshly loaded page starts with nothing selected.
        QCOMPARE(view_->selectedText(), QString());
        view_->selectAll();
        QCOMPARE(view_->selectedText(), QString::fromUtf8("Vietnamese text here\n1. 行  walk"));
        // The clipboard is cleared first, so matching text afterwards proves that Ctrl+C wrote it.
        QApplication::clipboard()->clear();
        QVERIFY(keys({"ctrl+c"}));
        QTRY_COMPARE(QApplication::clipboard()->text(),
                     QString::fromUtf8("Vietnamese text here\n1. 行  walk"));
        // The HTML flavour must keep the colour and bold as inline CSS while dropping the U+FEFF
        // that sits in the page source.
        const QString html = QApplication::clipboard()->mimeData()->html();
        QVERIFY(!html.contains(QChar(0xFEFF)));
        QVERIFY2(html.contains(QString::fromUtf8("color:#ff0000")) &&
                     html.contains(QString::fromUtf8("行")) && html.contains("font-weight:bold"),
                 qPrintable(html));
    }

    void keysAndWheelScroll_data() {
        QTest::addColumn<QStringList>("keyNames");
        QTest::addColumn<int>("wheelNotches"); // down
        // A "where" outside the four named values falls to the last branch below, which checks the
        // same range as "down".
        QTest::addColumn<QString>("where");    // "top", "bottom", "down", "line"
        // One Down step must move between 10 and 100 pixels, which is less than a page.
        QTest::newRow("Down") << QStringList{"Down"} << 0 << "line";
        QTest::newRow("Page_Down") << QStringList{"Next"} << 0 << "down";
        QTest::newRow("space") << QStringList{"space"} << 0 << "down";
        QTest::newRow("End") << QStringList{"End"} << 0 << "bottom";
        QTest::newRow("End then Home") << QStringList{"End", "Home"} << 0 << "top";
        QTest::newRow("End then Page_Up") << QStringList{"End", "Prior"} << 0 << "above the bottom";
        QTest::newRow("wheel") << QStringList{} << 2 << "down";
    }

    void keysAndWheelScroll() {
        QFETCH(QStringList, keyNames);
        QFETCH(int, wheelNotches);
        QFETCH(QString, where);
        QVERIFY(loadAndWait(view_.get(), tallPage()));
        QScrollBar* bar = view_->verticalScrollBar();
        // Precondition for every row: the scroll bar is visible and its range exceeds twice the
        // view's height.
        QVERIFY(bar->isVisible() && bar->maximum() > 2 * view_->height());
        const QImage before = onScreen(view_->viewport());
        // A click near the top gives the page keyboard focus before the keys are sent.
        QVERIFY(clickAt(inputTarget(view_.get()), QPoint(300, 5)));
        // An empty list skips keys(), since the wheel row sends none.
        QVERIFY(keyNames.isEmpty() || keys(keyNames));
        for (int i = 0; i < wheelNotches; ++i)
            QVERIFY(wheel(false));
        if (where == "top")
            QTRY_COMPARE(bar->value(), 0);
        else if (where == "bottom")
            QTRY_COMPARE(bar->value(), bar->maximum());
        else if (where == "line")
            QTRY_VERIFY(bar->value() > 10 && bar->value() < 100);
        else if (where == "down")
            QTRY_VERIFY(bar->value() > 100 && bar->value() < bar->maximum());
        else
            QTRY_VERIFY(bar->value() > 100 && bar->value() < bar->maximum());
        // Every row except "top" has moved, so its pixels must differ from the first grab. "top"
        // ends where it began.
        if (where != "top")
            QTRY_VERIFY(onScreen(view_->viewport()) != before);
    }

    // Ctrl with the wheel or with plus, minus and 0 zooms the page, laid out
    // again for the width it then has.
    void zoom() {
        QVERIFY(loadAndWait(view_.get(), kLinkedPage));
        const QRect normal = view_->elementBoxes("#plain").first();
        QVERIFY(clickAt(inputTarget(view_.get()), QPoint(300, 300)));
        QVERIFY(keys({"ctrl+plus"}));
        // Each Ctrl+plus is one zoom step. Two more after 1.1 reach 1.5, so the steps are not of
        // equal size.
        QTRY_COMPARE(view_->zoomFactor(), 1.1);
        QVERIFY(keys({"ctrl+plus", "ctrl+plus"}));
        QTRY_COMPARE(view_->zoomFactor(), 1.5);
        const QRect zoomed = view_->elementBoxes("#plain").first();
        // After zooming, the layout width of #plain must be 1.5 times its unzoomed width, within 3
        // pixels.
        QVERIFY(qAbs(zoomed.width() - normal.width() * 1.5) <= 3);
        // What is drawn grows with it: the text's ink reaches further right.
        const auto inkRight = [this] {
            const QImage shot = onScreen(view_->viewport());
            int right = 0;
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (shot.pixelColor(x, y).lightness() < 100)
                        right = std::max(right, x);
            return right;
        };
        // The text's ink must reach past 1.3 times the unzoomed right edge of #plain.
        QTRY_VERIFY(inkRight() > normal.right() * 1.3);
        QVERIFY(keys({"ctrl+0"}));
        QTRY_COMPARE(view_->zoomFactor(), 1.0);
        QVERIFY(keys({"ctrl+minus"}));
        QTRY_COMPARE(view_->zoomFactor(), 0.9);
        // Ctrl is held across two upward wheel notches. Starting from 0.9, this goes 0.9 to 1.0 to
        // 1.1, one step per notch.
        QVERIFY(xdotool({"keydown", "ctrl"}) && wheel(true) && wheel(true) &&
                xdotool({"keyup", "ctrl"}));
        QTRY_COMPARE(view_->zoomFactor(), 1.1);
        // The wheel changed only the zoom, so the page is still at the top.
        QCOMPARE(view_->verticalScrollBar()->value(), 0); // the wheel zoomed, not scrolled
    }

    // A page like the one shown takes its place; what the user sees is what
    // a fresh view shows of the page: scrolled to the top, nothing selected,
    // the page's own colours.
    void aPageTakesThePlaceOfTheOneShown_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("page");
        const QByteArray light = "<!DOCTYPE html><HTML><HEAD><TITLE>light</TITLE></HEAD><BODY>"
                                 "<p>first page " +
                                 QByteArray(4000, 'a') +
                                 "</p><div style=\"height:3000px\"></div></BODY></HTML>";
        // The 3000px div makes the page tall enough for the scroll to 200 below.
        const QByteArray tall = "<!DOCTYPE html><HTML><BODY><p id=\"plain\">\xe8\xa1\x8c "
                                "ch\xe1\xbb\xaf</p><div style=\"height:3000px\"></div>"
                                "<p>end</p></BODY></HTML>";
        // The same page with one character swapped, so layout and scroll range barely change.
        QTest::newRow("same kind of page")
            << tall << QByteArray(tall).replace("\xe8\xa1\x8c", "\xe6\xb0\xb4");
        QTest::newRow("dark page after a light one")
            << light
            << QByteArray("<!DOCTYPE html><HTML><BODY bgcolor=\"#202020\"><p>\xe8\xa1\x8c "
                          "<font color=\"#990000\">t\xe1\xbb\xab</font></p></BODY></HTML>");
        QTest::newRow("byte-order mark first")
            << light
            << QByteArray("\xef\xbb\xbf<!DOCTYPE html><HTML><BODY><p>mark</p></BODY></HTML>");
        // No doctype, so this page lays out in quirks mode after a standards-mode page.
        QTest::newRow("quirks page after a standards page")
            << tall
            << QByteArray("<HTML><BODY><table><tr><td><p>quirks</p></td></tr></table>"
                          "</BODY></HTML>");
    }

    void aPageTakesThePlaceOfTheOneShown() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, page);
        QVERIFY(loadAndWait(view_.get(), before));
        // Scrolled down with everything selected, as a reader may leave it.
        view_->verticalScrollBar()->setValue(200);
        // Reading the value back confirms that the earlier page was tall enough to scroll to 200.
        QCOMPARE(view_->verticalScrollBar()->value(), 200);
        view_->selectAll();
        QVERIFY(!view_->selectedText().isEmpty());
        QVERIFY(loadAndWait(view_.get(), page));
        QCOMPARE(view_->verticalScrollBar()->value(), 0);
        QCOMPARE(view_->selectedText(), QString());
        // A leading byte-order mark must not show up as a character in the text.
        QVERIFY(!view_->pageText().contains(QChar(0xFEFF)));
        // The short wait lets painting settle before the screen grab.
        QTest::qWait(100);
        const QImage shown = onScreen(view_.get());
        // Hiding makes room for the fresh view to appear on the same spot of the screen, so the
        // two grabs cover the same area.
        view_->hide(); // the fresh view takes its place on the screen

        const auto fresh = shownView();
        QVERIFY(fresh);
        QVERIFY(loadAndWait(fresh.get(), page));
        QTest::qWait(100);
        // The reused view must match a fresh view of the same page pixel for pixel.
        QCOMPARE(shown, onScreen(fresh.get()));
    }

    // Our pages are written for a light background: on a dark one, from the
    // page or from a dark skin's window colour, their text turns light.
    void darkPagesGetLightText_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QColor>("base"); // the view's window colour
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("red");
        QTest::newRow("light page") << QByteArray("<BODY bgcolor=\"#FFFFFF\">") << QColor(Qt::white)
                                    << QColor(Qt::black) << QColor(0x99, 0, 0);
        QTest::newRow("dark page") << QByteArray("<BODY bgcolor=\"#141414\">") << QColor(Qt::white)
                                   << QColor(0xE8, 0xE8, 0xE8) << QColor(0xFF, 0x8A, 0x80);
        // With no bgcolor on the page, only the dark Base colour set below makes the background
        // dark.
        QTest::newRow("dark window colour") << QByteArray("<BODY>") << QColor(0x14, 0x14, 0x14)
                                            << QColor(0xE8, 0xE8, 0xE8) << QColor(0xFF, 0x8A, 0x80);
    }

    void darkPagesGetLightText() {
        QFETCH(QByteArray, body);
        QFETCH(QColor, base);
        QFETCH(QColor, text);
        QFETCH(QColor, red);
        // The Base colour is set before loading, so the page is laid out against it.
        QPalette palette = view_->palette();
        palette.setColor(QPalette::Base, base);
        view_->setPalette(palette);
        QVERIFY(loadAndWait(view_.get(),
                            "<!DOCTYPE html><HTML>" + body +
                                "<p id=\"p\" style=\"font-size:40px\">Bo thu <font "
                                "color=\"#990000\" id=\"red\">WWWW</font></p></BODY></HTML>"));
        // Light pages keep black text and #990000. Dark ones get E8E8E8 for the text and FF8A80 in
        // place of the dark red.
        QCOMPARE(view_->elementColor("#p"), text);
        QCOMPARE(view_->elementColor("#red"), red);
        const QImage shot = onScreen(view_->viewport(), view_->elementBoxes("#p").first());
        // Both colours must actually be drawn: more than 50 pixels of each inside #p's box.
        QVERIFY(pixelsOf(shot, text) > 50);
        QVERIFY(pixelsOf(shot, red) > 50);
        // A pixel 5 pixels in from the bottom-right corner shows the background. For example, the
        // "light page" row expects white, and both dark rows expect 0x141414.
        QCOMPARE(onScreen(view_->viewport()).pixelColor(view_->width() - 5, view_->height() - 5),
                 body.contains("#141414") ? QColor(0x14, 0x14, 0x14) : base);
    }

    void contextMenuIsOursToShow() {
        QVERIFY(loadAndWait(view_.get(), kLinkedPage));
        QSignalSpy menus(view_.get(), &HtmlView::contextMenuRequested);
        const QPoint at = elementCentre(view_.get(), "#plain");
        QVERIFY(clickAt(inputTarget(view_.get()), at, Qt::RightButton));
        QTRY_COMPARE(menus.size(), 1);
        // The signal carries a global position: the click point mapped to global, within 2 pixels.
        QVERIFY((menus.first().first().toPoint() - inputTarget(view_.get())->mapToGlobal(at))
                    .manhattanLength() <= 2);
        QTest::qWait(200);
        // After 200 ms no visible QMenu may exist, so the view raised the signal without showing a
        // menu of its own.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!(qobject_cast<QMenu*>(w) && w->isVisible()));
    }

    // A screen reader reads the page's text and finds its links.
    void assistiveTechnologyReadsThePage() {
        QVERIFY(loadAndWait(view_.get(), kLinkedPage));
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(view_.get());
        QVERIFY(page);
        QAccessibleTextInterface* text = page->textInterface();
        QVERIFY(text);
        // The accessible text must equal pageText exactly.
        QCOMPARE(text->text(0, text->characterCount()), view_->pageText());
        QVERIFY(text->text(0, text->characterCount()).startsWith("Vietnamese text here"));
        view_->selectAll();
        // selectAll must show up as exactly one accessible selection.
        QCOMPARE(text->selectionCount(), 1);
        QStringList links;
        // Children with the Link role are collected by name, in order. They must be the two link
        // texts, in page order.
        for (int i = 0; i < page->childCount(); ++i)
            if (QAccessibleInterface* child = page->child(i);
                child && child->role() == QAccessible::Link)
                links << child->text(QAccessible::Name);
        QCOMPARE(links, QStringList({QString::fromUtf8("行"), QString::fromUtf8("𠀧")}));
    }

    // Lines break between Han characters, never before a closing mark or
    // after an opening one; alphabetic text breaks at spaces.
    void lineBreaks_data() {
        // A bracketed piece is a space that split() reported.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("Han") << QByteArray("如是我聞") << QStringList{"如", "是", "我", "聞"};
        QTest::newRow("closing marks") << QByteArray("一時，佛在舍衛國。")
                                       << QStringList{"一", "時，", "佛", "在", "舍", "衛", "國。"};
        QTest::newRow("quotes") << QByteArray("曰：「善哉！」")
                                << QStringList{"曰：", "「善", "哉！」"};
        // A no-break space joins its neighbours into one piece.
        QTest::newRow("no-break space") << QByteArray("行\xc2\xa0水") << QStringList{"行\u00a0水"};
        // Characters outside the BMP are split one whole character at a time, as with other Han
        // text.
        QTest::newRow("beyond the BMP") << QByteArray("𠀧𠁙") << QStringList{"𠀧", "𠁙"};
        QTest::newRow("Vietnamese")
            << QByteArray("tiếng Việt, nhé") << QStringList{"tiếng", "[ ]", "Việt,", "[ ]", "nhé"};
        // A break falls between a Han character and the Latin text after it even with no space
        // between them.
        QTest::newRow("mixed") << QByteArray("chữ 水a.") << QStringList{"chữ", "[ ]", "水", "a."};
    }

    void lineBreaks() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, pieces);
        QCOMPARE(split(text), pieces);
    }

    // A long sutra sentence wraps in a narrow window and needs no sideways
    // scrolling.
    void hanTextWrapsInANarrowView() {
        const auto narrow = shownView(QSize(220, 400));
        QVERIFY(narrow);
        QByteArray sentence;
        // Six copies make one long sentence, with no spaces to break at.
        for (int i = 0; i < 6; ++i)
            sentence += "如是我聞一時佛在舍衛國祇樹給孤獨園，";
        QVERIFY(loadAndWait(narrow.get(), "<!DOCTYPE html><HTML><BODY><p id=\"p\">" + sentence +
                                              "</p></BODY></HTML>"));
        const QRect box = narrow->elementBoxes("#p").first();
        // A height above 8 lines of 16 pixels shows the paragraph wrapped onto many lines.
        QVERIFY(box.height() > 8 * 16);
        QVERIFY(!narrow->horizontalScrollBar()->isVisible());
        // A maximum of 0 shows there is no sideways scroll range, whether or not the scroll bar is
        // visible.
        QVERIFY(narrow->horizontalScrollBar()->maximum() == 0);
    }
};

ZENTAVO_TEST_MAIN(TestHtmlView)
#include "tst_htmlview.moc"

#include "HtmlViewDriver.h"
#include "RealInput.h"
#include "ZentavoTestMain.h"
#include "platform/htmlview/HtmlView.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTcpServer>
#include <QTest>

using platform::HtmlView;
using namespace testing;

namespace {

const QByteArray kLinkedPage =
    "<!DOCTYPE html><HTML><BODY><p><span id=\"plain\">Vietnamese <span id=\"word\">text</span> "
    "here</span></p>"
    "<p><a href=\"\" class=\"tooltip\"><font size=\"6\">\xe8\xa1\x8c&nbsp;</font></a> x "
    "<a href=\"\"><font size=\"6\">\xf0\xa0\x80\xa7</font></a></p>"
    "<div style=\"height:400px\"></div></BODY></HTML>";

} // namespace

class TestHtmlView : public QObject {
    Q_OBJECT

    std::unique_ptr<HtmlView> view_;

    static std::unique_ptr<HtmlView> shownView() {
        auto view = std::make_unique<HtmlView>();
        view->resize(600, 500);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return {};
        view->activateWindow(); // no window manager gives it focus
        if (!QTest::qWaitForWindowActive(view.get()))
            return {};
        return view;
    }

    static QImage onScreen(HtmlView* view) {
        const QPoint origin = view->mapToGlobal(QPoint(0, 0));
        return view->screen()
            ->grabWindow(0, origin.x(), origin.y(), view->width(), view->height())
            .toImage();
    }

private slots:
    // Every case runs on a fresh view and again on a view that already shows
    // a page, where the next page takes the place of the one shown.
    void initTestCase_data() {
        QTest::addColumn<bool>("pageShown");
        QTest::newRow("fresh view") << false;
        QTest::newRow("a page shown") << true;
    }

    void init() {
        view_ = shownView();
        QVERIFY(view_);
        QFETCH_GLOBAL(bool, pageShown);
        if (pageShown)
            QVERIFY(loadAndWait(view_.get(), "<!DOCTYPE html><HTML><BODY><p>before</p>"
                                             "<p>" +
                                                 QByteArray(3000, 'x') + "</p></BODY></HTML>"));
    }
    void cleanup() { view_.reset(); }

    void pagesOfAnySizeFromMemory_data() {
        QTest::addColumn<int>("kilobytes");
        QTest::newRow("small") << 1;
        QTest::newRow("past 2 MiB") << 3 * 1024;
    }

    void pagesOfAnySizeFromMemory() {
        QFETCH(int, kilobytes);
        QByteArray body;
        const QByteArray row =
            "<p>\xe8\xa1\x8c \xe6\xb0\xb4 ti\xe1\xba\xbfng Vi\xe1\xbb\x87t</p>\n";
        while (body.size() < kilobytes * 1024)
            body += row;
        const QByteArray page =
            "<!DOCTYPE html><HTML><BODY>" + body + "<p id=\"end\">end</p></BODY></HTML>";
        QVERIFY(loadAndWait(view_.get(), page));
        QCOMPARE(evaluate(view_.get(), "document.getElementById('end').textContent").toString(),
                 QString("end"));
        QCOMPARE(evaluate(view_.get(), "document.characterSet").toString(), QString("UTF-8"));
        QCOMPARE(evaluate(view_.get(), "document.body.firstChild.textContent").toString(),
                 QString::fromUtf8("行 水 tiếng Việt"));
        QVERIFY(view_->webView()->url().scheme() == "zentavo");
    }

    // The charset the page is served in decides how its bytes read, over
    // whatever the page itself declares.
    void pagesInTheirCharset_data() {
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reported");
        QTest::newRow("utf-8") << QByteArray("utf-8")
                               << QByteArray("l\xc3\xa0 \xe2\x80\x9cx\xe2\x80\x9d")
                               << QString("UTF-8");
        QTest::newRow("windows-1252") << QByteArray("windows-1252") << QByteArray("l\xe0 \x93x\x94")
                                      << QString("windows-1252");
    }

    void pagesInTheirCharset() {
        QFETCH(QByteArray, charset);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reported);
        QSignalSpy finished(view_.get(), &HtmlView::loadFinished);
        view_->setPage("<html><head><meta charset=\"iso-8859-5\"></head><body><p>" + bytes +
                           "</p></body></html>",
                       charset);
        QVERIFY(finished.wait(20'000));
        QCOMPARE(evaluate(view_.get(), "document.characterSet").toString(), reported);
        QCOMPARE(evaluate(view_.get(), "document.body.textContent").toString(),
                 QString::fromUtf8("là “x”"));
    }

    void pageScriptsNeverRunAndNothingIsFetched() {
        // A server on this machine that the page asks for things: it must hear nothing.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QByteArray base = "http://127.0.0.1:" + QByteArray::number(server.serverPort());
        const QByteArray page = "<!DOCTYPE html><HTML><HEAD><TITLE>still</TITLE>"
                                "<link rel=\"stylesheet\" href=\"" +
                                base +
                                "/style.css\"></HEAD>"
                                "<BODY onload=\"document.title='onload'\">"
                                "<script>document.title='script';</script>"
                                "<script src=\"" +
                                base +
                                "/script.js\"></script>"
                                "<img id=\"remote\" src=\"" +
                                base +
                                "/remote.png\" onerror=\"document.title='handler'\">"
                                "<iframe src=\"" +
                                base +
                                "/frame\"></iframe>"
                                "<a id=\"js\" href=\"javascript:document.title='link'\">x</a>"
                                "</BODY></HTML>";
        QVERIFY(loadAndWait(view_.get(), page));
        QTest::qWait(500);
        QCOMPARE(evaluate(view_.get(), "document.title").toString(), QString("still"));
        press(view_.get(), elementCentre(view_.get(), "#js"), Qt::LeftButton);
        QTest::qWait(300);
        QCOMPARE(evaluate(view_.get(), "document.title").toString(), QString("still"));
        QVERIFY(!server.hasPendingConnections());
        QVERIFY(!server.waitForNewConnection(200));
    }

    void pressesReportTheWordUnderThePoint_data() {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("word");
        QTest::newRow("left on a character") << "font" << int(Qt::LeftButton) << "行";
        QTest::newRow("right on a character") << "font" << int(Qt::RightButton) << "行";
        QTest::newRow("Extension B") << "a:nth-of-type(2) font" << int(Qt::LeftButton) << "𠀧";
        QTest::newRow("a Vietnamese word") << "#word" << int(Qt::LeftButton) << "text";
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
        press(view_.get(), at, Qt::MouseButton(button));
        QVERIFY(presses.wait(5000));
        QCOMPARE(presses.first().at(0).value<Qt::MouseButton>(), Qt::MouseButton(button));
        QVERIFY((presses.first().at(1).toPoint() - at).manhattanLength() <= 2);
        QCOMPARE(presses.first().at(2).toString(), word);
    }

    void linksReloadAndNewWindowsGoNowhere() {
        QVERIFY(loadAndWait(view_.get(), kLinkedPage));
        const QUrl url = view_->webView()->url();
        QSignalSpy navigations(view_.get(), &HtmlView::beforeNavigate);
        press(view_.get(), elementCentre(view_.get(), "a"), Qt::LeftButton);
        QTest::qWait(500);
        QVERIFY(!navigations.isEmpty()); // asked, and cancelled by default
        view_->webView()->page()->triggerAction(QWebEnginePage::Reload);
        QTest::keyClick(inputTarget(view_.get()), Qt::Key_N, Qt::ControlModifier);
        QTest::qWait(500);
        QCOMPARE(view_->webView()->url(), url);
        QVERIFY(!evaluate(view_.get(), "document.getElementById('plain')").isNull());
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows)
            QVERIFY(!w->isVisible() || w == view_.get() || qobject_cast<QMenu*>(w));
        QCOMPARE(std::count_if(windows.begin(), windows.end(),
                               [](QWidget* w) { return w->isVisible(); }),
                 1);
    }

    void aPageNeverReloadsItself_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("submit"); // a button the user presses, if any
        QTest::newRow("refresh line")
            << QByteArray("<!DOCTYPE html><HTML><HEAD><meta http-equiv=\"refresh\" content=\"1\">"
                          "</HEAD><BODY><p id=\"plain\">text</p></BODY></HTML>")
            << QString();
        QTest::newRow("form to its own page")
            << QByteArray("<!DOCTYPE html><HTML><BODY><p id=\"plain\">text</p>"
                          "<form action=\"\" method=\"post\"><input type=\"submit\" id=\"go\" "
                          "value=\"Go\" style=\"width:120px;height:40px\"></form></BODY></HTML>")
            << QString("#go");
    }

    void aPageNeverReloadsItself() {
        QFETCH(QByteArray, page);
        QFETCH(QString, submit);
        QVERIFY(loadAndWait(view_.get(), page));
        // A mark on this document: a reload would make a new one without it.
        evaluate(view_.get(), "document.body.setAttribute('data-mark', 'first')");
        QSignalSpy loads(view_.get(), &HtmlView::loadFinished);
        if (!submit.isEmpty())
            QVERIFY(clickAt(inputTarget(view_.get()), elementCentre(view_.get(), submit)));
        QTest::qWait(2500);
        QCOMPARE(evaluate(view_.get(), "document.body.getAttribute('data-mark')").toString(),
                 QString("first"));
        for (const QList<QVariant>& load : loads) // a refused navigation ends in false
            QVERIFY(!load.first().toBool());
        // The next page the owner sets still loads.
        QVERIFY(loadAndWait(view_.get(), kLinkedPage));
        QVERIFY(!evaluate(view_.get(), "document.getElementById('word')").isNull());
    }

    // A page like the one shown takes its place in the same document; what
    // the user sees is what a fresh load of the page shows: scrolled to the
    // top, nothing selected, the page's own colours.
    void aPageTakesThePlaceOfTheOneShown_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("inPlace");
        const QByteArray light = "<!DOCTYPE html><HTML><HEAD><TITLE>light</TITLE></HEAD><BODY>"
                                 "<p>first page " +
                                 QByteArray(4000, 'a') +
                                 "</p><div style=\"height:3000px\"></div></BODY></HTML>";
        const QByteArray tall = "<!DOCTYPE html><HTML><BODY><p id=\"plain\">\xe8\xa1\x8c "
                                "ch\xe1\xbb\xaf</p><div style=\"height:3000px\"></div>"
                                "<p>end</p></BODY></HTML>";
        QTest::newRow("same kind of page")
            << tall << QByteArray(tall).replace("\xe8\xa1\x8c", "\xe6\xb0\xb4") << true;
        QTest::newRow("dark page after a light one")
            << light
            << QByteArray("<!DOCTYPE html><HTML><BODY bgcolor=\"#202020\"><p>\xe8\xa1\x8c "
                          "<font color=\"#990000\">t\xe1\xbb\xab</font></p></BODY></HTML>")
            << true;
        QTest::newRow("byte-order mark first")
            << light
            << QByteArray("\xef\xbb\xbf<!DOCTYPE html><HTML><BODY><p>mark</p></BODY></HTML>")
            << true;
        QTest::newRow("standards page after a quirks page")
            << QByteArray(
                   "<HTML><BODY><p>quirks</p><div style=\"height:3000px\"></div></BODY></HTML>")
            << tall << false;
        QTest::newRow("quirks page after a standards page")
            << tall
            << QByteArray("<HTML><BODY><table><tr><td><p>quirks</p></td></tr></table>"
                          "</BODY></HTML>")
            << false;
    }

    void aPageTakesThePlaceOfTheOneShown() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, page);
        QFETCH(bool, inPlace);
        QVERIFY(loadAndWait(view_.get(), before));
        // Scrolled down with everything selected, as a reader may leave it.
        QCOMPARE(evaluate(view_.get(), "scrollTo(0, 200); scrollY").toInt(), 200);
        view_->selectAll();
        QTRY_VERIFY(!view_->selectedText().isEmpty());
        evaluate(view_.get(), "document.zentavoMark = 'kept'");
        QVERIFY(loadAndWait(view_.get(), page));
        QCOMPARE(evaluate(view_.get(), "document.zentavoMark === 'kept'").toBool(), inPlace);
        QCOMPARE(evaluate(view_.get(), "scrollY").toInt(), 0);
        QCOMPARE(view_->selectedText(), QString());
        QVERIFY(
            !evaluate(view_.get(), "document.body.textContent").toString().contains(QChar(0xFEFF)));
        QTest::qWait(300);
        const QImage shown = onScreen(view_.get());
        view_->hide(); // the fresh view takes its place on the screen

        const auto fresh = shownView();
        QVERIFY(fresh);
        QVERIFY(loadAndWait(fresh.get(), page));
        QTest::qWait(300);
        QCOMPARE(shown, onScreen(fresh.get()));
    }

    // A window closed just after a page was set on it (a word clicked, then
    // the window closed at once): the page still on its way goes nowhere.
    void closedWhileAPageIsOnItsWay() {
        QVERIFY(loadAndWait(view_.get(), kLinkedPage));
        for (int i = 0; i < 3; ++i) {
            view_->setPage("<!DOCTYPE html><HTML><BODY><p>next</p></BODY></HTML>");
            view_ = shownView();
            QVERIFY(view_);
            QVERIFY(loadAndWait(view_.get(), kLinkedPage));
        }
        view_->setPage("<HTML><BODY><p>quirks, so loaded</p></BODY></HTML>");
        view_.reset();
        QTest::qWait(500);
        // The engine the views share still serves the next one.
        view_ = shownView();
        QVERIFY(view_);
        QVERIFY(loadAndWait(view_.get(), kLinkedPage));
        QCOMPARE(evaluate(view_.get(), "document.getElementById('word').textContent").toString(),
                 QString("text"));
    }

    void contextMenuIsOursToShow() {
        QVERIFY(loadAndWait(view_.get(), kLinkedPage));
        QSignalSpy menus(view_.get(), &HtmlView::contextMenuRequested);
        const QPoint at = elementCentre(view_.get(), "#plain");
        press(view_.get(), at, Qt::RightButton);
        QTRY_COMPARE(menus.size(), 1);
        QVERIFY((menus.first().first().toPoint() - view_->webView()->mapToGlobal(at))
                    .manhattanLength() <= 2);
        QTest::qWait(200);
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!(qobject_cast<QMenu*>(w) && w->isVisible()));
    }

    void selectAllAndCopy() {
        QVERIFY(loadAndWait(view_.get(), kLinkedPage));
        QCOMPARE(view_->selectedText(), QString());
        view_->selectAll();
        QTRY_VERIFY(view_->selectedText().contains("Vietnamese text here"));
        QApplication::clipboard()->clear();
        view_->copy();
        QTRY_VERIFY(QApplication::clipboard()->text().contains("Vietnamese text here"));
        QVERIFY(QApplication::clipboard()->text().contains(QString::fromUtf8("行")));
    }
};

ZENTAVO_TEST_MAIN(TestHtmlView)
#include "tst_htmlview.moc"

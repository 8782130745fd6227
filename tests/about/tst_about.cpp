// The About window and the user guide command: the page as the view shows
// it, where navigations go, and the window under the real pointer and keyboard.
#include "HtmlViewDriver.h"
#include "MainWindowFixture.h"
#include "RealInput.h"
#include "ZentavoTestMain.h"
#include "about/AboutWindow.h"
#include "about/GuideViewer.h"
#include "platform/ProgramFolder.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfSelection>
#include <QPdfView>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <functional>
#include <memory>

using namespace testing;

// The variables the program sets for itself, as a started program would
// find them: "NAME=value", or "NAME" alone when unset.
QStringList ownVariables() {
    QStringList seen;
    for (const char* name : {"FONTCONFIG_FILE", "FIREBIRD", "FIREBIRD_LOCK", "LC_CTYPE"})
        seen << (qEnvironmentVariableIsSet(name)
                     ? QString::fromLatin1(name) + u'=' + qEnvironmentVariable(name)
                     : QString::fromLatin1(name));
    return seen;
}

// The same, as this process received them when it started.
QStringList ownVariablesAtStart() {
    QFile file(QStringLiteral("/proc/self/environ"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QMap<QString, QString> start;
    for (const QByteArray& entry : file.readAll().split('\0')) {
        const qsizetype at = entry.indexOf('=');
        if (at > 0)
            start.insert(QString::fromLocal8Bit(entry.left(at)),
                         QString::fromLocal8Bit(entry.mid(at + 1)));
    }
    QStringList seen;
    for (const char* name : {"FONTCONFIG_FILE", "FIREBIRD", "FIREBIRD_LOCK", "LC_CTYPE"}) {
        const QString key = QString::fromLatin1(name);
        seen << (start.contains(key) ? key + u'=' + start.value(key) : key);
    }
    return seen;
}

// Stands in for the desktop's handler: every address handed to it is kept,
// with the environment a handler started then would get.
class DesktopRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
    QList<QStringList> environments;

public slots:
    void open(const QUrl& url) {
        opened << url;
        environments << ownVariables();
    }
};

// The real program, started on its own, and the X window of its that
// has a title; stopped when the guard goes.
struct RunningProgram {
    QTemporaryDir home;
    QProcess program;
    ~RunningProgram() {
        program.kill();
        program.waitForFinished();
    }
    bool start() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("ZENTAVO_REGISTRY_DIR"), home.path());
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(ZENTAVO_EXECUTABLE), {});
        return program.waitForStarted();
    }
    // Its visible windows with a title, once there is one.
    QStringList windows() {
        QProcess search;
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--sync"),
                      QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                      QString::number(program.processId()), QStringLiteral("--name"),
                      QStringLiteral(".")});
        if (!search.waitForFinished(60'000))
            return {};
        return QString::fromLatin1(search.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
};

QString windowProperty(const QString& window, const QString& name) {
    QProcess property;
    property.start(QStringLiteral("xprop"), {QStringLiteral("-id"), window, name});
    property.waitForFinished(10'000);
    return QString::fromUtf8(property.readAllStandardOutput()).trimmed();
}

class TestAbout : public QObject {
    Q_OBJECT

    DesktopRecorder desktop_;
    QTemporaryDir desktopDirs_;

    // A shown and active About window whose page has loaded.
    static std::unique_ptr<TfrmGioithieu> openWindow() {
        auto window = std::make_unique<TfrmGioithieu>();
        QSignalSpy loaded(window->wbAbout, &platform::HtmlView::loadFinished);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        window->activateWindow(); // no window manager gives it the keyboard
        if (!QTest::qWaitForWindowActive(window.get()) || !arrived(loaded, 20'000) ||
            !loaded.first().first().toBool())
            return nullptr;
        QTest::qWait(150); // the first frame may follow loadFinished
        return window;
    }

    // Opens "Hệ thống" and chooses an entry with the real pointer. The menu
    // runs a loop of its own, so the entry is clicked from a timer; so is
    // whatever the entry opens (onModal gets the modal window, if one comes).
    static bool chooseFromSystemMenu(TfrmMain& form, QAction* entry,
                                     const std::function<void(QWidget*)>& onModal = {}) {
        bool chosen = false;
        QTimer menuWatch;
        menuWatch.setInterval(50);
        connect(&menuWatch, &QTimer::timeout, [&] {
            if (QApplication::activePopupWidget() != form.pmSystem)
                return;
            menuWatch.stop();
            chosen = true;
            clickAt(form.pmSystem, form.pmSystem->actionGeometry(entry).center());
        });
        QTimer modalWatch;
        modalWatch.setInterval(50);
        connect(&modalWatch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            modalWatch.stop();
            onModal(modal);
        });
        menuWatch.start();
        if (onModal)
            modalWatch.start();
        if (!clickAt(form.bsiSystem, form.bsiSystem->rect().center()))
            return false;
        return QTest::qWaitFor([&] { return chosen && !QApplication::activePopupWidget(); },
                               10'000) &&
               QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 30'000);
    }

    // A paragraph's text as read: its source line breaks and runs of
    // blanks are one space (a no-break space stays).
    static QString paragraphText(TfrmGioithieu* window, int n) {
        static const QRegularExpression blanks(QStringLiteral("[ \t\r\n]+"));
        QString text = window->wbAbout->elementText(QStringLiteral("p"), n);
        text.replace(blanks, QStringLiteral(" "));
        while (text.startsWith(u' '))
            text.remove(0, 1);
        while (text.endsWith(u' '))
            text.chop(1);
        return text;
    }

private slots:
    void initTestCase() {
        // A desktop that names no PDF viewer, whatever this machine has; a
        // test that wants one makes it.
        QVERIFY(desktopDirs_.isValid());
        for (const char* name :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"})
            qputenv(name, desktopDirs_.filePath(QLatin1String(name)).toUtf8());
        for (const char* scheme : {"http", "https", "ftp", "mailto", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &desktop_, "open");
        // The guide as the build printed it, beside this program.
        const QString guide = programFolder() + QStringLiteral("UserGuide.pdf");
        QFile::remove(guide);
        QVERIFY(QFile::copy(QStringLiteral(ZENTAVO_BIN_DIR "/UserGuide.pdf"), guide));
    }

    void init() {
        desktop_.opened.clear();
        desktop_.environments.clear();
    }

    void cleanupTestCase() {
        QFile::remove(programFolder() + QStringLiteral("UserGuide.pdf"));
        for (const char* scheme : {"http", "https", "ftp", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::addColumn<QColor>("colour");
        const QColor windowText = QPalette().color(QPalette::WindowText);
        QTest::newRow("title") << "lbTitle" << QRect(238, 23, 187, 32) << "Zentavo"
                               << "Segoe UI Semibold" << 18 << QColor(0x80, 0, 0);
        QTest::newRow("version") << "lbVersion" << QRect(354, 61, 71, 20) << "Version 1.0"
                                 << "Segoe UI" << 11 << windowText;
        QTest::newRow("credits") << "lbCredits" << QRect(211, 87, 214, 17)
                                 << "Designed by the Zentavo team"
                                 << "Segoe UI" << 10 << QColor(81, 81, 81);
        QTest::newRow("more") << "lbThinkingAboutIT" << QRect(27, 415, 97, 17)
                              << "Thông tin thêm..."
                              << "Segoe UI" << 10 << QColor(0, 0, 0xFF);
        QTest::newRow("close") << "btnClose" << QRect(350, 412, 75, 25) << "Đó&ng"
                               << "Segoe UI" << 10 << QColor();
    }

    void controls() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(int, points);
        QFETCH(QColor, colour);
        TfrmGioithieu window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Giới thiệu Zentavo"));
        // The page's panel grows to the page, the window with it, the
        // controls under the panel move down as far.
        const int grow = window.pnAboutContent->height() - 279;
        QVERIFY(grow >= 0);
        QCOMPARE(window.size(), QSize(454, 451 + grow));
        if (place.y() > 114 + 279)
            place.translate(0, grow);
        auto* control = window.findChild<QWidget*>(name);
        QVERIFY(control);
        const auto* label = qobject_cast<QLabel*>(control);
        // A label whose text the stand-in face makes wider grows away from
        // its aligned edge; everything else is where it was put.
        const bool right = label && (label->alignment() & Qt::AlignRight);
        QCOMPARE(right ? control->geometry().right() : control->x(),
                 right ? place.right() : place.x());
        QCOMPARE(control->y(), place.y());
        QCOMPARE(control->height(), place.height());
        QCOMPARE(control->width(),
                 label ? std::max(place.width(), label->sizeHint().width()) : place.width());
        const auto* button = qobject_cast<QPushButton*>(control);
        QCOMPARE(label ? label->text() : button->text(), text);
        QCOMPARE(control->font().family(), family);
        QCOMPARE(control->font().pointSize(), points);
        if (colour.isValid())
            QCOMPARE(control->palette().color(QPalette::WindowText), colour);
    }

    void picture() {
        TfrmGioithieu window;
        QCOMPARE(window.Image1->geometry(), QRect(27, 72, 32, 32));
        QCOMPARE(window.Image1->pixmap().size(), QSize(32, 32));
        QVERIFY(!programIcon().isNull());
    }

    void pageBytes() {
        TfrmGioithieu window;
        const QByteArray bytes = window.wbAbout->pageBytes();
        QVERIFY(bytes.contains("charset=windows-1252"));
        // Letters windows-1252 holds are its bytes, the others references.
        QVERIFY(bytes.contains("Ph&#7847;n m&#7873;m Zentavo"));
        QVERIFY(bytes.contains(" l\xE0 m&#7897;t ph&#7847;n m&#7873;m d\xF9ng"));
        QVERIFY(!bytes.contains("\xC3")); // no UTF-8 lead byte of these letters
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        QVERIFY(bytes.endsWith("\r\n</html>\r\n"));
    }

    void paragraphs_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("what") << 0
                              << "Phần mềm Zentavo là một phần mềm dùng để tra cứu chữ Hán-Việt.";
        // Every source the dictionary is built from or ships, with its terms.
        QTest::newRow("sources")
            << 1
            << "Nguồn dữ liệu có trong phần mềm được chúng tôi sử dụng chủ yếu từ dữ liệu Unihan "
               "của Unicode (gói unicode-data, giấy phép Unicode, đã được chúng tôi chỉnh sửa) và "
               "bảng gõ Hán Việt vi-han.mim của m17n-db (giấy phép LGPL 2.1 trở lên). Nguyên văn "
               "chữ Hán của các tác phẩm: Đường thi tam bách thủ và thơ Lý Bạch từ gói npm "
               "chinese-poetry 2.0.1 (giấy phép MIT), Kinh Dịch từ Kanseki Repository (KR1a0001, "
               "giấy phép CC BY-SA 4.0), Tạp A-hàm theo bản Đại Chính (thuộc phạm vi công cộng). "
               "Phần chấm câu kinh A-hàm, phần nghĩa, từ ghép và bản dịch do nhóm Zentavo biên "
               "soạn.";
        QTest::newRow("free") << 2 << "Phần mềm được phát hành miễn phí.";
        // No mail link until the project has an address that reaches someone.
        QTest::newRow("feedback") << 3 << "Rất mong nhận được ý kiến đóng góp của các bạn.";
        QTest::newRow("empty") << 4 << QString(QChar(0xA0));
    }

    // What the view shows: the bytes decoded as windows-1252.
    void paragraphs() {
        QFETCH(int, n);
        QFETCH(QString, text);
        const auto window = openWindow();
        QVERIFY(window);
        QCOMPARE(window->wbAbout->characterSet(), QByteArray("windows-1252"));
        QCOMPARE(paragraphText(window.get(), n), text);
    }

    void navigations_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("http") << "http://example.org/" << true;
        QTest::newRow("https") << "https://example.org/a?b=c" << true;
        QTest::newRow("http inside") << "ftp://example.org/http/file" << true;
        QTest::newRow("mail") << "mailto:someone@example.org" << false;
        QTest::newRow("upper case") << "mailto:HTTP@example.org" << false;
        QTest::newRow("blank") << "about:blank" << false;
    }

    // Web addresses leave for the desktop; everything else stays with the view.
    void navigations() {
        QFETCH(QString, address);
        QFETCH(bool, cancelled);
        TfrmGioithieu window;
        bool cancel = !cancelled;
        window.wbAboutBeforeNavigate2(QUrl(address), &cancel);
        QCOMPARE(cancel, cancelled);
        QCOMPARE(desktop_.opened, cancelled ? QList<QUrl>{QUrl(address)} : QList<QUrl>{});
    }

    void webLinkOpensOutside() {
        const auto window = openWindow();
        QVERIFY(window);
        platform::HtmlView* view = window->wbAbout;
        QVERIFY(loadAndWait(view, "<p><a id=web href='https://example.org/zentavo'>web</a></p>"));
        const QString page = view->pageText();
        QVERIFY(clickAt(inputTarget(view), elementCentre(view, QStringLiteral("#web"))));
        QTRY_COMPARE(desktop_.opened,
                     QList<QUrl>{QUrl(QStringLiteral("https://example.org/zentavo"))});
        QCOMPARE(view->pageText(), page);
    }

    // Every word of the page shows at opening, with no scrolling: the view
    // has no scroll bars to tell that more would follow. No link on it leads
    // nowhere.
    void everyWordShowsWithoutScrolling() {
        const auto window = openWindow();
        QVERIFY(window);
        platform::HtmlView* view = window->wbAbout;
        QCOMPARE(view->verticalScrollBar()->maximum(), 0);
        QVERIFY(view->pageHeight() <= view->height());
        const QList<QRect> paragraphs = view->elementBoxes(QStringLiteral("p"));
        QCOMPARE(paragraphs.size(), 5);
        for (const QRect& box : paragraphs.mid(0, 4))
            QVERIFY2(view->rect().contains(view->toView(box.bottomRight())),
                     qPrintable(QStringLiteral("%1,%2").arg(box.bottom()).arg(view->height())));
        // The wheel moves nothing.
        QVERIFY(pointAt(inputTarget(view), view->rect().center()));
        QVERIFY(wheel(false));
        QTest::qWait(100);
        QCOMPARE(view->verticalScrollBar()->value(), 0);
        QVERIFY(view->links().isEmpty());
        // The last line's glyphs are drawn inside the window.
        const QImage shot = window->grab().toImage();
        const QRect last = QRect(view->mapTo(window.get(), view->toView(paragraphs[3].topLeft())),
                                 paragraphs[3].size());
        bool ink = false;
        for (int y = last.top(); y <= last.bottom() && !ink; ++y)
            for (int x = last.left(); x <= last.right() && !ink; ++x)
                ink = qGray(shot.pixel(x, y)) < 128;
        QVERIFY(ink);
    }

    // The window and `zentavo --version` name the same version.
    void theVersionIsTheProgramsOwn() {
        QProcess program;
        program.start(QStringLiteral(ZENTAVO_EXECUTABLE), {QStringLiteral("--version")});
        QVERIFY(program.waitForFinished(10'000));
        const QString said = QString::fromUtf8(program.readAllStandardOutput()).trimmed();
        QVERIFY2(said.startsWith(QStringLiteral("Zentavo ")), qPrintable(said));
        TfrmGioithieu window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.lbVersion->text(), QStringLiteral("Version ") + said.mid(8));
    }

    // "Thông tin thêm..." opens the guide at its section about this window,
    // usable while the About window is modal; nothing reaches the desktop.
    void informationLink() {
        const auto window = openWindow();
        QVERIFY(window);
        window->setWindowModality(Qt::ApplicationModal);
        QVERIFY(clickAt(window->lbThinkingAboutIT, QPoint(20, 8)));
        TfrmGuideViewer* viewer = nullptr;
        QTRY_VERIFY((viewer = window->findChild<TfrmGuideViewer*>()) && viewer->isVisible());
        QVERIFY(viewer->isLoaded());
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Hướng dẫn sử dụng"));
        QCOMPARE(desktop_.opened, QList<QUrl>{});
        // The page shown holds the section's heading.
        QPdfView* pdf = viewer->pdfView;
        const int page = pdf->pageNavigator()->currentPage();
        QVERIFY(page > 0);
        QVERIFY(
            pdf->document()->getAllText(page).text().contains(TfrmGioithieu::kInformationSection));
        // The keyboard reaches it: Esc closes it and leaves the About window.
        viewer->activateWindow();
        QTRY_VERIFY(viewer->isActiveWindow());
        QVERIFY(keys({QStringLiteral("Escape")}));
        QTRY_VERIFY(window->findChildren<TfrmGuideViewer*>().isEmpty() || !viewer->isVisible());
        QVERIFY(window->isVisible());
    }

    void refreshChangesNothing() {
        const auto window = openWindow();
        QVERIFY(window);
        platform::HtmlView* view = window->wbAbout;
        QShortcut* refresh = nullptr;
        for (QShortcut* s : view->findChildren<QShortcut*>())
            if (s->key() == QKeySequence(QKeySequence::Refresh))
                refresh = s;
        QVERIFY(refresh);
        QSignalSpy asked(refresh, &QShortcut::activated);
        QSignalSpy loaded(view, &platform::HtmlView::loadFinished);
        const QByteArray bytes = view->pageBytes();
        QVERIFY(clickAt(inputTarget(view), elementCentre(view, QStringLiteral("p"), 2)));
        QVERIFY(keys({QStringLiteral("F5")}));
        QTRY_COMPARE(asked.count(), 1);
        QTest::qWait(300);
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(view->pageBytes(), bytes);
        QCOMPARE(paragraphText(window.get(), 0),
                 QStringLiteral("Phần mềm Zentavo là một phần mềm dùng để tra cứu chữ Hán-Việt."));
    }

    void closes_data() {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("pointer") << false;
        QTest::newRow("access key") << true;
    }

    void closes() {
        QFETCH(bool, byKeyboard);
        const auto window = openWindow();
        QVERIFY(window);
        window->setResult(QDialog::Rejected);
        if (byKeyboard)
            QVERIFY(keys({QStringLiteral("alt+n")}));
        else
            QVERIFY(clickAt(window->btnClose, window->btnClose->rect().center()));
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Accepted));
    }

    // A fixed dialog: the desktop is asked for a title, a menu and a close
    // box, never to minimise or maximise it, and its size cannot change.
    void aFixedDialogOffersNeitherMinimiseNorMaximise() {
        const auto window = openWindow();
        QVERIFY(window);
        const QString id = QString::number(window->winId());
        // flags, functions, decorations, ...
        const QStringList hints = windowProperty(id, QStringLiteral("_MOTIF_WM_HINTS"))
                                      .section(u'=', 1)
                                      .split(u',', Qt::SkipEmptyParts);
        QVERIFY2(hints.size() >= 3, qPrintable(hints.join(u',')));
        bool ok = false;
        const uint flags = hints[0].trimmed().toUInt(&ok, 16);
        QVERIFY(ok);
        const uint functions = hints[1].trimmed().toUInt(&ok, 16);
        QVERIFY(ok);
        const uint decorations = hints[2].trimmed().toUInt(&ok, 16);
        QVERIFY(ok);
        constexpr uint kFunctionsGiven = 1, kMinimise = 8, kMaximise = 16, kClose = 32;
        constexpr uint kDecorationMinimise = 32, kDecorationMaximise = 64;
        QVERIFY(flags & kFunctionsGiven);
        QCOMPARE(functions & (kMinimise | kMaximise), 0u);
        QVERIFY(functions & kClose);
        QCOMPARE(decorations & (kDecorationMinimise | kDecorationMaximise), 0u);
        const QString sizes = windowProperty(id, QStringLiteral("WM_NORMAL_HINTS"));
        const QString size = QStringLiteral("%1 by %2").arg(window->width()).arg(window->height());
        QVERIFY2(sizes.contains("minimum size: " + size) && sizes.contains("maximum size: " + size),
                 qPrintable(sizes));
    }

    // Each window loads the page afresh, the same each time.
    void twiceInARow() {
        QByteArray first;
        for (int i = 0; i < 2; ++i) {
            const auto window = openWindow();
            QVERIFY(window);
            QCOMPARE(paragraphText(window.get(), 2),
                     QStringLiteral("Phần mềm được phát hành miễn phí."));
            if (i == 0)
                first = window->wbAbout->pageBytes();
            else
                QCOMPARE(window->wbAbout->pageBytes(), first);
        }
    }

    // "Giới thiệu" in the system menu: a modal window owned by the main
    // window, made afresh and destroyed once "Đó&ng" closes it.
    void aboutFromTheSystemMenu() {
        MainWindowFixture app;
        QVERIFY(app.open());
        TfrmMain& form = *app.form;
        QVERIFY(form.acAbout->isEnabled());
        for (int time = 0; time < 2; ++time) {
            QPointer<TfrmGioithieu> shown;
            bool modal = false, owned = false, loaded = false;
            QVERIFY(chooseFromSystemMenu(form, form.acAbout, [&](QWidget* window) {
                shown = qobject_cast<TfrmGioithieu*>(window);
                if (!shown)
                    return;
                modal = shown->isModal();
                owned = shown->parentWidget() == &form;
                loaded = QTest::qWaitFor(
                    [&] {
                        return paragraphText(shown, 2) ==
                               QStringLiteral("Phần mềm được phát hành miễn phí.");
                    },
                    20'000);
                clickAt(shown->btnClose, shown->btnClose->rect().center());
            }));
            QVERIFY(modal);
            QVERIFY(owned);
            QVERIFY(loaded); // a page loaded for this window
            QVERIFY(shown.isNull());
            QVERIFY(form.findChildren<TfrmGioithieu*>().isEmpty());
        }
        app.close();
    }

    // "Hướng dẫn sử dụng" with no PDF viewer on the desktop (as on a minimal
    // install, and here): the guide shows inside the program, its first page
    // drawn; the command used again brings the same window forward.
    void userGuideFromTheSystemMenu() {
        MainWindowFixture app;
        QVERIFY(app.open());
        TfrmMain& form = *app.form;
        QVERIFY(form.acUserGuide->isEnabled());
        QVERIFY(chooseFromSystemMenu(form, form.acUserGuide));
        TfrmGuideViewer* viewer = nullptr;
        QTRY_VERIFY((viewer = form.findChild<TfrmGuideViewer*>()) && viewer->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        QVERIFY(viewer->isLoaded());
        QCOMPARE(desktop_.opened, QList<QUrl>{});
        // Ink on the page: the guide's title is drawn.
        QPdfView* pdf = viewer->pdfView;
        QTRY_VERIFY([&] {
            const QImage shot = pdf->viewport()->grab().toImage();
            int dark = 0;
            for (int y = 0; y < shot.height(); y += 2)
                for (int x = 0; x < shot.width(); x += 2)
                    dark += qGray(shot.pixel(x, y)) < 100;
            return dark > 50;
        }());
        QVERIFY(chooseFromSystemMenu(form, form.acUserGuide));
        QCOMPARE(form.findChildren<TfrmGuideViewer*>().size(), 1);
        app.close();
    }

    // The program's windows carry its icon from start-up.
    void programIconOnTheMainWindow() {
        RunningProgram run;
        QVERIFY(run.start());
        const QStringList windows = run.windows();
        QVERIFY(!windows.isEmpty());
        const QString said = windowProperty(windows.first(), QStringLiteral("_NET_WM_ICON"));
        QVERIFY2(said.startsWith(QStringLiteral("_NET_WM_ICON(CARDINAL) = ")), qPrintable(said));
    }

    // Titles are the captions as they stand: the desktop gets nothing added.
    void windowTitlesAreTheCaptions() {
        RunningProgram run;
        QVERIFY(run.start());
        const auto titles = [&run] {
            QStringList all;
            for (const QString& window : run.windows())
                all << windowProperty(window, QStringLiteral("_NET_WM_NAME"));
            all.sort();
            return all;
        };
        const QString prefix = QStringLiteral("_NET_WM_NAME(UTF8_STRING) = ");
        QCOMPARE(titles(), QStringList{prefix + "\"Zentavo\""});
        QVERIFY(xdotool(
            {QStringLiteral("windowfocus"), QStringLiteral("--sync"), run.windows().first()}));
        QVERIFY(keys({QStringLiteral("alt+h")})); // "Tìm hiểu chữ Hán"
        QTRY_COMPARE(titles(), (QStringList{prefix + "\"Tìm hiểu chữ Hán qua tác phẩm ...\"",
                                            prefix + "\"Zentavo\""}));
    }

    void userGuide_data() {
        QTest::addColumn<bool>("viewerOnDesktop");
        QTest::addColumn<bool>("present");
        QTest::newRow("the desktop has a PDF viewer") << true << true;
        QTest::newRow("no PDF viewer: ours") << false << true;
        QTest::newRow("the guide missing: ours says so") << true << false;
    }

    // The desktop's viewer when the desktop names one for PDF files (a
    // desktop entry of our own made the default, read by the real xdg-mime);
    // otherwise ours, which names a missing file.
    void userGuide() {
        QFETCH(bool, viewerOnDesktop);
        QFETCH(bool, present);
        QTemporaryDir xdg;
        QVERIFY(QDir().mkpath(xdg.filePath("data/applications")));
        QVERIFY(QDir().mkpath(xdg.filePath("config")));
        if (viewerOnDesktop) {
            QFile entry(xdg.filePath("data/applications/zentavo-test-viewer.desktop"));
            QVERIFY(entry.open(QIODevice::WriteOnly));
            entry.write("[Desktop Entry]\nType=Application\nName=Viewer\nExec=/bin/true %f\n"
                        "MimeType=application/pdf;\n");
            entry.close();
            QFile defaults(xdg.filePath("config/mimeapps.list"));
            QVERIFY(defaults.open(QIODevice::WriteOnly));
            defaults.write("[Default Applications]\napplication/pdf=zentavo-test-viewer.desktop\n");
            defaults.close();
        }
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME"), oldData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_CONFIG_HOME", xdg.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", xdg.filePath("data").toUtf8());
        const QString path = programFolder() + QStringLiteral("UserGuide.pdf");
        const QString kept = path + QStringLiteral(".kept");
        if (!present)
            QVERIFY(QFile::rename(path, kept));
        const auto restore = qScopeGuard([&] {
            if (!present)
                QFile::rename(kept, path);
            qputenv("XDG_CONFIG_HOME", oldConfig);
            qputenv("XDG_DATA_HOME", oldData);
        });

        QWidget owner;
        owner.show();
        openUserGuide(&owner);
        auto* viewer = owner.findChild<TfrmGuideViewer*>();
        if (viewerOnDesktop && present) {
            QCOMPARE(desktop_.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
            QVERIFY(!viewer);
            // The viewer gets the user's environment, not the settings the
            // program made for itself, which stay the program's.
            QVERIFY(qEnvironmentVariableIsSet("FONTCONFIG_FILE"));
            QCOMPARE(desktop_.environments.value(0), ownVariablesAtStart());
            QVERIFY(qEnvironmentVariableIsSet("FONTCONFIG_FILE"));
            return;
        }
        QCOMPARE(desktop_.opened, QList<QUrl>{});
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->isLoaded(), present);
        QCOMPARE(viewer->lbMissing->isVisible(), !present);
        if (!present)
            QVERIFY(viewer->lbMissing->text().contains(path));
    }
};

ZENTAVO_TEST_MAIN(TestAbout)
#include "tst_about.moc"

#include "MainWindowFixture.h"
#include "RealInput.h"
#include "WhenReady.h"
#include "ZentavoTestMain.h"
#include "data/ViewedWords.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QToolBar>
#include <QToolButton>

using namespace testing;

namespace {

// What a bar or menu shows, in order: captions, "|" for a separator.
QStringList shown(const QList<QAction*>& actions, QWidget* owner) {
    QStringList out;
    for (QAction* a : actions) {
        if (a->isSeparator()) {
            out << "|";
        } else if (auto* bar = qobject_cast<QToolBar*>(owner)) {
            QWidget* w = bar->widgetForAction(a);
            if (auto* button = qobject_cast<QToolButton*>(w))
                out << button->text();
            else if (auto* button = w ? w->findChild<QToolButton*>() : nullptr)
                out << button->text();
        } else {
            out << a->text();
        }
    }
    return out;
}

// A property of an X window as xprop prints it, after its name.
QString windowProperty(WId window, const char* property) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window), QString::fromLatin1(property)});
    if (!xprop.waitForFinished(5000))
        return {};
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype at = line.indexOf(QLatin1String(" = "));
    return at >= 0 ? line.mid(at + 3) : line.mid(line.indexOf(u':') + 1).trimmed();
}

} // namespace

class TestCommandSet : public QObject {
    Q_OBJECT

    MainWindowFixture app_;
    TfrmMain& f() { return *app_.form; }

    QWidget* studyWindow(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name)
                return w;
        return nullptr;
    }

private slots:
    void init() { QVERIFY(app_.open()); }
    void cleanup() { app_.close(); }

    void captionsAndPlaces() {
        QToolBar* bar = f().bmDictBar1;
        QStringList onBar = shown(bar->actions(), bar);
        QCOMPARE(onBar.mid(0, 9), (QStringList{"  &Tất cả  ", "  &Bộ thủ  ", "  &Số nét  ", "|",
                                               "  &Phiên âm Hán - Việt  ", "|", "  &Chữ đã xem  ",
                                               "|", "Tìm &hiểu chữ Hán"}));
        QCOMPARE(onBar.last(), QString("Hệ thống"));
        // Captions only on the bar; "Hệ thống" at its right end.
        QCOMPARE(f().bViewAll->toolButtonStyle(), Qt::ToolButtonTextOnly);
        QVERIFY(f().bsiSystem->geometry().right() >= bar->contentsRect().right() - 12);
        QVERIFY(f().bsiSystem->x() > f().bSamples->geometry().right());
        QCOMPARE(
            shown(f().pmSystem->actions(), f().pmSystem),
            (QStringList{"Giao diện", "Tùy chọn", "|", "Hướng dẫn sử dụng", "|", "Giới thiệu"}));
        QCOMPARE(shown(f().ppListWords->actions(), f().ppListWords),
                 (QStringList{"Mở rộng", "Thu gọn"}));
        QCOMPARE(f().acPhienAmHanViet->text(), QString("Phiên âm Hán - Việt"));
        QCOMPARE(f().acHistoryViewed->text(), QString("Chữ đã xem"));
        for (QAction* a : f().aclDict)
            QCOMPARE(a->shortcut(), QKeySequence()); // access keys only
    }

    // With "Chữ đã xem" hidden (at start) the bar shows one separator where
    // it stood, not two side by side: the gaps around "Phiên âm Hán - Việt"
    // are alike; once it shows, its separator comes back with it.
    void theViewedWordsSeparatorGoesWithIt() {
        QToolBar* bar = f().bmDictBar1;
        QVERIFY(!f().bHistory->isVisible());
        const auto gapBefore = [](QWidget* left, QWidget* right) {
            return right->x() - left->geometry().right();
        };
        QCOMPARE(gapBefore(f().bPhienAm, f().bSamples), gapBefore(f().bSoNetView, f().bPhienAm));
        QStringList visible;
        for (QAction* a : bar->actions())
            if (a->isVisible())
                visible << (a->isSeparator() ? QStringLiteral("|") : a->iconText());
        QVERIFY2(!visible.join(u' ').contains(QStringLiteral("| |")),
                 qPrintable(visible.join(u' ')));

        QVERIFY(app_.look(QString::fromUtf8("水"))); // two words viewed
        QTRY_VERIFY(f().bHistory->isVisible());
        QCOMPARE(gapBefore(f().bHistory, f().bSamples), gapBefore(f().bPhienAm, f().bHistory));
    }

    // Once its menu has been used and the pointer has gone, "Hệ thống" looks
    // as it did before: no frame left raised, no block left filled.
    void theSystemButtonComesBackToRest() {
        QToolButton* system = f().bsiSystem;
        QWidget* page = f().contentPane;
        QVERIFY(pointAt(page, page->rect().center()));
        QTest::qWait(100);
        const QImage atRest = system->grab().toImage();
        // The menu runs its own loop: Escape is pressed from inside it.
        WhenReady closeIt([this] { return f().pmSystem->isVisible(); },
                          [this] {
                              QMenu* menu = f().pmSystem;
                              pointAt(menu, menu->actionGeometry(f().acAbout).center());
                              QTest::qWait(100);
                              keys({QStringLiteral("Escape")});
                          });
        QVERIFY(clickAt(system, system->rect().center()));
        QTRY_VERIFY(closeIt.done);
        QTRY_VERIFY(!f().pmSystem->isVisible());
        QVERIFY(pointAt(page, page->rect().center() + QPoint(5, 5)));
        QTRY_COMPARE(system->grab().toImage(), atRest);
    }

    void accessKeysOfTheBar_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("view");      // the view it selects, or 0
        QTest::addColumn<QString>("opens"); // the window it opens, or empty
        QTest::newRow("Alt+B: radicals") << "alt+b" << 2 << "";
        QTest::newRow("Alt+S: stroke counts") << "alt+s" << 3 << "";
        QTest::newRow("Alt+T: all words") << "alt+t" << 1 << "";
        QTest::newRow("Alt+P: transliteration") << "alt+p" << 0 << "frmPhienAmHanViet";
        QTest::newRow("Alt+C: viewed words") << "alt+c" << 0 << "frmHistory";
        QTest::newRow("Alt+H: sample works") << "alt+h" << 0 << "frmSampleHanViet";
    }

    void accessKeysOfTheBar() {
        QFETCH(QString, keys);
        QFETCH(int, view);
        QFETCH(QString, opens);
        QVERIFY(app_.look(QString::fromUtf8("水"))); // two words viewed
        QTRY_VERIFY(f().bHistory->isVisible());
        if (view != 1)
            f().acSonet->trigger(); // from another view, so the key is seen to act
        else
            f().acBothu->trigger();
        QVERIFY(testing::keys({keys}));
        if (view > 0)
            QTRY_COMPARE(f().vTypeView, view);
        else
            QTRY_VERIFY(studyWindow(opens) && studyWindow(opens)->isVisible());
    }

    void imagesAreDrawnAndCrispAtTwiceTheSize() {
        QCOMPARE(f().ilDict.size(), 7);
        for (const QIcon& icon : f().ilDict) {
            for (int size : {16, 32}) {
                const QImage image = icon.pixmap(size, size).toImage();
                QCOMPARE(image.size(), QSize(size, size));
                int ink = 0;
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x)
                        ink += qAlpha(image.pixel(x, y)) > 128;
                QVERIFY(ink > size); // something is drawn
            }
        }
        // Only the expand and collapse images show: on their buttons and in the menu.
        QCOMPARE(f().btnExpand->icon().cacheKey(), f().acExpand->icon().cacheKey());
        QVERIFY(!f().acExpand->icon().isNull());
    }

    void viewedWordsShowsWithTwoRows() {
        QTest::qWait(50);
        QCOMPARE(app_.dm->mdViewedWords.rowCount(), 1); // the first page
        QVERIFY(!f().bHistory->isVisible());
        QVERIFY(app_.look(QString::fromUtf8("水")));
        QTRY_VERIFY(f().bHistory->isVisible());
        QVERIFY(f().bHistory->geometry().right() < f().bSamples->x());
    }

    void aStudyWindowOpensOnceAndClosesWithTheMainWindow_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        QTest::newRow("viewed words") << "history"
                                      << "frmHistory";
        QTest::newRow("transliteration") << "transliteration"
                                         << "frmPhienAmHanViet";
    }

    void aStudyWindowOpensOnceAndClosesWithTheMainWindow() {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QVERIFY(app_.look(QString::fromUtf8("水"))); // two words viewed
        QAction* action = command == "history" ? f().acHistoryViewed : f().acPhienAmHanViet;
        QToolButton* button = command == "history" ? f().bHistory : f().bPhienAm;
        QTRY_VERIFY(button->isVisible());
        QVERIFY(clickAt(button, button->rect().center()));
        QTRY_VERIFY(studyWindow(name));
        QPointer<QWidget> first = studyWindow(name);
        QTRY_VERIFY(first->isVisible());
        QCOMPARE(first->parentWidget(), &f()); // owned by the main window
        QVERIFY(first->isWindow());
        // Again: the same window, nothing new.
        QVERIFY(clickAt(button, button->rect().center()));
        QTest::qWait(100);
        QCOMPARE(studyWindow(name), first.data());
        // A minimised one comes back to normal.
        first->setWindowState(Qt::WindowMinimized);
        QVERIFY(first->isMinimized());
        action->trigger();
        QVERIFY(!first->isMinimized());
        // Closed, a fresh one next time.
        first->close();
        QTRY_VERIFY(first.isNull());
        action->trigger();
        QPointer<QWidget> second = studyWindow(name);
        QVERIFY(second);
        // Closing the main window closes it.
        f().close();
        QTRY_VERIFY(second.isNull() || !second->isVisible());
    }

    // A study window is owned by the main window as the desktop sees it
    // (so a window manager keeps it above), its title is its caption alone,
    // and its command brings it back when the main window covers it.
    void aStudyWindowStaysWithItsOwner_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("viewed words") << 0 << "frmHistory"
                                      << "Các chữ đã xem...";
        QTest::newRow("transliteration") << 1 << "frmPhienAmHanViet"
                                         << "Phiên âm Hán - Việt";
        QTest::newRow("sample works") << 2 << "frmSampleHanViet"
                                      << "Tìm hiểu chữ Hán qua tác phẩm ...";
    }

    void aStudyWindowStaysWithItsOwner() {
        QFETCH(int, which);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QVERIFY(app_.look(QString::fromUtf8("水"))); // two words viewed
        QToolButton* button = QList<QToolButton*>{f().bHistory, f().bPhienAm, f().bSamples}[which];
        // The bar makes room for "Chữ đã xem" first: the buttons after it move.
        QTRY_VERIFY(f().bHistory->isVisible());
        QTest::qWait(100);
        QVERIFY(clickAt(button, button->rect().center()));
        QTRY_VERIFY(studyWindow(name) && studyWindow(name)->isVisible());
        QWidget* study = studyWindow(name);
        QVERIFY(QTest::qWaitForWindowExposed(study));
        QCOMPARE(windowProperty(study->winId(), "WM_TRANSIENT_FOR"),
                 QStringLiteral("window id # 0x%1").arg(f().winId(), 0, 16));
        QCOMPARE(windowProperty(study->winId(), "_NET_WM_NAME"), '"' + caption + '"');
        // The main window over it, active; the command brings it back.
        f().raise();
        f().activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &f());
        QVERIFY(clickAt(button, button->rect().center()));
        QTRY_COMPARE(QApplication::activeWindow(), study);
    }

    // The search box by keyboard: Esc empties it, Down or Enter goes into
    // the list, Ctrl+F and F3 come back to it from anywhere (to the view
    // that has it) with its text selected, and Ctrl+Q ends the program.
    void keyboardAroundTheSearchBox() {
        // "an" finds rows (with nothing found, Down goes to the readings offered).
        QVERIFY(typeText(QStringLiteral("an")));
        QTRY_COMPARE(f().edSearchWord->text(), QStringLiteral("an"));
        QVERIFY(keys({QStringLiteral("Escape")}));
        QTRY_COMPARE(f().edSearchWord->text(), QString());
        QVERIFY(typeText(QStringLiteral("an")));
        QTRY_COMPARE(f().edSearchWord->text(), QStringLiteral("an"));
        for (const char* key : {"Down", "Return"}) {
            QVERIFY(keys({QString::fromLatin1(key)}));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f().gtvWords));
            QVERIFY(keys({QStringLiteral("ctrl+f")}));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f().edSearchWord));
            QCOMPARE(f().edSearchWord->selectedText(), QStringLiteral("an"));
        }
        QVERIFY(clickAt(f().bBoThuView, f().bBoThuView->rect().center()));
        QTRY_COMPARE(f().vTypeView, 2);
        QVERIFY(keys({QStringLiteral("F3")}));
        QTRY_COMPARE(f().vTypeView, 1);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f().edSearchWord));
        QVERIFY(keys({QStringLiteral("ctrl+q")}));
        QTRY_VERIFY(!f().isVisible());
    }

    // Right after the start, and after a view with the search box is
    // chosen, what the user types goes into the box.
    void typingGoesToTheSearchBox() {
        QVERIFY(typeText(QStringLiteral("thuy")));
        QTRY_COMPARE(f().edSearchWord->text(), QStringLiteral("thuy"));
        QVERIFY(clickAt(f().bBoThuView, f().bBoThuView->rect().center()));
        QTRY_COMPARE(f().vTypeView, 2);
        QVERIFY(clickAt(f().bViewAll, f().bViewAll->rect().center()));
        QTRY_COMPARE(f().vTypeView, 1);
        QVERIFY(keys({QStringLiteral("BackSpace")}));
        QTRY_COMPARE(f().edSearchWord->text(), QStringLiteral("thu"));
    }
};

ZENTAVO_TEST_MAIN(TestCommandSet)
#include "tst_commandset.moc"

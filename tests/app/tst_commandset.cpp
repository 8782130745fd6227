#include "MainWindowFixture.h"
#include "RealInput.h"
#include "ZentavoTestMain.h"
#include "data/ViewedWords.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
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
                                               "|", "Tìm hiểu chữ Hán"}));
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

    void accessKeysOfTheBar_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("view");     // the view it selects, or 0
        QTest::addColumn<QString>("opens"); // the window it opens, or empty
        QTest::newRow("Alt+B: radicals") << "alt+b" << 2 << "";
        QTest::newRow("Alt+S: stroke counts") << "alt+s" << 3 << "";
        QTest::newRow("Alt+T: all words") << "alt+t" << 1 << "";
        QTest::newRow("Alt+P: transliteration") << "alt+p" << 0 << "frmPhienAmHanViet";
        QTest::newRow("Alt+C: viewed words") << "alt+c" << 0 << "frmHistory";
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
};

ZENTAVO_TEST_MAIN(TestCommandSet)
#include "tst_commandset.moc"

// Qt's own texts a user meets (the context menus of the text boxes and the
// scroll bars) read in Vietnamese like the rest of the interface, from the
// translations built into the program folder. The colour dialog and the
// message box buttons are checked with the Options dialog.

#include "MainWindowFixture.h"
#include "RealInput.h"
#include "WhenReady.h"
#include "ZentavoTestMain.h"
#include "platform/controls/LimitedPlainTextEdit.h"
#include "platform/grid/GridView.h"
#include "tools/TransliterationWindow.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>

using namespace testing;

namespace {

// The captions a menu shows, without access-key marks and shortcuts.
QStringList captionsOf(const QMenu* menu) {
    QStringList captions;
    for (const QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator())
            captions << action->text().section(u'\t', 0, 0).remove(u'&');
    return captions;
}

} // namespace

class TestQtTexts : public QObject {
    Q_OBJECT

    MainWindowFixture app_;
    TfrmMain& f() { return *app_.form; }

    // The widget the row names, shown on the screen.
    QWidget* target(const QString& name) {
        if (name == QStringLiteral("search box"))
            return f().edSearchWord;
        if (name == QStringLiteral("word list scroll bar"))
            return f().gtvWords->verticalScrollBar();
        if (!clickAt(f().bPhienAm, f().bPhienAm->rect().center()))
            return nullptr;
        TfrmPhienAmHanViet* window = nullptr;
        const bool opened = QTest::qWaitFor(
            [&] { return (window = f().findChild<TfrmPhienAmHanViet*>()) && window->isVisible(); });
        return opened ? window->mmHan : nullptr;
    }

private slots:
    void init() { QVERIFY(app_.open()); }
    void cleanup() { app_.close(); }

    void contextMenus_data() {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QStringList>("captions");
        const QStringList editing = {"Hoàn tác", "Làm lại", "Cắt",        "Sao chép",
                                     "Dán",      "Xóa",     "Chọn tất cả"};
        QTest::newRow("search box") << "search box" << editing;
        QTest::newRow("transliteration box") << "transliteration box" << editing;
        QTest::newRow("word list scroll bar")
            << "word list scroll bar"
            << QStringList{"Cuộn đến đây",    "Lên đầu",  "Xuống cuối", "Lên một trang",
                           "Xuống một trang", "Cuộn lên", "Cuộn xuống"};
    }

    void contextMenus() {
        QFETCH(QString, widget);
        QFETCH(QStringList, captions);
        QWidget* w = target(widget);
        QVERIFY(w && w->isVisible());
        // The menu runs a loop of its own: it is read and closed from inside.
        QStringList shown;
        WhenReady readIt([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                         [&shown] {
                             shown = captionsOf(
                                 qobject_cast<QMenu*>(QApplication::activePopupWidget()));
                             keys({QStringLiteral("Escape")});
                         });
        QVERIFY(clickAt(w, QPoint(w->width() / 2, std::min(w->height() / 2, 40)), Qt::RightButton));
        QTRY_VERIFY(readIt.done);
        QCOMPARE(shown, captions);
    }
};

ZENTAVO_TEST_MAIN(TestQtTexts)
#include "tst_qttexts.moc"

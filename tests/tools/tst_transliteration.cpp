#include "DictionaryFixture.h"
#include "RealInput.h"
#include "ZentavoTestMain.h"
#include "data/DictionaryDM.h"
#include "data/WordStatements.h"
#include "data/fb/FbError.h"
#include "data/fb/FbQuery.h"
#include "platform/controls/LimitedPlainTextEdit.h"
#include "tools/TransliterationWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <set>
#include <xcb/xcb.h>

using namespace testing;

namespace {

// Spare keycodes of the X server's keyboard given the characters a test
// types, for the rest of the run. xdotool's own passing remap is undone
// before the program has read the new map, so such a key would arrive
// without its text.
class SpareKeys {
public:
    ~SpareKeys() { release(); }

    bool cover(const QString& text) {
        if (!connect())
            return false;
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const int first = setup->min_keycode;
        const int count = setup->max_keycode - first + 1;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, xcb_keycode_t(first), count),
            nullptr);
        if (!map)
            return false;
        const int perKey = map->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        std::set<xcb_keysym_t> present;
        std::vector<int> spare;
        for (int k = 0; k < count; ++k) {
            bool empty = true;
            for (int l = 0; l < perKey; ++l) {
                empty = empty && syms[k * perKey + l] == 0;
                if (l < 2 && syms[k * perKey + l] != 0)
                    present.insert(syms[k * perKey + l]);
            }
            if (empty)
                spare.push_back(first + k);
        }
        free(map);
        bool changed = false;
        for (const char32_t cp : text.toUcs4()) {
            // X's names for characters: Latin-1 as it is, the rest offset.
            const xcb_keysym_t sym = cp < 0x100 ? cp : 0x01000000 + cp;
            if (cp < 0x20 || present.count(sym))
                continue;
            if (spare.empty())
                return false;
            const int keycode = spare.back();
            spare.pop_back();
            std::vector<xcb_keysym_t> levels(perKey, 0);
            levels[0] = levels[1 % perKey] = sym;
            xcb_change_keyboard_mapping(connection_, 1, xcb_keycode_t(keycode), uint8_t(perKey),
                                        levels.data());
            present.insert(sym);
            mapped_.push_back({keycode, perKey});
            changed = true;
        }
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        if (changed)
            QTest::qWait(200); // the program reads the new map
        return true;
    }

    void release() {
        for (const auto& [keycode, perKey] : mapped_) {
            const std::vector<xcb_keysym_t> none(perKey, 0);
            xcb_change_keyboard_mapping(connection_, 1, xcb_keycode_t(keycode), uint8_t(perKey),
                                        none.data());
        }
        mapped_.clear();
        if (connection_) {
            xcb_flush(connection_);
            xcb_disconnect(connection_);
            connection_ = nullptr;
        }
    }

private:
    bool connect() {
        if (!connection_)
            connection_ = xcb_connect(nullptr, nullptr);
        return connection_ && !xcb_connection_has_error(connection_);
    }

    xcb_connection_t* connection_ = nullptr;
    std::vector<std::pair<int, int>> mapped_;
};

struct Lookup {
    qint64 result = 0;
    QString reading;
};

// A box shows each line break as "\n", whatever it was given.
QString asShown(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Counts the keys with a text (not modifiers) that reach a widget, so a
// test knows that a refused key did arrive.
class KeyCounter : public QObject {
public:
    int presses = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty())
            ++presses;
        return false;
    }
};

// What a run's message box showed, and the state around it.
struct MessageBoxSeen {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* parent = nullptr;
    bool cursorRestored = false;
    bool repaintingOn = false;
    bool closedByKeyboard = false;
};

} // namespace

class TestTransliteration : public QObject {
    Q_OBJECT

    QTemporaryDir registry_;
    std::unique_ptr<TfrmDictionaryDM> dm_;
    QPointer<TfrmPhienAmHanViet> form_;
    SpareKeys spareKeys_;

    // Types any text with the real keyboard; a line break is the Return key.
    bool typeAnyText(const QString& text) {
        if (!spareKeys_.cover(text))
            return false;
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0 && !keys({QStringLiteral("Return")}))
                return false;
            if (!lines[i].isEmpty() && !typeText(lines[i]))
                return false;
        }
        return true;
    }

    // The dictionary procedure's own answer for one character.
    Lookup checkWord(const QString& word) {
        fb::FbQuery q(dm_->trDictionary());
        q.setSQL(words::kCheckWordSQL);
        q.setParam(QStringLiteral("TYPE_DICT"), 1);
        q.setParam(QStringLiteral("A_WORD"), word);
        q.open();
        Lookup l;
        if (q.isOpen()) {
            l.result = q.asInteger(QStringLiteral("RESULT"));
            l.reading = q.asString(QStringLiteral("TRANSLATE_WORD"));
        }
        return l;
    }

    // A character without case as a run shows it: its reading and a space,
    // in parentheses when the reading holds several, or itself.
    QString shown(const QString& han) {
        const Lookup l = checkWord(han);
        if (l.result != 1)
            return han;
        return (l.reading.contains(u' ') ? QLatin1Char('(') + l.reading + QLatin1Char(')')
                                         : l.reading) +
               QLatin1Char(' ');
    }

    TfrmPhienAmHanViet& openWindow() {
        form_ = new TfrmPhienAmHanViet(*dm_);
        form_->show();
        if (!QTest::qWaitForWindowExposed(form_))
            qWarning("the window was not exposed");
        form_->activateWindow(); // no window manager gives it the keyboard
        if (!QTest::qWaitForWindowActive(form_))
            qWarning("the window did not become active");
        return *form_;
    }

    // Clicks into the input box and types there with the real keyboard.
    void typeIntoHan(TfrmPhienAmHanViet& f, const QString& text) {
        QVERIFY(clickAt(f.mmHan->viewport(), QPoint(20, 20)));
        QTRY_VERIFY(f.mmHan->hasFocus());
        if (!text.isEmpty())
            QVERIFY(typeAnyText(text));
    }

    // Presses "Phiên Âm" with the real pointer and waits for the run to end
    // (the run is over once the button's click has been handled).
    void pressPhienAm(TfrmPhienAmHanViet& f) {
        QSignalSpy clicked(f.btnPhienAm, &QPushButton::clicked);
        QVERIFY(clickAt(f.btnPhienAm, f.btnPhienAm->rect().center()));
        QTRY_COMPARE(clicked.count(), 1);
    }

    // Watches for the message box a run opens and closes it with the
    // keyboard as a user would; never leaves a run waiting on it.
    void watchForMessageBox(QTimer& timer, MessageBoxSeen& seen) {
        timer.setInterval(50);
        connect(&timer, &QTimer::timeout, this, [&timer, &seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            timer.stop();
            seen.shown = true;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.parent = box->parentWidget();
            seen.cursorRestored = QGuiApplication::overrideCursor() == nullptr;
            if (auto* form = qobject_cast<TfrmPhienAmHanViet*>(seen.parent))
                seen.repaintingOn = form->mmViet->updatesEnabled();
            // On a busy machine the box may take the keyboard late: a user
            // would press Escape again.
            for (int attempt = 0; attempt < 3 && box->isVisible(); ++attempt) {
                box->activateWindow();
                if (!QTest::qWaitForWindowActive(box, 5000))
                    qWarning("the message box did not become active");
                keys({QStringLiteral("Escape")});
                if (QTest::qWaitFor([box] { return !box->isVisible(); }, 3000))
                    break;
            }
            seen.closedByKeyboard = !box->isVisible();
            if (!seen.closedByKeyboard)
                box->reject();
        });
        timer.start();
    }

private slots:
    void initTestCase() {
        qputenv("ZENTAVO_REGISTRY_DIR", registry_.path().toUtf8());
        dm_ = std::make_unique<TfrmDictionaryDM>(builtProgramFolder());
        dm_->DataModuleCreate();
    }

    // Closing destroys the window.
    void cleanup() {
        if (!form_)
            return;
        QVERIFY(form_->close());
        QTRY_VERIFY(form_.isNull());
    }

    void cleanupTestCase() {
        spareKeys_.release();
        dm_.reset();
    }

    void form() {
        TfrmPhienAmHanViet& f = openWindow();
        QCOMPARE(f.objectName(), QString("frmPhienAmHanViet"));
        QCOMPARE(f.windowTitle(), QString("Phiên âm Hán - Việt"));
        QVERIFY(f.testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(f.size(), QSize(704, 501));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY((f.geometry().center() - screen.center()).manhattanLength() <= 2);
        QCOMPARE(f.font().family(), QString("Tahoma"));
        QCOMPARE(f.font().pixelSize(), 11);

        QCOMPARE(f.grHan->title(), QString("Nhập câu chữ Hán"));
        QCOMPARE(f.grViet->title(), QString("Phiên âm sang câu chữ Việt"));
        QVERIFY(f.grHan->geometry().bottom() < f.grViet->geometry().top());
        QVERIFY(qAbs(f.grHan->height() - f.grViet->height()) <= 1);

        QCOMPARE(f.btnPhienAm->text(), QString("Phiên Âm"));
        QCOMPARE(f.btnPhienAm->size(), QSize(100, 25));
        QCOMPARE(f.btnPhienAm->font().family(), QString("Tahoma"));
        QCOMPARE(f.btnPhienAm->font().pixelSize(), 11);
        const QRect box = f.mmHan->geometry();
        const QRect button = f.btnPhienAm->geometry();
        QCOMPARE(button.top() - box.bottom() - 1, 4);
        QVERIFY(qAbs(button.center().x() - box.center().x()) <= 1);

        QCOMPARE(f.mmHan->maxLength(), 1024);
        QCOMPARE(f.mmHan->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(f.mmHan->font().family(), QString("Times New Roman"));
        QCOMPARE(f.mmHan->font().pixelSize(), 21);
        QVERIFY(!f.mmHan->isReadOnly());
        QVERIFY(f.mmViet->isReadOnly());
        QCOMPARE(f.mmViet->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(f.mmViet->font().family(), QString("Segoe UI"));
        QCOMPARE(f.mmViet->font().pixelSize(), 15);

        // Owned by the main window, it is still a window of its own.
        QWidget owner;
        QPointer<TfrmPhienAmHanViet> owned = new TfrmPhienAmHanViet(*dm_, &owner);
        QVERIFY(owned->isWindow());
        QCOMPARE(owned->parentWidget(), &owner);
    }

    void transliterate_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // what the procedure's answers make of it

        // What each row rests on, as the dictionary stands.
        const Lookup ren = checkWord("人"), hang = checkWord("行");
        QCOMPARE(ren.result, qint64(1));
        QVERIFY(!ren.reading.isEmpty() && !ren.reading.contains(u' '));
        QCOMPARE(hang.result, qint64(1));
        QVERIFY(hang.reading.contains(u' '));
        for (const char* absent : {"!", "A", "\r", "\n"})
            QVERIFY2(checkWord(absent).result != 1, absent);

        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one reading, trailing space") << "人" << ren.reading + " ";
        QTest::newRow("several readings in parentheses") << "行"
                                                         << "(" + hang.reading + ") ";
        QTest::newRow("unknown character copied between readings")
            << "人!行" << shown("人") + "!" + shown("行");
        QTest::newRow("lower-case letter copied as typed") << "人a" << shown("人") + "a";
        QTest::newRow("line break kept") << "人\n行" << shown("人") + "\r\n" + shown("行");
        QTest::newRow("Extension B, found") << "𠀧人" << shown("𠀧") + shown("人");
        QTest::newRow("Extension B, not found") << "𠀀人" << shown("𠀀") + shown("人");
    }

    void transliterate() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        TfrmPhienAmHanViet& f = openWindow();
        typeIntoHan(f, typed);
        QTRY_COMPARE(f.mmHan->toPlainText(), typed);

        // A second press starts again from an empty box.
        for (int press = 1; press <= 2; ++press) {
            pressPhienAm(f);
            QCOMPARE(f.mmViet->toPlainText(), asShown(expected));
            QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
            QVERIFY(f.mmViet->updatesEnabled());
        }
        QCOMPARE(f.mmHan->toPlainText(), typed);
        QCOMPARE(f.qryCheckWord->preparedCount(), typed.isEmpty() ? 0 : 1);
    }

    // Readings that hold for the true Hán Việt readings of the poem's
    // characters, whatever else the dictionary gives them: each character
    // makes one part followed by a space, holding its reading, in order.
    void poemLine() {
        TfrmPhienAmHanViet& f = openWindow();
        typeIntoHan(f, "床前明月光");
        QTRY_COMPARE(f.mmHan->toPlainText(), QString("床前明月光"));
        pressPhienAm(f);

        const QString out = f.mmViet->toPlainText();
        QStringList parts;
        for (qsizetype at = 0; at < out.size();) {
            const bool wrapped = out.at(at) == u'(';
            const qsizetype end = wrapped ? out.indexOf(u')', at) + 1 : out.indexOf(u' ', at);
            QVERIFY2(end > at && end < out.size() && out.at(end) == u' ', qPrintable(out));
            parts << out.mid(wrapped ? at + 1 : at, wrapped ? end - at - 2 : end - at);
            at = end + 1;
        }
        const QStringList readings{"sàng", "tiền", "minh", "nguyệt", "quang"};
        QCOMPARE(parts.size(), readings.size());
        for (int i = 0; i < readings.size(); ++i)
            QVERIFY2(parts[i].split(u' ').contains(readings[i]), qPrintable(out));
    }

    void inputLimit_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("typed"); // after the paste
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("expected"); // of a run afterwards

        QVERIFY(checkWord("\r").result != 1 && checkWord("\n").result != 1);
        const QString poem = "床前明月光";
        QString poemOut;
        for (const QChar c : poem)
            poemOut += shown(c);
        const QString ren = shown("人");

        QTest::newRow("100,000 characters pasted, then a key")
            << poem.repeated(20000) << "人" << poem.repeated(205).left(1024)
            << poemOut.repeated(204) + shown("床") + shown("前") + shown("明") + shown("月");
        QTest::newRow("typed past the limit")
            << QString("人").repeated(1020) << "明月光床前"
            << QString("人").repeated(1020) + "明月光床"
            << ren.repeated(1020) + shown("明") + shown("月") + shown("光") + shown("床");
        QTest::newRow("a line break counts as CR LF")
            << QString("人").repeated(1021) + "\r\n人人"
            << "" << QString("人").repeated(1021) + "\n人" << ren.repeated(1021) + "\r\n" + ren;
        QTest::newRow("a pair is not cut in half")
            << QString("人").repeated(1023) + "𠀧"
            << "光" << QString("人").repeated(1023) + "光" << ren.repeated(1023) + shown("光");
    }

    void inputLimit() {
        QFETCH(QString, pasted);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, expected);
        TfrmPhienAmHanViet& f = openWindow();
        QApplication::clipboard()->setText(pasted);
        typeIntoHan(f, QString());
        KeyCounter counter;
        f.mmHan->installEventFilter(&counter);
        QVERIFY(keys({QStringLiteral("ctrl+v")}));
        QTRY_COMPARE(counter.presses, 1);
        if (!typed.isEmpty()) {
            QVERIFY(typeAnyText(typed));
            QTRY_COMPARE(counter.presses, 1 + int(typed.toUcs4().size()));
        }
        QCOMPARE(f.mmHan->toPlainText(), box);
        QVERIFY(f.mmHan->textLength() <= 1024);

        pressPhienAm(f);
        QCOMPARE(f.mmViet->toPlainText(), asShown(expected));
    }

    // The window's statement is made to fail where the row says; the engine
    // refuses it with a division by zero.
    void databaseFailure_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("failWhen");  // a condition on the lookup
        QTest::addColumn<QString>("stoppedAt"); // empty: no message
        QTest::addColumn<QString>("kept");

        const QString everyLookup = "SP.RESULT >= 0";
        QTest::newRow("empty input looks nothing up") << "" << everyLookup << ""
                                                      << "";
        QTest::newRow("a character is looked up") << "人" << everyLookup << "人"
                                                  << "";
        QTest::newRow("stops at the failing character") << "明月光"
                                                        << ":A_WORD = '月'"
                                                        << "月" << shown("明");
    }

    void databaseFailure() {
        QFETCH(QString, typed);
        QFETCH(QString, failWhen);
        QFETCH(QString, stoppedAt);
        QFETCH(QString, kept);
        const QString failing =
            words::kCheckWordSQL +
            QStringLiteral("\nwhere 1 / (case when %1 then 0 else 1 end) = 1").arg(failWhen);
        TfrmPhienAmHanViet& f = openWindow();
        f.qryCheckWord->setSQL(failing);
        typeIntoHan(f, typed);
        QTRY_COMPARE(f.mmHan->toPlainText(), typed);

        MessageBoxSeen seen;
        QTimer watch;
        watchForMessageBox(watch, seen);
        pressPhienAm(f);
        watch.stop();

        QCOMPARE(seen.shown, !stoppedAt.isEmpty());
        QCOMPARE(f.mmViet->toPlainText(), kept);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QVERIFY(f.mmViet->updatesEnabled());
        if (stoppedAt.isEmpty())
            return;
        QVERIFY(seen.closedByKeyboard);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.parent, &f);
        QCOMPARE(seen.title, f.windowTitle());
        QVERIFY(seen.cursorRestored);
        QVERIFY(seen.repaintingOn);
        // It names the character the run stopped at and gives the engine's
        // reason, as the engine gives it for that character.
        QVERIFY2(seen.text.contains("«" + stoppedAt + "»"), qPrintable(seen.text));
        fb::FbQuery q(dm_->trDictionary());
        q.setSQL(failing);
        q.setParam("TYPE_DICT", 1);
        q.setParam("A_WORD", stoppedAt);
        QString reason;
        try {
            q.open();
        } catch (const fb::FbError& e) {
            reason = e.text();
        }
        QVERIFY(!reason.isEmpty());
        QVERIFY2(seen.text.contains(reason), qPrintable(seen.text));
    }

    // What reaches the database per lookup: the window's statement is made
    // to answer with the character it was given, as found.
    void lookedUpUnits_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("pasted"); // else typed
        QTest::addColumn<QString>("expected");
        QTest::newRow("a lower-case letter is looked up upper-cased") << "a" << false << "<A> ";
        QTest::newRow("one letter for one: ß stays") << "ß" << false << "<ß> ";
        QTest::newRow("CR and LF each") << "a\nb" << false << "<A> <\r> <\n> <B> ";
        QTest::newRow("a space, whose answer holds a space") << "a b" << false << "<A> (< >) <B> ";
        QTest::newRow("an Extension B character whole") << "𠀀" << false << "<𠀀> ";
        const QString half = "a" + QString(QChar(0xD840)) + "b";
        QTest::newRow("half a pair is copied, not sent")
            << half << true << "<A> " + QString(QChar(0xD840)) + "<B> ";
    }

    void lookedUpUnits() {
        QFETCH(QString, input);
        QFETCH(bool, pasted);
        QFETCH(QString, expected);
        TfrmPhienAmHanViet& f = openWindow();
        f.qryCheckWord->setSQL(QStringLiteral(
            "select 1 RESULT, '<' || cast(:A_WORD as varchar(2)) || '>' TRANSLATE_WORD\n"
            "from RDB$DATABASE\nwhere :TYPE_DICT = 1"));
        if (pasted) {
            QApplication::clipboard()->setText(input);
            typeIntoHan(f, QString());
            QVERIFY(keys({QStringLiteral("ctrl+v")}));
        } else {
            typeIntoHan(f, input);
        }
        QTRY_COMPARE(f.mmHan->toPlainText(), input);
        pressPhienAm(f);
        QCOMPARE(f.mmViet->toPlainText(), asShown(expected));
    }
};

ZENTAVO_TEST_MAIN(TestTransliteration)
#include "tst_transliteration.moc"

/*
 * Tests the options dialog end to end by driving it with real pointer and keyboard input. Each
 * test gets a fresh temporary store directory through an environment variable, and a new data
 * module whose in-memory look is set to known values. It then opens the dialog modally. Helpers
 * write the user's store file in the text form the store reads, read values back through
 * RegistryKey, and inspect what combo boxes and colour swatches show and draw. Tests cover the
 * layout, loading of good, missing, wrongly typed and out-of-range values, what OK, Cancel,
 * Default and the close box store and put into memory, and the error boxes, which WhenReady
 * watchers catch and dismiss. The last two tests go through the main window fixture so the shown
 * page and the next start can be checked.
 */
#include "HtmlViewDriver.h"
#include "MainWindowFixture.h"
#include "RealInput.h"
#include "WhenReady.h"
#include "ZentavoTestMain.h"
#include "app/OptionsDialog.h"
#include "data/DictionaryDM.h"
#include "platform/ProgramFolder.h"
#include "platform/controls/ColorComboBox.h"
#include "platform/registry/RegistryStore.h"
#include "settings/ColorAndFont.h"
#include "settings/GlobalSettings.h"
#include "settings/SettingsStore.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <xcb/xcb.h>

using namespace testing;
using platform::RegistryKey;
using platform::RegRoot;
using platform::RegType;
using platform::RegValue;

namespace {

// The background colour the Default button stores; checkShowsDefaults expects a box holding it to
// draw its swatch as systemColor(5).
constexpr quint32 kWindowColour = 0xFF000005;
// The Han text colour the Default button stores; its swatch is expected to draw as
// systemColor(13).
constexpr quint32 kHighlightColour = 0xFF00000D;
// Picking the last row of a swatch list with choose() selects this value, so several tests compare
// against it.
constexpr quint32 kLightGreen = 0x0090EE90; // the last colour of the X11 set
// Held in a qint64 so it cannot equal any 32-bit colour value; shownColour returns it for an empty
// colour box.
constexpr qint64 kNone = -1;                // a box with nothing chosen

// The one file every test writes before opening the dialog and reads back after it closes; init
// points the store at a new temporary directory first.
QString userFile() {
    return platform::registryFilePath(RegRoot::CurrentUser);
}

// Gives an empty array when the file cannot be opened, so a comparison against a missing file sees
// empty content instead of stopping the test.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The user's store holding the options key with these value lines.
void writeOptions(const QByteArray& valueLines) {
    // The parent folder is made first because each test starts with an empty temporary directory.
    QDir().mkpath(QFileInfo(userFile()).absolutePath());
    QFile f(userFile());
    // QVERIFY returns only from this helper; the failure is still recorded against the running
    // test.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The header and key line come first; valueLines is appended as given, so each of its lines
    // must already end in CRLF, as lines() produces.
    f.write("Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\Quorbel\\Zentavo\\Options]\r\n" +
            valueLines);
}

// Puts CRLF after every value, the last one included, matching the line endings the tests later
// search for in the file.
QByteArray lines(std::initializer_list<const char*> values) {
    QByteArray out;
    for (const char* v : values)
        out += QByteArray(v) + "\r\n";
    return out;
}

// Reads a value straight from the store rather than through the dialog. A RegistryError from
// opening the key or reading becomes nullopt, so a missing key looks the same as a missing value.
std::optional<RegValue> storedOption(const QString& name) {
    try {
        return RegistryKey::open(RegRoot::CurrentUser, settings::kOptionsKey, false).value(name);
    } catch (const platform::RegistryError&) {
        return std::nullopt;
    }
}

// A stored DWORD as a number, or -2 when missing or of another type.
qint64 storedDword(const QString& name) {
    // -2 is chosen so it differs from kNone and from any stored 32-bit value.
    const auto v = storedOption(name);
    return v && v->type == RegType::Dword ? qint64(v->number) : -2;
}

// An empty box gives kNone. A set value is widened to qint64, so 0xFF000005 stays positive and can
// be compared with the constants above.
qint64 shownColour(const platform::ColorComboBox* box) {
    const auto v = box->colorValue();
    return v ? qint64(*v) : kNone;
}

// The colour in the middle of a colour box's swatch, as drawn.
QColor swatchPixel(const platform::ColorComboBox* box) {
    // The swatch combo is grabbed as rendered, so the test checks what is drawn, not only the
    // stored data.
    const QImage image = box->swatches()->grab().toImage();
    return image.pixelColor(image.rect().center());
}

// What the close box does: the window manager asks the window to close.
bool askToClose(const QWidget* window) {
    // Uses its own X connection instead of the toolkit's, so the request goes through the X server
    // as a window manager's would; with no display it reports failure.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c))
        return false;
    // Interns an atom name; a failed reply gives XCB_ATOM_NONE, and the reply, allocated by xcb,
    // is freed here.
    const auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return a;
    };
    // A WM_PROTOCOLS client message in 32-bit format, whose first data word names
    // WM_DELETE_WINDOW: the form a window manager sends for the close box.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // Sent to the dialog's own window without propagation or an event mask, then flushed before
    // the connection is closed so the request is not lost.
    xcb_send_event(c, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    xcb_disconnect(c);
    QTest::qWait(30); // let the request arrive
    return true;
}

// Counts the presses of some keys anywhere in the program, so a test knows
// that a key it expects to do nothing did arrive.
class KeyCounter : public QObject {
public:
    // The filter is installed on the application, so presses to any widget are seen, including
    // those the dialog ignores.
    explicit KeyCounter(QList<int> keys)
        : keys_(std::move(keys)) {
        qApp->installEventFilter(this);
    }
    // Removing the filter here keeps one test's counter from seeing a later test's keys.
    ~KeyCounter() override { qApp->removeEventFilter(this); }
    int presses = 0;
    // Counts only events whose receiver is a widget, so a press that also passes through its
    // window object is not counted twice.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
            keys_.contains(static_cast<QKeyEvent*>(event)->key()))
            ++presses;
        // Never consumes the event, so the dialog still gets the key as it would without the
        // counter.
        return false;
    }

private:
    QList<int> keys_;
};

// Lowers the largest file the process may write, so the store's next
// growth fails as on a full disk; the limit and the signal come back after.
class FileSizeLimit {
public:
    // Saves the current limit and SIGXFSZ handler, then ignores SIGXFSZ. A write past the limit
    // then fails with an error instead of ending the test process.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered; the hard limit stays, so the destructor can raise the
        // soft limit back.
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        // ok() reports whether the lower limit took effect; the test checks it before relying on a
        // failed write.
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // Restores the limit before the handler, so no write past the old size can meet the default
    // handler.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
    bool ok_ = false;
};

// Finds the dialog by class among top-level widgets, for tests where the main window opens it and
// the test holds no pointer to it.
TfrmOptions* visibleOptionsDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TfrmOptions*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Gives a dialog the keyboard as a window manager would.
bool activate(QWidget* window) {
    // Waits for the window to be mapped first; activating a window that is not yet shown may do
    // nothing.
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    window->activateWindow(); // no window manager gives it the keyboard
    // Fails if the window never becomes active, so callers can stop before typing into the wrong
    // window.
    return QTest::qWaitForWindowActive(window);
}

// Opens a list with the real pointer and picks an entry with the keyboard:
// Home, then Down to the row (or End for the last one), then Return.
bool choose(QComboBox* box, int row) {
    // The click goes through real input, and the popup must appear before any key is sent.
    if (!clickAt(box, box->rect().center()))
        return false;
    if (!QTest::qWaitFor([box] { return box->view()->isVisible(); }))
        return false;
    QStringList presses;
    // Example: in a box of 3, row 2 is End, Return; row 1 is Home, Down, Return.
    if (row == box->count() - 1) {
        presses << QStringLiteral("End");
    } else {
        presses << QStringLiteral("Home");
        for (int i = 0; i < row; ++i)
            presses << QStringLiteral("Down");
    }
    presses << QStringLiteral("Return");
    // Succeeds only when the popup has closed and the box shows exactly the row asked for.
    return keys(presses) && QTest::qWaitFor([box] { return !box->view()->isVisible(); }) &&
           box->currentIndex() == row;
}

// Opens a list with the real pointer and types the start of an entry.
bool chooseByTyping(QComboBox* box, const QString& text) {
    // Opens the list as choose() does, then relies on the list's own type-ahead to move to the
    // entry.
    if (!clickAt(box, box->rect().center()))
        return false;
    if (!QTest::qWaitFor([box] { return box->view()->isVisible(); }))
        return false;
    // The chosen index is not checked here; callers compare currentText themselves.
    return typeText(text) && keys({QStringLiteral("Return")}) &&
           QTest::qWaitFor([box] { return !box->view()->isVisible(); });
}

bool showPage(TfrmOptions& d, int page) {
    // Clicks the tab itself and waits for the page to change, as a user switching pages would.
    QTabBar* tabs = d.pgOptions->tabBar();
    return clickAt(tabs, tabs->tabRect(page).center()) &&
           QTest::qWaitFor([&d, page] { return d.pgOptions->currentIndex() == page; });
}

// Watches for the message box that reports an error and closes it with the
// keyboard, noting what it said.
struct ErrorBoxSeen {
    // Set by a watcher while the message box is up and read after it closes; buttons is filled by
    // only one watcher.
    bool shown = false;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// The captions of a window's push buttons, access-key marks left out.
QStringList buttonCaptions(const QWidget* window) {
    QStringList captions;
    // Hidden buttons are skipped, and '&' is removed, so "Đồ&ng ý" compares as "Đồng ý".
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isVisible())
            captions << button->text().remove(u'&');
    return captions;
}

} // namespace

// Every member is rebuilt in init or openDialog and released in cleanup, so no state passes from
// one test to the next.
class TestOptionsDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> registry_;
    // Constructed in init over the test's temporary store; openDialog builds the dialog on it.
    std::unique_ptr<TfrmDictionaryDM> dm_;
    // Replaced by each openDialog call; cleanup destroys it before the data module.
    std::unique_ptr<TfrmOptions> dialog_;
    // Made with each dialog and read by closedWith and pressCloseBox.
    std::unique_ptr<QSignalSpy> finished_;

    // The look of the run before the dialog: what memory holds.
    void setMemory() {
        // These values differ from the defaults and from the stored rows the tests use, so
        // checkMemoryUntouched can tell whether anything was taken over.
        dm_->vOpenDict = 0;
        dm_->vBgColor = 0x00FFFFFF;
        dm_->vMauchuHan = 0x000000FF;
        dm_->vKichthuocHan = 5;
        dm_->vOptionsStored = true;
        FontName = QStringLiteral("Tahoma");
    }
    // Compares each value setMemory set except vOptionsStored.
    void checkMemoryUntouched() {
        QCOMPARE(dm_->vOpenDict, 0);
        QCOMPARE(dm_->vBgColor, 0x00FFFFFFu);
        QCOMPARE(dm_->vMauchuHan, 0x000000FFu);
        QCOMPARE(dm_->vKichthuocHan, 5);
        QCOMPARE(FontName, QStringLiteral("Tahoma"));
    }

    TfrmOptions& openDialog() {
        // The spy is attached before open() so even a quick close is recorded; open() returns at
        // once, so the test keeps driving the dialog.
        dialog_ = std::make_unique<TfrmOptions>(*dm_);
        finished_ = std::make_unique<QSignalSpy>(dialog_.get(), &QDialog::finished);
        dialog_->open();
        // Only warns, because the input helpers that follow fail anyway if the dialog has no
        // keyboard.
        if (!activate(dialog_.get()))
            qWarning("the dialog did not become active");
        return *dialog_;
    }

    // The code the dialog closed with, or -1 while it is open.
    int closedWith() {
        // Waits up to five seconds for finished; its first argument is the result code.
        if (finished_->isEmpty())
            finished_->wait(5000);
        return finished_->isEmpty() ? -1 : finished_->first().first().toInt();
    }

    // Clicks the middle of the button with the real pointer.
    bool press(QPushButton* button) { return clickAt(button, button->rect().center()); }

    // The close box of the open dialog. Without a window manager a request
    // sent as the dialog settles may be dropped; a user would click again.
    bool pressCloseBox() {
        // Up to three requests, each given two seconds to close the dialog.
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!askToClose(dialog_.get()))
                return false;
            if (QTest::qWaitFor([this] { return !finished_->isEmpty(); }, 2000))
                return true;
        }
        return false;
    }

    // What the dialog shows, compared with the stored defaults.
    void checkShowsDefaults(TfrmOptions& d) {
        // The default view is shown by its text, while the stored value is checked in
        // checkStoresDefaults.
        QCOMPARE(d.cbOpenDict->currentText(), QStringLiteral("Chữ ngẫu nhiên"));
        QCOMPARE(d.cbFontName->currentText(), QStringLiteral("Segoe UI"));
        QCOMPARE(shownColour(d.ccbBgColor), qint64(kWindowColour));
        QCOMPARE(shownColour(d.ccbMauchuHan), qint64(kHighlightColour));
        // Checks the drawn colour as well as the value, so a box that holds the right value but
        // draws the wrong one fails.
        QCOMPARE(swatchPixel(d.ccbBgColor), systemColor(5));
        QCOMPARE(swatchPixel(d.ccbMauchuHan), systemColor(13));
        QCOMPARE(d.cbKichthuocHan->currentText(), QStringLiteral("Trung bình"));
    }

    void checkStoresDefaults() {
        // Each default is checked through RegistryKey for type and value, then as exact file text;
        // for example, stored size 4 is the one shown as "Trung bình".
        QCOMPARE(storedDword("OpenDict"), 1);
        QCOMPARE(storedOption("FontName")->type, RegType::Sz);
        QCOMPARE(storedOption("FontName")->text, QStringLiteral("Segoe UI"));
        QCOMPARE(storedDword("BgColor"), qint64(kWindowColour));
        QCOMPARE(storedDword("MauchuHan"), qint64(kHighlightColour));
        QCOMPARE(storedDword("KichthuocHan"), 4);
        const QByteArray file = readAll(userFile());
        for (const char* line :
             {"\"OpenDict\"=dword:00000001\r\n", "\"FontName\"=\"Segoe UI\"\r\n",
              "\"BgColor\"=dword:ff000005\r\n", "\"MauchuHan\"=dword:ff00000d\r\n",
              "\"KichthuocHan\"=dword:00000004\r\n"})
            QVERIFY2(file.contains(line), line);
    }

private slots:
    void init() {
        // A new temporary directory per test keeps every test's store apart; the previous one is
        // deleted when it is replaced.
        registry_ = std::make_unique<QTemporaryDir>();
        QVERIFY(registry_->isValid());
        // Set before the data module is built so it reads and writes the temporary store.
        qputenv("ZENTAVO_REGISTRY_DIR", registry_->path().toUtf8());
        dm_ = std::make_unique<TfrmDictionaryDM>(builtProgramFolder());
        // Memory gets known values before any dialog reads or writes it.
        setMemory();
    }

    void cleanup() {
        // The dialog goes first because it was built on the data module, which is released last.
        dialog_.reset();
        finished_.reset();
        dm_.reset();
    }

    // Checks the dialog's frame, pages, captions, geometry and lists against the intended design.
    void looksAsDesigned() {
        TfrmOptions& d = openDialog();
        QCOMPARE(d.windowTitle(), QStringLiteral("Tùy chọn"));
        QVERIFY(d.isModal());
        QCOMPARE(d.size(), QSize(394, 372));
        QCOMPARE(d.minimumSize(), d.maximumSize()); // fixed border
        QCOMPARE(d.font().family(), QStringLiteral("Segoe UI"));
        QCOMPARE(d.font().pointSize(), 10);
        const QRect screen = d.screen()->availableGeometry();
        // Allows one pixel either way for rounding when centring an odd size.
        QVERIFY(qAbs(d.geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(d.geometry().center().y() - screen.center().y()) <= 1);

        QCOMPARE(d.pgOptions->count(), 2);
        QCOMPARE(d.pgOptions->tabText(0), QStringLiteral(" Định dạng "));
        QCOMPARE(d.pgOptions->tabText(1), QStringLiteral("  Hệ thống  "));
        QCOMPARE(d.pgOptions->currentWidget(), d.tsFormat);
        QCOMPARE(d.tsFormat->palette().color(QPalette::Window), QColor(242, 243, 244));
        // Checks both the palette and a drawn pixel, so the colour is set and actually painted.
        QCOMPARE(d.tsFormat->grab().toImage().pixelColor(2, 2), QColor(242, 243, 244));

        // Finds the caption as the label in the same parent whose buddy is the control.
        const auto captionOf = [](QWidget* control) {
            for (QLabel* label : control->parentWidget()->findChildren<QLabel*>())
                if (label->buddy() == control)
                    return label;
            return static_cast<QLabel*>(nullptr);
        };
        struct Row {
            QWidget* control;
            const char* caption;
            int width;
        };
        for (const Row& row :
             {Row{d.cbFontName, "Phông chữ", 166}, Row{d.ccbBgColor, "Màu nền văn bản", 166},
              Row{d.ccbMauchuHan, "Màu nội dung chữ Hán", 166},
              Row{d.cbKichthuocHan, "Kích thước chữ Hán", 166},
              Row{d.cbOpenDict, "Mở ứng dụng theo", 150},
              Row{d.cbStartWin, "Khởi động cùng Windows", -1}}) {
            QLabel* label = captionOf(row.control);
            QVERIFY(label);
            QCOMPARE(label->text(), QString::fromUtf8(row.caption));
            QVERIFY(label->alignment() & Qt::AlignRight);
            // A width of -1 skips the width check for the checkbox row.
            if (row.width > 0)
                QCOMPARE(row.control->width(), row.width);
        }
        // Margins of the first page: 16 pixels, 8 between rows.
        QCOMPARE(d.cbFontName->geometry().top(), 16);
        // QRect::right is inclusive, hence the extra 1: a page 380 wide with a right edge of 363
        // leaves 380 - 363 - 1 = 16.
        QCOMPARE(d.tsFormat->width() - d.cbFontName->geometry().right() - 1, 16);
        const QList<QWidget*> rows = {d.cbFontName, d.ccbBgColor, d.ccbMauchuHan, d.cbKichthuocHan};
        for (qsizetype i = 1; i < rows.size(); ++i) {
            // The gap between rows uses the same inclusive-edge arithmetic as the margin above.
            QCOMPARE(rows[i]->geometry().top() - rows[i - 1]->geometry().bottom() - 1, 8);
            QCOMPARE(rows[i]->height(), d.cbFontName->height());
        }
        QVERIFY(captionOf(d.cbFontName)->geometry().left() >= 16);

        QCOMPARE(d.cbKichthuocHan->count(), 3);
        QCOMPARE(d.cbKichthuocHan->itemText(2), QStringLiteral("Lớn hơn"));
        QCOMPARE(d.cbOpenDict->count(), 4);
        QCOMPARE(d.cbOpenDict->itemText(3), QStringLiteral("Số nét"));
        QVERIFY(!d.cbFontName->isEditable());
        // One entry for each family installedFonts returns.
        QCOMPARE(d.cbFontName->count(), TfrmOptions::installedFonts().size());
        // One entry a family, whatever foundries make it.
        QStringList seen;
        for (int i = 0; i < d.cbFontName->count(); ++i) {
            const QString family = d.cbFontName->itemText(i);
            QVERIFY2(!family.endsWith(u']'), qPrintable(family));
            QVERIFY2(!seen.contains(family, Qt::CaseInsensitive), qPrintable(family));
            seen << family;
        }
        // QFontDatabase can list a family as "Name [Foundry]"; the part before " [" must still
        // appear once in the box.
        for (const QString& raw : QFontDatabase::families())
            QVERIFY2(seen.contains(raw.section(QStringLiteral(" ["), 0, 0), Qt::CaseInsensitive),
                     qPrintable(raw));
        QVERIFY(d.cbFontName->findText(QStringLiteral("Segoe UI")) >= 0);
        QVERIFY(d.cbFontName->findText(QStringLiteral("Noto Sans")) >= 0);
        // The long lists drop below their box, 16 rows at most.
        for (QComboBox* list : {d.cbFontName, d.ccbBgColor->swatches()}) {
            QVERIFY(clickAt(list, list->rect().center()));
            QTRY_VERIFY(list->view()->isVisible());
            const QWidget* popup = list->view()->window();
            QVERIFY(popup->geometry().top() >= list->mapToGlobal(list->rect().bottomLeft()).y());
            const int row = list->view()->sizeHintForRow(0);
            // Sixteen rows plus two rows of slack for frame and margins at most; at least eight
            // rows, so the list is not cut short.
            QVERIFY(popup->height() <= 16 * row + 2 * row);
            QVERIFY(popup->height() >= 8 * row);
            // Escape must close only the list; the dialog stays visible.
            QVERIFY(keys({QStringLiteral("Escape")})); // closes the list, not the dialog
            QTRY_VERIFY(!list->view()->isVisible());
            QVERIFY(d.isVisible());
        }

        // The colour boxes: the X11 set in its order, no names shown.
        const auto& x11 = platform::ColorComboBox::x11Colors();
        // Both colour boxes share this design; only the background box's swatch list is walked.
        QComboBox* swatches = d.ccbBgColor->swatches();
        QCOMPARE(swatches->count(), int(x11.size()));
        QCOMPARE(QString::fromLatin1(x11.front().name), QStringLiteral("snow"));
        QCOMPARE(QString::fromLatin1(x11.back().name), QStringLiteral("LightGreen"));
        for (int i = 0; i < swatches->count(); ++i) {
            // Each swatch holds its colour as item data and shows no text.
            QCOMPARE(swatches->itemData(i).toUInt(), x11[i].value);
            QVERIFY(swatches->itemText(i).isEmpty());
        }
        QVERIFY(d.ccbBgColor->otherColorButton()->isVisible());

        QCOMPARE(d.btnDefault->text(), QStringLiteral("&Mặc định"));
        QCOMPARE(d.btnOK->text(), QStringLiteral("Đồ&ng ý"));
        QCOMPARE(d.btnCancel->text(), QStringLiteral("&Bỏ qua"));
        for (QPushButton* b : {d.btnDefault, d.btnOK, d.btnCancel}) {
            QCOMPARE(b->size(), QSize(85, 25));
            // No button is default or auto-default, so Return triggers none of them.
            QVERIFY(!b->isDefault() && !b->autoDefault());
        }
        QVERIFY(d.btnDefault->x() < d.btnOK->x() && d.btnOK->x() < d.btnCancel->x());

        // The start-with-the-system row stays hidden on its page.
        QVERIFY(showPage(d, 1));
        // The system page shows the view list but keeps the start-with-the-system row hidden.
        QVERIFY(d.cbOpenDict->isVisible());
        QVERIFY(!d.cbStartWin->isVisible());
        QVERIFY(!d.lbStartWin->isVisible());
    }

    // What the dialog shows for what is stored, and what OK then stores.
    void loadsAndStores_data() {
        // Each row gives the stored lines, what the dialog should show for them, and the lines
        // expected in the file after OK.
        QTest::addColumn<QByteArray>("stored"); // "<none>": no options key
        QTest::addColumn<int>("openDict");      // list positions, -1 none
        QTest::addColumn<QString>("font");
        QTest::addColumn<qint64>("bgColor"); // colour values, kNone for none
        QTest::addColumn<qint64>("hanColor");
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("afterOK"); // lines the store holds after OK

        const char* open = "\"OpenDict\"=dword:00000002";
        const char* font = "\"FontName\"=\"Tahoma\"";
        const char* bg = "\"BgColor\"=dword:00ffffff";
        const char* han = "\"MauchuHan\"=dword:000000ff";
        const char* size = "\"KichthuocHan\"=dword:00000005";
        // Used in the first row to show that values stored as the dialog would store them come
        // back unchanged after OK.
        const QByteArray same = lines({open, font, bg, han, size});

        QTest::newRow("all stored")
            << same << 2 << "Tahoma" << qint64(0x00FFFFFF) << qint64(0x000000FF) << 1 << same;
        // Nothing stored: every box is empty. OK then stores OpenDict -1 (dword ffffffff), the
        // default font and colours, and size 3, which is index -1 plus 4.
        QTest::newRow("no options key")
            << QByteArray("<none>") << -1 << "" << kNone << kNone << -1
            << lines({"\"OpenDict\"=dword:ffffffff", "\"FontName\"=\"Segoe UI\"",
                      "\"BgColor\"=dword:ff000005", "\"MauchuHan\"=dword:ff00000d",
                      "\"KichthuocHan\"=dword:00000003"});
        // Loading stops at the missing BgColor, so MauchuHan and the size are not shown although
        // stored; the view and font before it are.
        QTest::newRow("BgColor missing: the rest stays empty")
            << lines({open, font, han, size}) << 2 << "Tahoma" << kNone << kNone << -1
            << lines({open, font, "\"BgColor\"=dword:ff000005", "\"MauchuHan\"=dword:ff00000d",
                      "\"KichthuocHan\"=dword:00000003"});
        // Stored 9 matches no list entry, so no size is shown; OK then stores index -1 plus 4,
        // which is 3.
        QTest::newRow("KichthuocHan 9 shows no size; OK stores 3")
            << lines({open, font, bg, han, "\"KichthuocHan\"=dword:00000009"}) << 2 << "Tahoma"
            << qint64(0x00FFFFFF) << qint64(0x000000FF) << -1
            << lines({open, font, bg, han, "\"KichthuocHan\"=dword:00000003"});
        // A font that is not installed is not shown; OK stores the default face, and the other
        // values stay as stored.
        QTest::newRow("a font that is not installed: none; OK stores the default face")
            << lines({open, "\"FontName\"=\"Wingdings Nowhere\"", bg, han, size}) << 2 << ""
            << qint64(0x00FFFFFF) << qint64(0x000000FF) << 1
            << lines({open, "\"FontName\"=\"Segoe UI\"", bg, han, size});
        QTest::newRow("FontName missing: no font chosen")
            << lines({open, bg, han, size}) << 2 << "" << qint64(0x00FFFFFF) << qint64(0x000000FF)
            << 1 << lines({open, "\"FontName\"=\"Segoe UI\"", bg, han, size});
        // Values that look like system colours are shown and stored back unchanged, even when the
        // system has no such colour.
        QTest::newRow("a system colour the system lacks: kept bit for bit")
            << lines(
                   {open, font, "\"BgColor\"=dword:ff0000ff", "\"MauchuHan\"=dword:80000063", size})
            << 2 << "Tahoma" << qint64(0xFF0000FF) << qint64(0x80000063) << 1
            << lines({open, font, "\"BgColor\"=dword:ff0000ff", "\"MauchuHan\"=dword:80000063",
                      size});
        // A colour value outside the swatch set still shows and comes back bit for bit.
        QTest::newRow("a colour outside the set, its top byte set")
            << lines({open, font, "\"BgColor\"=dword:2a123456", han, size}) << 2 << "Tahoma"
            << qint64(0x2A123456) << qint64(0x000000FF) << 1
            << lines({open, font, "\"BgColor\"=dword:2a123456", han, size});
        // A text value where a number is expected leaves every box empty, so OK stores the same
        // values as with no key at all.
        QTest::newRow("OpenDict stored as text: nothing shown")
            << lines({"\"OpenDict\"=\"2\"", font, bg, han, size}) << -1 << "" << kNone << kNone
            << -1
            << lines({"\"OpenDict\"=dword:ffffffff", "\"FontName\"=\"Segoe UI\"",
                      "\"BgColor\"=dword:ff000005", "\"MauchuHan\"=dword:ff00000d",
                      "\"KichthuocHan\"=dword:00000003"});
        // OpenDict 7 matches no entry, so no view is shown, but loading goes on: the font, colours
        // and size that follow still show.
        QTest::newRow("OpenDict out of range: no view chosen")
            << lines({"\"OpenDict\"=dword:00000007", font, bg, han, size}) << -1 << "Tahoma"
            << qint64(0x00FFFFFF) << qint64(0x000000FF) << 1
            << lines({"\"OpenDict\"=dword:ffffffff", font, bg, han, size});
        // A binary MauchuHan stops loading there: BgColor shows, the Han colour and the size do
        // not.
        QTest::newRow("MauchuHan as bytes: stops there")
            << lines({open, font, bg, "\"MauchuHan\"=hex:ff,00,00,00", size}) << 2 << "Tahoma"
            << qint64(0x00FFFFFF) << kNone << -1
            << lines({open, font, bg, "\"MauchuHan\"=dword:ff00000d",
                      "\"KichthuocHan\"=dword:00000003"});
    }

    void loadsAndStores() {
        QFETCH(QByteArray, stored);
        QFETCH(int, openDict);
        QFETCH(QString, font);
        QFETCH(qint64, bgColor);
        QFETCH(qint64, hanColor);
        QFETCH(int, size);
        QFETCH(QByteArray, afterOK);
        if (stored != "<none>")
            writeOptions(stored);

        TfrmOptions& d = openDialog();
        QCOMPARE(d.cbOpenDict->currentIndex(), openDict);
        QCOMPARE(d.cbFontName->currentText(), font);
        // No font text must go together with no selected entry, not a selected empty entry.
        QCOMPARE(d.cbFontName->currentIndex() >= 0, !font.isEmpty());
        QCOMPARE(shownColour(d.ccbBgColor), bgColor);
        QCOMPARE(shownColour(d.ccbMauchuHan), hanColor);
        if (bgColor != kNone)
            QCOMPARE(swatchPixel(d.ccbBgColor), platform::ColorComboBox::resolve(quint32(bgColor)));
        QCOMPARE(d.cbKichthuocHan->currentIndex(), size);
        // Loading any of these rows must raise no message box over the dialog.
        QVERIFY(QApplication::activeModalWidget() == &d); // no message over it

        QVERIFY(press(d.btnOK));
        QCOMPARE(closedWith(), int(TfrmOptions::mrOk));
        const QByteArray file = readAll(userFile());
        // Splitting on '\n' leaves the '\r' on each line, so adding '\n' back searches for the
        // whole CRLF line.
        for (const QByteArray& line : afterOK.split('\n'))
            if (!line.isEmpty())
                QVERIFY2(file.contains(line + '\n'), line.constData());
        QCOMPARE(storedOption("FontName")->type, RegType::Sz);
        // Memory follows what OK saved.
        QCOMPARE(dm_->vOpenDict, openDict);
        // Memory holds the list index plus 4: index 1 gives 5, and an empty box, index -1, gives
        // 3.
        QCOMPARE(dm_->vKichthuocHan, size + 4);
        // An empty background box leaves memory at the default colour that OK stored.
        QCOMPARE(qint64(dm_->vBgColor), bgColor == kNone ? qint64(kWindowColour) : bgColor);
        QCOMPARE(FontName, font.isEmpty() ? QStringLiteral("Segoe UI") : font);
    }

    // Default must write the defaults at once and show them, while a following Cancel keeps them
    // written but leaves memory as it was.
    void defaultsThenCancel() {
        writeOptions(lines({"\"OpenDict\"=dword:00000002", "\"FontName\"=\"Tahoma\"",
                            "\"BgColor\"=dword:00ffffff", "\"MauchuHan\"=dword:000000ff",
                            "\"KichthuocHan\"=dword:00000006"}));
        TfrmOptions& d = openDialog();
        QCOMPARE(d.cbKichthuocHan->currentText(), QStringLiteral("Lớn hơn"));
        QVERIFY(press(d.btnDefault));
        // QTRY_ waits because the store may still be written after the click returns.
        QTRY_COMPARE(storedDword("KichthuocHan"), 4);
        checkStoresDefaults();
        checkShowsDefaults(d);
        QVERIFY(d.isVisible());       // it stays open
        QVERIFY(press(d.btnDefault)); // any number of times
        checkStoresDefaults();
        const QByteArray afterDefaults = readAll(userFile());

        QVERIFY(keys({QStringLiteral("alt+b")})); // "&Bỏ qua"
        QCOMPARE(closedWith(), int(TfrmOptions::mrCancel));
        // Cancel after Default rewrites nothing, so the file is byte for byte the same as just
        // after Default.
        QCOMPARE(readAll(userFile()), afterDefaults);
        checkMemoryUntouched(); // the current pages keep their look

        // Opened again: the defaults.
        checkShowsDefaults(openDialog());
        // Closes through the close box as a user would; it must count as a cancel.
        QVERIFY(pressCloseBox());
        QCOMPARE(closedWith(), int(TfrmOptions::mrCancel));

        // The next start reads them.
        TfrmDictionaryDM next(builtProgramFolder());
        next.ReadSystemOptions();
        QCOMPARE(next.vOpenDict, 1);
        QCOMPARE(next.vBgColor, kWindowColour);
        QCOMPARE(next.vMauchuHan, kHighlightColour);
        QCOMPARE(next.vKichthuocHan, 4);
        // The font read at start-up replaces the "Tahoma" that setMemory put in memory.
        QCOMPARE(FontName, QStringLiteral("Segoe UI"));
    }

    void defaultsCreateTheKey() {
        TfrmOptions& d = openDialog();
        // With no store file the view list shows nothing.
        QCOMPARE(d.cbOpenDict->currentIndex(), -1);
        QVERIFY(!QFile::exists(userFile()));
        QVERIFY(press(d.btnDefault));
        // Default must create the file and key when neither exists.
        QTRY_VERIFY(QFile::exists(userFile()));
        checkStoresDefaults();
        checkShowsDefaults(d);
    }

    void cancelAndCloseBoxStoreNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Bỏ qua with the pointer") << "button";
        QTest::newRow("the close box") << "close box";
    }

    // Whether the dialog is left with the Cancel button or the close box, nothing is written and
    // memory keeps its values.
    void cancelAndCloseBoxStoreNothing() {
        QFETCH(QString, how);
        const QByteArray stored = lines(
            {"\"OpenDict\"=dword:00000002", "\"FontName\"=\"Tahoma\"", "\"BgColor\"=dword:00ffffff",
             "\"MauchuHan\"=dword:000000ff", "\"KichthuocHan\"=dword:00000005"});
        writeOptions(stored);
        const QByteArray before = readAll(userFile());
        TfrmOptions& d = openDialog();
        // The size and Han colour are changed first, so there is something that could be lost or
        // wrongly saved.
        QVERIFY(choose(d.cbKichthuocHan, 2));
        QVERIFY(choose(d.ccbMauchuHan->swatches(), d.ccbMauchuHan->swatches()->count() - 1));
        QCOMPARE(shownColour(d.ccbMauchuHan), qint64(kLightGreen));
        if (how == "button")
            QVERIFY(press(d.btnCancel));
        else
            QVERIFY(pressCloseBox());
        QCOMPARE(closedWith(), int(TfrmOptions::mrCancel));
        // Compared byte for byte with the file before the dialog opened.
        QCOMPARE(readAll(userFile()), before);
        checkMemoryUntouched();
    }

    void largerStoresSix() {
        TfrmOptions& d = openDialog();
        // Index 2 of the size list is stored as 2 + 4 = 6.
        QVERIFY(choose(d.cbKichthuocHan, 2));
        QCOMPARE(d.cbKichthuocHan->currentText(), QStringLiteral("Lớn hơn"));
        QVERIFY(chooseByTyping(d.cbFontName, QStringLiteral("Tahoma")));
        QCOMPARE(d.cbFontName->currentText(), QStringLiteral("Tahoma"));
        QVERIFY(press(d.btnOK));
        QCOMPARE(closedWith(), int(TfrmOptions::mrOk));
        QCOMPARE(storedDword("KichthuocHan"), 6);
        QVERIFY(readAll(userFile()).contains("\"KichthuocHan\"=dword:00000006\r\n"));
        QCOMPARE(dm_->vKichthuocHan, 6);
        QCOMPARE(storedOption("FontName")->text, QStringLiteral("Tahoma"));
        QCOMPARE(FontName, QStringLiteral("Tahoma"));
    }

    void strokeCountViewIsStoredForTheNextStart() {
        TfrmOptions& d = openDialog();
        QVERIFY(showPage(d, 1));
        // Row 3 of the view list is the stroke-count view, stored as 3.
        QVERIFY(choose(d.cbOpenDict, 3));
        QCOMPARE(d.cbOpenDict->currentText(), QStringLiteral("Số nét"));
        QVERIFY(press(d.btnOK));
        QCOMPARE(closedWith(), int(TfrmOptions::mrOk));
        QCOMPARE(storedDword("OpenDict"), 3);
        QCOMPARE(dm_->vOpenDict, 3);
        // A fresh data module must read the same view back, as the next start would.
        TfrmDictionaryDM next(builtProgramFolder());
        next.ReadSystemOptions();
        QCOMPARE(next.vOpenDict, 3);
    }

    void anyColourFromTheColourDialog() {
        TfrmOptions& d = openDialog();
        QString title;
        QStringList captions; // what the dialog says, in Vietnamese as the rest
        // The first function spots the colour dialog once it is the active modal widget; the
        // second works it while the click that opened it is still waiting; the test then waits on
        // done.
        WhenReady pick(
            [] {
                return qobject_cast<QColorDialog*>(QApplication::activeModalWidget()) != nullptr;
            },
            [&title, &captions] {
                auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
                // Rejects the colour dialog if any step below fails, so the test is never stuck in
                // its modal loop.
                auto giveUp = qScopeGuard([dialog] {
                    if (dialog->isVisible())
                        dialog->reject(); // never leave the test waiting on it
                });
                title = dialog->windowTitle();
                captions = buttonCaptions(dialog);
                for (const QLabel* label : dialog->findChildren<QLabel*>())
                    if (label->isVisible() && !label->text().isEmpty())
                        captions << label->text().remove(u'&');
                // The HTML field is found as the line edit whose text starts with '#'.
                QLineEdit* html = nullptr; // the field that takes "#RRGGBB"
                for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
                    if (field->text().startsWith(u'#'))
                        html = field;
                // ctrl+a selects the old text, so typing replaces it before Return accepts.
                if (activate(dialog) && html && clickAt(html, html->rect().center()) &&
                    keys({QStringLiteral("ctrl+a")}) && typeText(QStringLiteral("#123456")))
                    keys({QStringLiteral("Return")});
            });
        QToolButton* other = d.ccbMauchuHan->otherColorButton();
        QVERIFY(clickAt(other, other->rect().center()));
        QTRY_VERIFY(pick.done);
        QCOMPARE(title, QStringLiteral("Chọn màu"));
        for (const char* caption : {"Các màu cơ bản", "Màu riêng", "Thêm vào màu riêng",
                                    "Lấy màu trên màn hình", "Sắc màu:", "Độ bão hòa:", "Độ sáng:",
                                    "Màu đỏ:", "Màu lục:", "Màu lam:", "HTML:", "Đồng ý", "Bỏ qua"})
            QVERIFY2(captions.contains(QString::fromUtf8(caption)), caption);
        // "#123456" is stored as 0x00563412: red 0x12 in the low byte, green next, blue 0x56 in
        // the third.
        QCOMPARE(shownColour(d.ccbMauchuHan), qint64(0x00563412));
        QCOMPARE(d.ccbMauchuHan->swatches()->currentIndex(), 0); // a swatch of its own, on top
        QCOMPARE(swatchPixel(d.ccbMauchuHan), QColor(0x12, 0x34, 0x56));
        QVERIFY(press(d.btnOK));
        QCOMPARE(closedWith(), int(TfrmOptions::mrOk));
        QVERIFY(readAll(userFile()).contains("\"MauchuHan\"=dword:00563412\r\n"));
        QCOMPARE(dm_->vMauchuHan, 0x00563412u);
    }

    void enterAndEscapePressNothing() {
        TfrmOptions& d = openDialog();
        // Counts Return, Enter and Escape so each round can prove its keys arrived and still did
        // nothing.
        KeyCounter counter({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape});
        // Each of these widgets gets focus in turn, since a key may act differently depending on
        // where focus is.
        for (QWidget* focus :
             {static_cast<QWidget*>(d.btnOK), static_cast<QWidget*>(d.btnCancel),
              static_cast<QWidget*>(d.btnDefault), static_cast<QWidget*>(d.cbKichthuocHan)}) {
            focus->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(focus->hasFocus());
            const int before = counter.presses;
            QVERIFY(keys(
                {QStringLiteral("Return"), QStringLiteral("KP_Enter"), QStringLiteral("Escape")}));
            // At least three more presses must have been seen; otherwise an open dialog would
            // prove nothing.
            QTRY_VERIFY(counter.presses >= before + 3); // they did arrive
            QVERIFY(d.isVisible());
            QVERIFY(finished_->isEmpty());
        }
        QVERIFY(!QFile::exists(userFile())); // nothing stored, not even the defaults
    }

    void aFailedSaveIsShownAndTheDialogStillCloses() {
        writeOptions(lines({"\"OpenDict\"=dword:00000002", "\"FontName\"=\"Arial\"",
                            "\"BgColor\"=dword:00ffffff", "\"MauchuHan\"=dword:000000ff",
                            "\"KichthuocHan\"=dword:00000005"}));
        // In the store's own form, so that only a growth changes its size.
        RegistryKey::open(RegRoot::CurrentUser, settings::kOptionsKey, false)
            .writeInteger(settings::kOpenDict, 2);
        // Before the dialog opens, the view is rewritten through RegistryKey so the file is in the
        // store's own form.
        TfrmOptions& d = openDialog();
        QVERIFY(showPage(d, 1));
        // On the system page, the view changes to a value of the same width.
        QVERIFY(choose(d.cbOpenDict, 3)); // the same size: written
        QVERIFY(showPage(d, 0));
        // Back on the format page, the new font name is longer than "Arial".
        QVERIFY(chooseByTyping(d.cbFontName, "Tahoma")); // one byte more: fails
        QCOMPARE(d.cbFontName->currentText(), QStringLiteral("Tahoma"));
        QVERIFY(choose(d.cbKichthuocHan, 2));

        ErrorBoxSeen seen;
        WhenReady watch(
            [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
            [&seen] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                seen.shown = true;
                seen.text = box->text();
                seen.icon = box->icon();
                if (!activate(box) || !keys({QStringLiteral("Escape")}))
                    box->reject();
            });
        {
            // The limit is the file's current size, so a rewrite of the same size still succeeds
            // and any growth fails.
            FileSizeLimit limit(rlim_t(QFileInfo(userFile()).size()));
            QVERIFY(limit.ok());
            // OK is pressed inside the scope, and the message box is handled there too; the limit
            // and SIGXFSZ come back before the checks below.
            QVERIFY(press(d.btnOK));
            QTRY_VERIFY(watch.done);
        }
        // A failed save still closes the dialog with mrOk after the error box.
        QCOMPARE(closedWith(), int(TfrmOptions::mrOk));
        QVERIFY(seen.shown);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        // In the interface's language: the file, why, what to do.
        QVERIFY2(seen.text.startsWith("Không ghi được tệp thiết lập \"" + userFile() + "\"") &&
                     seen.text.contains("Hãy giải phóng chỗ trống"),
                 qPrintable(seen.text));
        // What was written before the failure stays; the rest is as it was.
        QCOMPARE(storedDword("OpenDict"), 3);
        // The font write failed, so the file keeps "Arial"; the size, in a later write, stays at
        // 5.
        QCOMPARE(storedOption("FontName")->text, QStringLiteral("Arial"));
        QCOMPARE(storedDword("KichthuocHan"), 5);
        // Memory is left as it was after the failed save.
        checkMemoryUntouched();
    }

    // Han text that would vanish into the page is refused, whatever the
    // colours are named by.
    void hanColourOfTheBackgroundIsRefused_data() {
        QTest::addColumn<QByteArray>("bgColor");
        QTest::addColumn<QByteArray>("hanColor");
        // The default window colour resolved to the RGB it draws as.
        const QColor window = platform::ColorComboBox::resolve(kWindowColour);
        // Builds a stored value from that RGB with blue in bits 16-23, green in 8-15 and red in
        // 0-7; an RGB of (240,240,240) would give "dword:00f0f0f0".
        const QByteArray windowAsRgb =
            "dword:00" +
            QByteArray::number(window.blue() << 16 | window.green() << 8 | window.red(), 16)
                .rightJustified(6, '0');
        // Equal plain values, equal default window colours, and one of each that draw the same:
        // all three must be refused.
        QTest::newRow("both white") << QByteArray("dword:00ffffff") << QByteArray("dword:00ffffff");
        QTest::newRow("both the window colour")
            << QByteArray("dword:ff000005") << QByteArray("dword:ff000005");
        QTest::newRow("the window colour and its own RGB")
            << QByteArray("dword:ff000005") << windowAsRgb;
    }

    // OK with a Han colour matching the background shows a warning and keeps the dialog open, and
    // nothing is written or taken into memory.
    void hanColourOfTheBackgroundIsRefused() {
        QFETCH(QByteArray, bgColor);
        QFETCH(QByteArray, hanColor);
        writeOptions(lines({"\"OpenDict\"=dword:00000002", "\"FontName\"=\"Tahoma\"",
                            "\"BgColor\"=" + bgColor, "\"MauchuHan\"=" + hanColor,
                            "\"KichthuocHan\"=dword:00000005"}));
        const QByteArray before = readAll(userFile());
        TfrmOptions& d = openDialog();

        ErrorBoxSeen seen;
        WhenReady watch(
            [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
            [&seen] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                seen.shown = true;
                seen.text = box->text();
                seen.icon = box->icon();
                seen.buttons = buttonCaptions(box);
                // The warning is closed with Return on its only button; accept() is the fallback
                // if keys cannot reach it.
                if (!activate(box) || !keys({QStringLiteral("Return")}))
                    box->accept();
            });
        QVERIFY(press(d.btnOK));
        QTRY_VERIFY(watch.done);
        QVERIFY(seen.shown);
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(seen.buttons, QStringList{QStringLiteral("Đồng ý")});
        QVERIFY2(
            seen.text.startsWith(QStringLiteral("Màu nội dung chữ Hán đang trùng với màu nền")),
            qPrintable(seen.text));
        // The dialog stays open for another colour; nothing is written or taken.
        QTRY_COMPARE(QApplication::activeModalWidget(), &d);
        QVERIFY(d.isVisible());
        QVERIFY(finished_->isEmpty());
        QCOMPARE(readAll(userFile()), before);
        checkMemoryUntouched();

        // Another Han colour, and OK goes through.
        QVERIFY(choose(d.ccbMauchuHan->swatches(), d.ccbMauchuHan->swatches()->count() - 1));
        QVERIFY(press(d.btnOK));
        QCOMPARE(closedWith(), int(TfrmOptions::mrOk));
        QCOMPARE(storedDword("MauchuHan"), qint64(kLightGreen));
    }

    void startWithTheSystem_data() {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("stored"); // "<none>": nothing written
        // The program path in double quotes, as the run entry is expected to hold it.
        const QString quoted = u'"' + programFilePath() + u'"';
        QTest::newRow("ticked") << true << true << quoted;
        QTest::newRow("not ticked") << false << true << "";
        // Ticked, but the machine's store cannot be written: the change must fail with no message
        // shown.
        QTest::newRow("ticked, the machine's store cannot be written") << true << false << "<none>";
    }

    void startWithTheSystem() {
        QFETCH(bool, ticked);
        QFETCH(bool, writable);
        QFETCH(QString, stored);
        const QString machine = platform::registryFilePath(RegRoot::LocalMachine);
        // A folder where the machine's file belongs makes every write to that store fail.
        if (!writable) // a folder where the machine's file should be: no write succeeds
            QVERIFY(QDir().mkpath(machine));
        // Set before opening so the hidden checkbox starts ticked or not.
        dm_->vStartWin = ticked;
        TfrmOptions& d = openDialog();
        QCOMPARE(d.cbStartWin->isChecked(), ticked);
        // The row is never shown, so its focus changes come only this way.
        d.cbStartWinFocusChanged();
        // Even when writing fails, no message box is raised over the dialog.
        QCOMPARE(QApplication::activeModalWidget(), &d); // no message
        QCOMPARE(dm_->vStartWin, ticked);
        if (stored == "<none>") {
            // The folder is still there, so nothing was written in its place.
            QVERIFY(QFileInfo(machine).isDir());
        } else {
            const auto run = RegistryKey::open(RegRoot::LocalMachine, settings::kRunKey, false);
            QCOMPARE(run.valueType("Zentavo"), RegType::Sz);
            QCOMPARE(run.readString("Zentavo"), stored);
        }
        // Changing the startup setting must not write the user's options file.
        QVERIFY(!QFile::exists(userFile())); // the user's options are left alone
        QVERIFY(press(d.btnCancel));
        QCOMPARE(closedWith(), int(TfrmOptions::mrCancel));
    }

    // Through the main window: "Hệ thống" → "Tùy chọn", a new Han colour and
    // size, OK, and the page shown carries them at once.
    void theMainWindowShowsTheNewLookAtOnce() {
        // The fixture starts the main window over the same temporary store.
        MainWindowFixture app;
        QVERIFY(app.open());
        // Closes the application however the test ends, including a failed check.
        auto closeApp = qScopeGuard([&app] { app.close(); });
        QVERIFY(app.look(QString::fromUtf8("水")));
        TfrmMain& f = *app.form;
        // Before the change the page uses the default Han colour at font size 4, and no light
        // green.
        const QByteArray before = f.contentPane->ebContentWord->pageBytes();
        QVERIFY(before.contains("<font color=\"" + ColorToHTML(kHighlightColour).toUtf8() +
                                "\"><font size=\"4\">"));
        QVERIFY(!before.contains("#90EE90"));
        QVERIFY(f.acOptions->isEnabled());

        qint64 chosen = kNone;
        bool opened = false;
        // Once the System menu is open, clicks the Options entry at its drawn position.
        WhenReady menu(
            [&f] { return f.pmSystem->isVisible(); },
            [&f] { clickAt(f.pmSystem, f.pmSystem->actionGeometry(f.acOptions).center()); });
        // Works the dialog while the click that opened it is still waiting in the dialog's modal
        // loop.
        WhenReady dialog([] { return visibleOptionsDialog() != nullptr; },
                         [&] {
                             TfrmOptions* d = visibleOptionsDialog();
                             auto giveUp = qScopeGuard([d] {
                                 if (d->isVisible())
                                     d->reject(); // never leave the test waiting on it
                             });
                             // Counts as opened only when activated and parented to the main form.
                             opened = activate(d) && d->parentWidget() == &f;
                             QComboBox* han = d->ccbMauchuHan->swatches();
                             // Picks the last swatch (light green) and the larger size; if either
                             // fails, the guard above rejects the dialog.
                             if (!choose(han, han->count() - 1) || !choose(d->cbKichthuocHan, 2))
                                 return;
                             chosen = shownColour(d->ccbMauchuHan);
                             clickAt(d->btnOK, d->btnOK->rect().center());
                         });
        // The spy is set up before the click so a reload right after OK is not missed.
        QSignalSpy rebuilt(f.contentPane->ebContentWord, &platform::HtmlView::loadFinished);
        // Opens the System menu from its button with the real pointer, so the watchers above drive
        // the rest.
        QVERIFY(clickAt(f.bsiSystem, f.bsiSystem->rect().center()));
        QTRY_VERIFY(menu.done && dialog.done);
        QVERIFY(opened);
        QCOMPARE(chosen, qint64(kLightGreen));
        QVERIFY(!visibleOptionsDialog());
        QVERIFY(f.findChildren<TfrmOptions*>().isEmpty()); // destroyed

        // The page is reloaded after OK; the new markup must carry the new colour and size 6.
        QTRY_VERIFY(rebuilt.count() >= 1);
        const QByteArray page = f.contentPane->ebContentWord->pageBytes();
        QVERIFY(page.contains("<font color=\"#90EE90\"><font size=\"6\">"));
        QCOMPARE(app.dm->vMauchuHan, kLightGreen);
        QCOMPARE(app.dm->vKichthuocHan, 6);
        QCOMPARE(storedDword("MauchuHan"), qint64(kLightGreen));
        // As drawn: a linked character in the new colour.
        QCOMPARE(f.contentPane->ebContentWord->elementColor(
                     QStringLiteral("font[color=\"#90EE90\"] font[size=\"6\"]")),
                 QColor(144, 238, 144));
    }

    // "Số nét" keeps the current view; the next start opens in it.
    void theStrokeCountViewWaitsForTheNextStart() {
        MainWindowFixture app;
        QVERIFY(app.open());
        auto closeApp = qScopeGuard([&app] { app.close(); });
        // The current view must differ from the stroke-count view so the check below can tell them
        // apart.
        const int view = app.form->vTypeView;
        QVERIFY(view != 3);

        WhenReady dialog([] { return visibleOptionsDialog() != nullptr; },
                         [] {
                             TfrmOptions* d = visibleOptionsDialog();
                             auto giveUp = qScopeGuard([d] {
                                 if (d->isVisible())
                                     d->reject();
                             });
                             if (activate(d) && showPage(*d, 1) && choose(d->cbOpenDict, 3))
                                 clickAt(d->btnOK, d->btnOK->rect().center());
                         });
        // Triggers the action directly; the watcher works the dialog and presses OK.
        app.form->acOptions->trigger();
        // Checked with no wait, so the dialog has already run and closed by the time trigger
        // returns.
        QVERIFY(dialog.done);
        QCOMPARE(app.dm->vOpenDict, 3);
        // The stroke-count view is stored and held in memory, but the open window keeps its view.
        QCOMPARE(app.form->vTypeView, view);

        // The next start, over the same store.
        app.form.reset();
        // A new data module and window over the same store play the next start.
        app.dm = std::make_unique<TfrmDictionaryDM>(builtProgramFolder());
        app.dm->DataModuleCreate();
        app.form = std::make_unique<TfrmMain>(*app.dm);
        // The new window opens in the stroke-count view.
        QCOMPARE(app.form->vTypeView, 3);
    }
};

// Expands to the test program's entry point for this class.
ZENTAVO_TEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"

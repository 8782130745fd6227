// The skins: the package built from resources/skins, the skin engine's
// reading of good and broken packages, the start-up rules for the stored
// skin, the interface font pass, and a skin picked with the real pointer.

#include "DictionaryFixture.h"
#include "HtmlViewDriver.h"
#include "RealInput.h"
#include "ZentavoTestMain.h"
#include "app/MainWindow.h"
#include "app/OptionsDialog.h"
#include "app/WordListModel.h"
#include "data/DictionaryDM.h"
#include "platform/controls/CloseUpComboBox.h"
#include "platform/htmlview/HtmlView.h"
#include "platform/registry/RegistryStore.h"
#include "platform/skins/SkinEngine.h"
#include "render/ContentPane.h"
#include "settings/InterfaceDM.h"
#include "settings/SettingsStore.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cfenv>
#include <cmath>
#include <memory>
#include <sys/stat.h>
#include <xmmintrin.h>

using platform::RegistryKey;
using platform::RegRoot;

namespace {

// The package sits in the built program folder; its file name is appended without adding a
// separator.
QString packagePath() {
    return builtProgramFolder() + QStringLiteral("AllSkins.skinres");
}

// A file that cannot be opened reads as empty, exactly like an empty file; callers check isEmpty
// or compare bytes.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Contrast ratio, from 1 for equal colours up to 21, whatever the argument order. White against
// black gives (1 + 0.05) / (0 + 0.05) = 21.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The settings store of one run, in a temporary folder.
struct Store {
    QTemporaryDir dir;
    // The constructor redirects the store before anything reads it, so a Store must be created
    // before a Program.
    Store() { qputenv("ZENTAVO_REGISTRY_DIR", dir.path().toUtf8()); }
    QString file() const { return platform::registryFilePath(RegRoot::CurrentUser); }
    // Replaces the whole current-user store file with just the options key and the given lines;
    // the caller ends each line with CRLF.
    void writeOptions(const QByteArray& valueLines) const {
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("Windows Registry Editor Version 5.00\r\n\r\n"
                "[HKEY_CURRENT_USER\\Software\\Quorbel\\Zentavo\\Options]\r\n" +
                valueLines);
    }
    // Gives nullopt when the options key cannot be opened; otherwise gives what value() returns
    // for the name, which callers treat as empty when the value is absent.
    std::optional<platform::RegValue> stored(const QString& name) const {
        try {
            return RegistryKey::open(RegRoot::CurrentUser, settings::kOptionsKey, false)
                .value(name);
        } catch (const platform::RegistryError&) {
            return std::nullopt;
        }
    }
};

// The dictionary and the main window over a program folder, as start-up
// makes them.
struct Program {
    std::unique_ptr<TfrmDictionaryDM> dm;
    std::unique_ptr<TInterfaceDM> looks;
    std::unique_ptr<TfrmMain> form;
    // The order matters. The data module is created and its DataModuleCreate run, then the
    // interface module is registered through setInterfaceDM, and only then is the main window
    // built over the data module, so the window finds both in place.
    explicit Program(const QString& folder = builtProgramFolder()) {
        dm = std::make_unique<TfrmDictionaryDM>(folder);
        dm->DataModuleCreate();
        looks = std::make_unique<TInterfaceDM>();
        setInterfaceDM(looks.get());
        form = std::make_unique<TfrmMain>(*dm);
    }
    // The window is destroyed while the interface module is still registered; after that, the
    // members are destroyed in reverse order, the interface module before the data module.
    ~Program() {
        form.reset();
        setInterfaceDM(nullptr);
    }
};

// Back to no skin between cases: the application's own look.
void dropSkin() {
    // Clearing only the style sheet would leave the skin's palette in force for the next case.
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QApplication::style()->standardPalette());
}

// What the screen shows of a widget.
QImage shown(const QWidget* w) {
    // This captures the screen at the widget's global position, so the widget must be shown and
    // exposed, and anything covering it is captured too.
    const QPoint origin = w->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, origin.x(), origin.y(), w->width(), w->height())
        .toImage();
}

// The settings store's position of a skin: its place in the package, from 1.
QByteArray storedPositionOf(const QString& name) {
    // For example, a skin at index 15 of the package gives position 16 and the line
    // dword:00000010. An unknown name gives an empty array.
    QStringList names;
    platform::skins::listSkinNames(packagePath(), names);
    const qsizetype at = names.indexOf(name);
    return at < 0 ? QByteArray()
                  : "\"GlobalActiveStyle\"=dword:" +
                        QByteArray::number(int(at + 1), 16).rightJustified(8, '0') + "\r\n";
}

// The most a pixel of the area stands out from the ground colour.
double strongestContrast(const QImage& image, const QRect& area, const QColor& ground) {
    // Starts at 1, the lowest possible ratio, so an empty area reports 1. QRect's right and bottom
    // edges are inclusive, hence the <= in both loops.
    double most = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            most = std::max(most, contrast(image.pixelColor(x, y), ground));
    return most;
}

// How many of the area's edge pixels stand out from the ground by 3:1.
double edgeSeenShare(const QImage& image, const QRect& area, const QColor& ground) {
    // Each border pixel is counted once: the top and bottom rows in full, and the side columns
    // without their corners. A 13 by 13 area therefore has 26 + 22 = 48 border pixels. An area one
    // pixel high counts its single row twice.
    int seen = 0;
    int all = 0;
    const auto count = [&](int x, int y) {
        ++all;
        seen += contrast(image.pixelColor(x, y), ground) >= 3;
    };
    for (int x = area.left(); x <= area.right(); ++x) {
        count(x, area.top());
        count(x, area.bottom());
    }
    for (int y = area.top() + 1; y < area.bottom(); ++y) {
        count(area.left(), y);
        count(area.right(), y);
    }
    return double(seen) / all;
}

// WA_SetFont is true only when the font was set on the widget itself, so an inherited font does
// not count. Both the family and the 10-point size must match.
bool hasInterfaceFont(const QWidget* w) {
    return w->testAttribute(Qt::WA_SetFont) && w->font().family() == QStringLiteral("Segoe UI") &&
           w->font().pointSize() == 10;
}

} // namespace

// Cases built around the skin package. cleanup() drops any skin after each case, so every case
// starts from the application's own look.
class SkinsTest : public QObject {
    Q_OBJECT

    // Both readers of the package refuse it, naming the file and why.
    static void expectRefused(const QString& path, const QString& why) {
        // Call 0 goes through listSkinNames and call 1 through loadUserSkin with an empty name.
        // Either call returning normally fails the case. Each must throw a SkinPackageError whose
        // message holds both the path and the reason fragment.
        for (int call = 0; call < 2; ++call) {
            try {
                QStringList names;
                if (call == 0)
                    platform::skins::listSkinNames(path, names);
                else
                    platform::skins::loadUserSkin(path, QString());
                QFAIL("the package was read");
            } catch (const platform::SkinPackageError& e) {
                QVERIFY2(e.message.contains(path) && e.message.contains(why),
                         qPrintable(e.message));
            }
        }
    }

private slots:
    void cleanup() { dropSkin(); }

    // Reads every skin in the package and holds each to contrast floors: 4.5:1 for each text
    // colour on its ground, and 3:1 for highlight on base. Names must be unique when letter case
    // is ignored, because lookups ignore case. The 30th skin must carry the start-up default's
    // name, and each style sheet must style QToolBar. The set must include at least one dark skin
    // (Base lightness below 0.3) and at least one skin with text-on-base contrast of 15:1 or more.
    void packageHoldsThirtyReadableSkins() {
        const std::vector<platform::Skin> skins = platform::readSkinPackage(packagePath());
        QVERIFY(skins.size() >= 30);
        QCOMPARE(skins[29].name, QStringLiteral("Office2010Blue"));
        QSet<QString> names;
        bool dark = false;
        bool highContrast = false;
        for (const platform::Skin& skin : skins) {
            QVERIFY2(!names.contains(skin.name.toLower()), qPrintable(skin.name));
            names.insert(skin.name.toLower());
            const QPalette& p = skin.palette;
            // When a pair fails, the message names the skin, both colours and the ratio to two
            // decimal places.
            const auto readable = [&](QPalette::ColorRole fg, QPalette::ColorRole bg,
                                      double least) {
                const double ratio = contrast(p.color(fg), p.color(bg));
                QVERIFY2(ratio >= least,
                         qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                                        .arg(skin.name, p.color(fg).name(), p.color(bg).name())
                                        .arg(ratio, 0, 'f', 2)));
            };
            readable(QPalette::Text, QPalette::Base, 4.5);
            readable(QPalette::WindowText, QPalette::Window, 4.5);
            readable(QPalette::ButtonText, QPalette::Button, 4.5);
            readable(QPalette::HighlightedText, QPalette::Highlight, 4.5);
            readable(QPalette::ToolTipText, QPalette::ToolTipBase, 4.5);
            readable(QPalette::Text, QPalette::AlternateBase, 4.5);
            // The page's Han characters are drawn in the highlight colour.
            readable(QPalette::Highlight, QPalette::Base, 3.0);
            QVERIFY2(skin.styleSheet.contains(QStringLiteral("QToolBar")), qPrintable(skin.name));
            dark |= p.color(QPalette::Base).lightnessF() < 0.3;
            highContrast |= contrast(p.color(QPalette::Text), p.color(QPalette::Base)) >= 15;
        }
        QVERIFY(dark);
        QVERIFY(highContrast);
    }

    // Each row is a whole package file plus the fragment its refusal must contain. The rows cover
    // an empty file, the first third of the real package, a file of another format, a valid header
    // with no skins, a colour with too few digits, and a style length of 40 bytes where fewer
    // bytes follow.
    void brokenPackagesAreRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        const QByteArray good = readAll(packagePath());
        QVERIFY(!good.isEmpty());
        QTest::newRow("empty") << QByteArray() << QStringLiteral("không phải");
        // The real package is read here once; if it was never built, the data function fails
        // before any row runs.
        QTest::newRow("cut short") << good.left(good.size() / 3) << QStringLiteral("cắt cụt");
        QTest::newRow("not ours") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                  << QStringLiteral("không phải");
        QTest::newRow("header only")
            << QByteArray("Zentavo skin package 1\n") << QStringLiteral("không có giao diện");
        QTest::newRow("bad colour")
            << QByteArray("Zentavo skin package 1\nskin A\ncolor Active Window #12\nstyle 0\nend\n")
            << QStringLiteral("màu");
        QTest::newRow("style longer than the file")
            << QByteArray("Zentavo skin package 1\nskin A\nstyle 40\nQWidget {}\n")
            << QStringLiteral("cắt cụt");
    }

    // The bytes are written under the package's own file name in a fresh folder, so only the
    // content differs from a real package.
    void brokenPackagesAreRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("AllSkins.skinres"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        expectRefused(path, why);
    }

    // The packer refuses a skin that would be hard to read or is malformed,
    // and the build stops there.
    void packerRefusesBadSkins_data() {
        QTest::addColumn<QStringList>("changes"); // "key: value"; "key:" leaves the line out
        QTest::addColumn<QString>("why");
        // Each row edits the Paper source skin. The first rows change colours so that a text pair
        // falls below the packer's contrast floor, and the expected message names the failing
        // pair.
        QTest::newRow("bar text on the pressed button")
            << QStringList{"pressed: #202020"} << "bar-text on pressed";
        QTest::newRow("text on the list") << QStringList{"base: #333333"} << "text on base";
        QTest::newRow("selected row")
            << QStringList{"highlight: #F0F0F0"} << "highlighted-text on highlight";
        QTest::newRow("hover") << QStringList{"hover: #1A1A1A"} << "hover-text on hover";
        // Grey text readable on white, on a grey window where neither the
        // box's frame nor its white inside stands out, ticked or not.
        QTest::newRow("check box on the window") << QStringList{"text: #595959", "window: #A0A0A0"}
                                                 << "a check box on window is not seen";
        // The last two rows make the file malformed instead: one has a colour with non-hex digits,
        // and the other removes a required colour line.
        QTest::newRow("not a colour") << QStringList{"window: #GGHHII"} << "not a colour: window";
        QTest::newRow("a colour missing") << QStringList{"tooltip-base:"} << "no tooltip-base";
    }

    void packerRefusesBadSkins() {
        QFETCH(QStringList, changes);
        QFETCH(QString, why);
        const QString sources = QStringLiteral(ZENTAVO_SOURCE_DIR "/resources/skins/");
        QTemporaryDir dir;
        QVERIFY(QFile::copy(sources + QStringLiteral("template.qss"),
                            dir.filePath(QStringLiteral("template.qss"))));
        QString paper = QString::fromUtf8(readAll(sources + QStringLiteral("Paper.skin")));
        // Each change replaces the whole key line through a regex anchored after a newline. The
        // QVERIFY first proves the key exists, so a misspelt key cannot pass unchanged. An empty
        // value removes the line together with its leading newline, and a value containing colons
        // is kept whole.
        for (const QString& change : changes) {
            const QString key = change.section(u':', 0, 0);
            const QString value = change.section(u':', 1).trimmed();
            QVERIFY(paper.contains(u'\n' + key + QStringLiteral(": ")));
            paper.replace(QRegularExpression(QStringLiteral("\n%1: [^\n]*").arg(key)),
                          value.isEmpty() ? QString() : QStringLiteral("\n%1: %2").arg(key, value));
        }
        QFile skin(dir.filePath(QStringLiteral("Paper.skin")));
        QVERIFY(skin.open(QIODevice::WriteOnly));
        skin.write(paper.toUtf8());
        skin.close();
        // skins.list names only the edited Paper, so the packer has only that one skin to pack.
        QFile list(dir.filePath(QStringLiteral("skins.list")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("Paper\n");
        list.close();

        // The packer gets the folder as input and the package path as output, and has 30 seconds
        // to finish. It must exit with 1, say why on standard error, and leave no package file
        // behind.
        QProcess packer;
        const QString package = dir.filePath(QStringLiteral("AllSkins.skinres"));
        packer.start(QStringLiteral(ZENTAVO_BIN_DIR "/../tools/zentavo-skinpack"),
                     {dir.path(), package});
        QVERIFY(packer.waitForFinished(30'000));
        const QString said = QString::fromUtf8(packer.readAllStandardError());
        QCOMPARE(packer.exitCode(), 1);
        QVERIFY2(said.contains(why), qPrintable(said));
        QVERIFY(!QFile::exists(package));
    }

    // What stands in the package's place but is no package is refused at
    // once, with the file named: nothing waits on a FIFO or reads a device.
    void packagesThatAreNoRegularFileAreRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("a FIFO") << "fifo"
                                << "không phải một tệp thường";
        QTest::newRow("a link to /dev/zero") << "device"
                                             << "không phải một tệp thường";
        QTest::newRow("far larger than a package") << "large"
                                                   << "quá lớn";
    }

    void packagesThatAreNoRegularFileAreRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("AllSkins.skinres"));
        // A named pipe would block a read-only open until a writer appears, so reaching the checks
        // at all shows the readers do not wait on it.
        if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "device") {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else {
            QFile big(path);
            QVERIFY(big.open(QIODevice::WriteOnly));
            // resize sets the file to 9 * 1024 * 1024 bytes without writing any content.
            QVERIFY(big.resize(9 * 1024 * 1024));
        }
        expectRefused(path, why);
    }

    // Only the path is required in the message here; no reason fragment is checked.
    void missingPackageNamesTheFile() {
        const QString path = QStringLiteral("/nonexistent/AllSkins.skinres");
        try {
            QStringList names;
            platform::skins::listSkinNames(path, names);
            QFAIL("a missing package was listed");
        } catch (const platform::SkinPackageError& e) {
            QVERIFY(e.message.contains(path));
        }
    }

    // Each row gives the name asked for, whether loadUserSkin reports it as found, and the skin in
    // the slot afterwards. Matching ignores letter case, and an empty name loads the package's
    // first skin. An unknown name, or a name with a leading space, returns false and keeps the
    // slot as it was.
    void namesIgnoreLetterCase_data() {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("exact") << "Office2010Blue" << true << "Office2010Blue";
        QTest::newRow("lower case") << "office2010blue" << true << "Office2010Blue";
        QTest::newRow("upper case") << "HIGHCONTRASTBLACK" << true << "HighContrastBlack";
        QTest::newRow("empty: the first") << "" << true << "Paper";
        QTest::newRow("unknown: slot kept") << "Office2013" << false << "Ink";
        QTest::newRow("padded is another name") << " Ink" << false << "Ink";
    }

    void namesIgnoreLetterCase() {
        QFETCH(QString, asked);
        QFETCH(bool, found);
        QFETCH(QString, loaded);
        // Ink is loaded first so that the failing rows have a known skin to keep.
        QVERIFY(platform::skins::loadUserSkin(packagePath(), QStringLiteral("Ink")));
        QCOMPARE(platform::skins::loadUserSkin(packagePath(), asked), found);
        QCOMPARE(platform::skins::userSkin()->name, loaded);
    }

    // The rows cover the stored position at start-up. No key, or position 0, applies no skin and
    // writes nothing. A position p within the list selects picker index p - 1 and rewrites the
    // stored name to match, replacing the Lotus written alongside it. A key without the value uses
    // position 30. A position past the list, or a negative one, applies the first skin but leaves
    // the picker empty and stores 0 with an empty name.
    void startUpFollowsTheStoredPosition_data() {
        QTest::addColumn<QByteArray>("options"); // null: no options key at all
        QTest::addColumn<int>("pickerIndex");
        QTest::addColumn<QString>("applied");       // the skin in use, empty for none
        QTest::addColumn<qint64>("storedPosition"); // -1: nothing written
        QTest::addColumn<QString>("storedName");
        QTest::newRow("no key") << QByteArray() << -1 << "" << qint64(-1) << "";
        QTest::newRow("stored 0") << QByteArray("\"GlobalActiveStyle\"=dword:00000000\r\n") << -1
                                  << "" << qint64(-1) << "";
        QTest::newRow("stored 3") << QByteArray("\"GlobalActiveStyle\"=dword:00000003\r\n") << 2
                                  << "Sky" << qint64(3) << "Sky";
        QTest::newRow("key without the value: the default")
            << QByteArray("\"OpenDict\"=dword:00000000\r\n") << 29 << "Office2010Blue" << qint64(30)
            << "Office2010Blue";
        QTest::newRow("beyond the list") << QByteArray("\"GlobalActiveStyle\"=dword:0000270f\r\n")
                                         << -1 << "Paper" << qint64(0) << "";
        QTest::newRow("negative") << QByteArray("\"GlobalActiveStyle\"=dword:fffffffb\r\n") << -1
                                  << "Paper" << qint64(0) << "";
    }

    void startUpFollowsTheStoredPosition() {
        QFETCH(QByteArray, options);
        QFETCH(int, pickerIndex);
        QFETCH(QString, applied);
        QFETCH(qint64, storedPosition);
        QFETCH(QString, storedName);
        Store store;
        // A null options row writes no file at all. Every other row adds a stored name that
        // start-up overwrites whenever it writes.
        if (!options.isNull())
            store.writeOptions(options + "\"GlobalActiveName\"=\"Lotus\"\r\n");
        // The file's bytes before start-up (empty when there is no file) prove that nothing was
        // written in rows with storedPosition -1.
        const QByteArray before = readAll(store.file());
        Program program;
        TfrmMain& form = *program.form;

        QCOMPARE(form.bcbInterface->count(), 32);
        QCOMPARE(form.bcbInterface->currentIndex(), pickerIndex);
        // With no current index, the picker must show no text rather than a leftover entry.
        QCOMPARE(form.bcbInterface->currentText(),
                 pickerIndex >= 0 ? form.bcbInterface->itemText(pickerIndex) : QString());
        if (applied.isEmpty()) {
            QVERIFY(qApp->styleSheet().isEmpty());
            QVERIFY(!hasInterfaceFont(form.pnListWords)); // no font pass either
        } else {
            QCOMPARE(platform::skins::userSkin()->name, applied);
            QCOMPARE(qApp->styleSheet(), platform::skins::userSkin()->styleSheet);
            QCOMPARE(QApplication::palette().color(QPalette::Base),
                     platform::skins::userSkin()->palette.color(QPalette::Base));
            QVERIFY(hasInterfaceFont(form.pnListWords));
        }
        if (storedPosition < 0) {
            QCOMPARE(readAll(store.file()), before);
        } else {
            const auto position = store.stored(settings::kGlobalActiveStyle);
            const auto name = store.stored(settings::kGlobalActiveName);
            QVERIFY(position && name);
            // The DWORD goes through qint32 so a stored negative compares as negative.
            QCOMPARE(qint64(qint32(position->number)), storedPosition);
            QCOMPARE(name->text, storedName);
        }
    }

    // Position 3 applies a skin, which runs the font pass. Each widget in the first list must
    // carry the interface font set on itself, and none in the second list may have a font set on
    // itself. The layout's caption fonts in the interface module take the interface face and size.
    void fontPassGoesByKind() {
        Store store;
        store.writeOptions("\"GlobalActiveStyle\"=dword:00000003\r\n");
        Program program;
        TfrmMain& f = *program.form;
        for (QWidget* w :
             QList<QWidget*>{f.pnListWords, f.contentPane->pnContentWord, f.gtvWords, f.btnExpand,
                             f.btnCollasep, f.edSearchWord, f.cbSonet, f.bmDictBar1, f.ppListWords,
                             f.contentPane->ppContent, f.pmSystem})
            QVERIFY2(hasInterfaceFont(w),
                     qPrintable(w->objectName() + w->metaObject()->className()));
        // The look-up box, the layout container, the page view, the splitter
        // and the bar's own items keep what they had.
        for (QWidget* w : QList<QWidget*>{f.cbBothu, f.contentPane, f.contentPane->ebContentWord,
                                          f.Splitter1, f.bViewAll, f.bsiSystem, f.bcbInterface})
            QVERIFY2(!w->testAttribute(Qt::WA_SetFont),
                     qPrintable(w->objectName() + w->metaObject()->className()));
        // The layout captions take the interface face at creation.
        QCOMPARE(interfaceDM()->SkinLookAndFeel.itemCaptionFont.family(),
                 QStringLiteral("Segoe UI"));
        QCOMPARE(interfaceDM()->SkinLookAndFeel.groupCaptionFont.pointSize(), 10);
    }

    void missingPackageShowsOneErrorAndTheWindowOpens() {
        Store store;
        store.writeOptions("\"GlobalActiveStyle\"=dword:00000003\r\n");
        const QByteArray before = readAll(store.file());
        // A program folder with the dictionary but without the skin package.
        QTemporaryDir folder;
        // Only the dictionary database is linked into the new folder, so start-up finds the data
        // but no skin package.
        QVERIFY(QFile::link(builtProgramFolder() + QStringLiteral("HANVIET.FDB"),
                            folder.filePath(QStringLiteral("HANVIET.FDB"))));
        QStringList shown;
        QTimer closer;
        // Construction shows a modal box whose loop would block the test. This timer polls every
        // 50 ms, fires inside that loop, records each box's text and accepts the box.
        connect(&closer, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->text();
                box->accept();
            }
        });
        closer.start(50);
        Program program(folder.path());
        closer.stop();
        // Exactly one box must appear, and it must name the package file.
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(QStringLiteral("AllSkins.skinres")), qPrintable(shown[0]));
        TfrmMain& form = *program.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.bcbInterface->count(), 0);
        QVERIFY(qApp->styleSheet().isEmpty());
        QCOMPARE(readAll(store.file()), before); // the stored skin is not read or written
        // The rest of the creation was skipped: nothing is listed, and typing
        // changes nothing and reports nothing.
        QCOMPARE(form.wordListModel->rowCount(), 0);
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.edSearchWord->setFocus();
        // Typing goes through real input into the focused search field. After a further 200 ms, no
        // box may have appeared and the list must still be empty.
        QVERIFY(testing::typeText(QStringLiteral("an")));
        QTRY_COMPARE(form.edSearchWord->text(), QStringLiteral("an"));
        QTest::qWait(200);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(form.wordListModel->rowCount(), 0);
    }

    // Starts on position 1 and switches to Ink through the real menu and picker. It then checks
    // that the open window and a later one are drawn in Ink and that the store records the choice,
    // and finally builds a second program that must start in Ink.
    void pickedSkinRestylesOpenWindowsAndReturnsNextStart() {
        Store store;
        store.writeOptions("\"GlobalActiveStyle\"=dword:00000001\r\n");
        {
            // The inner scope destroys the first program before the second start, as a new run
            // would.
            Program program;
            TfrmMain& form = *program.form;
            // Waiting for the first page load ensures the page has been drawn before its colours
            // are sampled.
            QSignalSpy firstPage(form.contentPane->ebContentWord,
                                 &platform::HtmlView::loadFinished);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QVERIFY(testing::arrived(firstPage, 10'000));
            // A point of the bar between its buttons and "Hệ thống".
            const QPoint barPoint(form.bsiSystem->x() - 30, form.bmDictBar1->height() / 2);
            // The starting skin's bar must be light, above 0.8 lightness, so that the later dark
            // reading proves a change.
            const QColor paperBar = shown(form.bmDictBar1).pixelColor(barPoint);
            QVERIFY(paperBar.lightnessF() > 0.8);
            // The bar's captions as drawn at start: their face and its size.
            const auto captionFont = [&form] {
                // Joins the family and the pixel sizes of two bar captions, as QFontInfo resolves
                // them, so one compare after the switch covers all three.
                return QFontInfo(form.bViewAll->font()).family() + u' ' +
                       QString::number(QFontInfo(form.bViewAll->font()).pixelSize()) + u' ' +
                       QString::number(QFontInfo(form.bsiSystem->font()).pixelSize());
            };
            const QString startCaptions = captionFont();

            // Hệ thống → Giao diện → the picker's list → "Ink", the 16th. The
            // menu runs a loop of its own: the steps run inside it.
            bool picked = false;
            QTimer inMenu;
            // Polls until the system menu is visible, then stops itself so that the steps run
            // once, inside the menu's own loop that the click below enters.
            connect(&inMenu, &QTimer::timeout, this, [&] {
                if (!form.pmSystem->isVisible())
                    return;
                inMenu.stop();
                const QRect entry = form.pmSystem->actionGeometry(form.pmInterface->menuAction());
                QVERIFY(testing::clickAt(form.pmSystem, entry.center()));
                QTRY_VERIFY(form.bcbInterface->isVisible());
                const QRect box = form.bcbInterface->rect();
                QVERIFY(
                    testing::clickAt(form.bcbInterface, QPoint(box.right() - 6, box.center().y())));
                QAbstractItemView* list = form.bcbInterface->view();
                QTRY_VERIFY(list->isVisible());
                // Row 15 is the 16th entry. Its text is checked before the click, so a reordered
                // package fails here instead of picking another skin.
                const QModelIndex ink = list->model()->index(15, 0);
                QCOMPARE(ink.data().toString(), QStringLiteral("Ink"));
                QVERIFY(testing::clickAt(list->viewport(), list->visualRect(ink).center()));
                QTRY_COMPARE(form.bcbInterface->currentText(), QStringLiteral("Ink"));
                picked = true;
                // Two Escapes, plus closing the menu if it is still up, leave no popup open, so
                // control leaves the menu's loop.
                QVERIFY(testing::keys({QStringLiteral("Escape")}));
                QVERIFY(testing::keys({QStringLiteral("Escape")}));
                if (form.pmSystem->isVisible())
                    form.pmSystem->close();
            });
            inMenu.start(50);
            QVERIFY(testing::clickAt(form.bsiSystem, form.bsiSystem->rect().center()));
            QTRY_VERIFY(picked);

            // The bar and the page are drawn dark at once; the captions keep
            // their size.
            QTRY_VERIFY(shown(form.bmDictBar1).pixelColor(barPoint).lightnessF() < 0.3);
            QCOMPARE(captionFont(), startCaptions);
            const QWidget* page = form.contentPane->ebContentWord;
            // A pixel 20 pixels in from the page's lower-right corner must match the dark page
            // colour the test expects.
            QTRY_COMPARE(shown(page).pixelColor(page->width() - 20, page->height() - 20),
                         QColor(0x14, 0x14, 0x14));
            // A window opened later is drawn with it too.
            QVERIFY(testing::clickAt(form.bPhienAm, form.bPhienAm->rect().center()));
            QWidget* later = nullptr;
            QTRY_VERIFY((later = form.findChild<QWidget*>(QStringLiteral("frmPhienAmHanViet"))) &&
                        later->isVisible());
            QCOMPARE(later->palette().color(QPalette::Window), QColor(0x1E, 0x1E, 0x1E));
            // The store now holds position 16 (Ink's index 15 plus one) and Ink's name.
            QCOMPARE(qint64(store.stored(settings::kGlobalActiveStyle)->number), qint64(16));
            QCOMPARE(store.stored(settings::kGlobalActiveName)->text, QStringLiteral("Ink"));
        }
        // dropSkin clears what the first program applied, so the second start's palette can only
        // come from the stored choice.
        dropSkin();
        Program next;
        QCOMPARE(next.form->bcbInterface->currentText(), QStringLiteral("Ink"));
        QCOMPARE(QApplication::palette().color(QPalette::Base), QColor(0x14, 0x14, 0x14));
    }

    // A dialog made under a dark skin draws its pages in the skin's colours,
    // not the designed light grey under light text.
    void optionsPagesFollowTheSkin() {
        Store store;
        // Position 0x10 is 16, which the check below expects to be Ink.
        store.writeOptions("\"GlobalActiveStyle\"=dword:00000010\r\n");
        Program program;
        QCOMPARE(platform::skins::userSkin()->name, QStringLiteral("Ink"));
        TfrmOptions dialog(*program.dm, program.form.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The tab page's pixel at (4, 4) must be the skin's dark colour, not the page's designed
        // light grey.
        const QColor page = shown(dialog.tsFormat).pixelColor(4, 4);
        QCOMPARE(page, QColor(0x1E, 0x1E, 0x1E));
    }

    // The reader's check boxes on its bar: the frame seen on the bar ticked or
    // not, the tick seen inside, the captions readable, in the skins with a
    // black window and in those whose bar is dark over a light window.
    void checkBoxesAreSeenInEveryState_data() {
        QTest::addColumn<QString>("skin");
        for (const char* name : {"HighContrastBlack", "HighContrastYellow", "HighContrastWhite",
                                 "Ocean", "Office2010Black", "Paper"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // Starts with the skin stored by its position and opens the samples window through its bar
    // button. For both check boxes, it then grabs the indicator with a three-pixel margin, first
    // ticked and then unticked.
    void checkBoxesAreSeenInEveryState() {
        QFETCH(QString, skin);
        Store store;
        const QByteArray position = storedPositionOf(skin);
        // An empty position means the name is not in the package, which would otherwise start with
        // no skin at all.
        QVERIFY(!position.isEmpty());
        store.writeOptions(position);
        Program program;
        QCOMPARE(platform::skins::userSkin()->name, skin);
        TfrmMain& form = *program.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(testing::clickAt(form.bSamples, form.bSamples->rect().center()));
        QWidget* window = nullptr;
        QTRY_VERIFY((window = form.findChild<QWidget*>(QStringLiteral("frmSampleHanViet"))) &&
                    window->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        for (const char* name : {"cbPhienAm", "cbDichnghia"}) {
            auto* box = window->findChild<QCheckBox*>(QLatin1String(name));
            QVERIFY(box);
            QStyleOptionButton option;
            option.initFrom(box);
            // The style gives the indicator rectangle in the box's own coordinates, so it is
            // mapped to global coordinates before the grab.
            const QRect indicator =
                box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
            for (const bool ticked : {true, false}) {
                // The first pass expects the box to be ticked already; the click at the end of
                // that pass unticks it for the second pass.
                QTRY_COMPARE(box->isChecked(), ticked);
                QTest::qWait(50);
                // The box and three pixels of what lies around it.
                const QPoint corner = box->mapToGlobal(indicator.topLeft()) - QPoint(3, 3);
                const QImage image = QGuiApplication::primaryScreen()
                                         ->grabWindow(0, corner.x(), corner.y(),
                                                      indicator.width() + 6, indicator.height() + 6)
                                         .toImage();
                const QRect drawn(QPoint(3, 3), indicator.size());
                // The ground colour comes from the margin's leftmost column at the indicator's
                // middle row, outside the box.
                const QColor ground = image.pixelColor(0, drawn.center().y());
                const QString what = QStringLiteral("%1, %2").arg(
                    QLatin1String(name),
                    ticked ? QStringLiteral("ticked") : QStringLiteral("unticked"));
                // Seen by its frame, or by an inside that differs from the ground.
                const QColor fill = image.pixelColor(drawn.left() + 2, drawn.bottom() - 2);
                // The box counts as seen when more than 80% of its border pixels reach 3:1 against
                // the ground, or when its inside does.
                QVERIFY2(edgeSeenShare(image, drawn, ground) > 0.8 || contrast(fill, ground) >= 3,
                         qPrintable(what));
                const QRect inside = drawn.adjusted(3, 3, -3, -3);
                // Three pixels further in, some pixel must reach 3:1 against the fill exactly when
                // the box is ticked: a tick must show, and an empty box must show none.
                QCOMPARE(strongestContrast(image, inside, fill) >= 3, ticked);
                if (ticked) // untick with the pointer, as a reader does
                    QVERIFY(testing::clickAt(box, indicator.center()));
            }
            // The captions are separate labels: the parent's first label belongs to cbPhienAm and
            // its second to the other box, which buddy() confirms.
            QLabel* caption =
                qobject_cast<QLabel*>(box->parentWidget()->findChildren<QLabel*>().value(
                    QString::fromLatin1(name) == QStringLiteral("cbPhienAm") ? 0 : 1));
            QVERIFY(caption && caption->buddy() == box);
            const QImage captionImage = shown(caption);
            // The pixel at (1, 1) stands for the label's ground; some pixel of the label must
            // reach 4.5:1 against it.
            const QColor captionGround = captionImage.pixelColor(1, 1);
            QVERIFY2(strongestContrast(captionImage, captionImage.rect(), captionGround) >= 4.5,
                     qPrintable(caption->text()));
        }
    }

    // A bar button under the pointer is filled with the hover colour: its
    // caption is drawn in the colour made to be read on it.
    void hoveredBarCaptionsAreReadable_data() {
        QTest::addColumn<QString>("skin");
        for (const char* name : {"HighContrastBlack", "HighContrastYellow", "Ocean", "Paper"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // Moves the real pointer to the content pane first so the button starts unhovered, samples its
    // fill at rest, and then hovers it.
    void hoveredBarCaptionsAreReadable() {
        QFETCH(QString, skin);
        Store store;
        store.writeOptions(storedPositionOf(skin));
        Program program;
        QCOMPARE(platform::skins::userSkin()->name, skin);
        TfrmMain& form = *program.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QToolButton* button = form.bBoThuView;
        QVERIFY(testing::pointAt(form.contentPane, form.contentPane->rect().center()));
        QTest::qWait(50);
        // The fill is sampled four pixels from the left at mid-height, both at rest and under the
        // pointer. The two samples must differ, which shows the hover fill is really drawn.
        const QColor atRest = shown(button).pixelColor(4, button->height() / 2);
        QVERIFY(testing::pointAt(button, button->rect().center()));
        QTRY_VERIFY(button->underMouse());
        QTest::qWait(50);
        const QImage image = shown(button);
        const QColor fill = image.pixelColor(4, image.height() / 2);
        QVERIFY(fill != atRest);
        // The caption area is the button less four pixels on every side; some pixel in it must
        // reach 4.5:1 against the hover fill.
        const QRect caption = image.rect().adjusted(4, 4, -4, -4);
        QVERIFY2(strongestContrast(image, caption, fill) >= 4.5, qPrintable(fill.name()));
    }

    // Turns on the traps for division by zero and invalid operations first, so
    // maskFloatingPointExceptions has something to turn off. Afterwards fegetexcept must report no
    // trap enabled, and on x86-64 all six MXCSR exception mask bits (0x1F80) must be set.
    void floatingPointExceptionsAreMasked() {
        feenableexcept(FE_DIVBYZERO | FE_INVALID);
        maskFloatingPointExceptions();
        QCOMPARE(fegetexcept(), 0);
#if defined(__x86_64__)
        QCOMPARE(_mm_getcsr() & 0x1F80u, 0x1F80u);
#endif
    }
};

ZENTAVO_TEST_MAIN(SkinsTest)
#include "tst_skins.moc"

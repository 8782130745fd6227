/*
 * Tests how the dictionary data module reads and writes its settings through a registry store kept
 * in files, with each case placing the store in a fresh temporary folder. Helpers in the anonymous
 * namespace write a registry-export text file for one root and one key. The data-driven cases feed
 * value lines through those helpers, then build a new TfrmDictionaryDM that reads them. init()
 * runs before every case: it points the store at the new folder and clears the globals FontName,
 * GlobalActiveStyle and GlobalActiveName, which the module reads into and which would otherwise
 * carry over between rows. The write cases read the result back through RegistryKey to check both
 * the value types and the contents.
 */
#include "data/DictionaryDM.h"
#include "platform/ProgramFolder.h"
#include "platform/registry/RegistryStore.h"
#include "settings/GlobalSettings.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

// Registering both types lets QTest carry them as data columns, as getRegistryData_data and
// setRegistryData_data do.
Q_DECLARE_METATYPE(RegData)
Q_DECLARE_METATYPE(platform::RegValue)

namespace {

// Writes a store file for one root holding one key with the given value lines.
void writeStore(RegRoot root, const QString& key, const QByteArray& valueLines) {
    // The file goes wherever registryFilePath puts this root's store, so its folder is created
    // first. Each call truncates the file, so a case holds only one key per root.
    const QString path = registryFilePath(root);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The root name is joined straight to the key, so keys are passed with a leading backslash:
    // \\K gives the section [HKEY_CURRENT_USER\\K].
    const QByteArray rootName =
        root == RegRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
    QByteArray keyPath = key.toUtf8();
    while (keyPath.endsWith('\\'))
        keyPath.chop(1);
    // The value lines are appended as given; callers end each line with CRLF, either through
    // options() or by adding it themselves.
    f.write("Windows Registry Editor Version 5.00\r\n\r\n[" + rootName + keyPath + "]\r\n" +
            valueLines);
}

// Joins registry value lines and ends each with CRLF: options({a, b}) yields a CRLF b CRLF, and an
// empty list yields an empty array.
QByteArray options(std::initializer_list<const char*> lines) {
    QByteArray out;
    for (const char* line : lines)
        out += QByteArray(line) + "\r\n";
    return out;
}

// Sentinel for rows that must leave the store file unwritten. It differs from a null QByteArray,
// which still writes the key header with no values under it.
const QByteArray kNoKey = "<none>";

} // namespace

// QTest runs each private slot as a case. dir_ is replaced in init(), which deletes the previous
// temporary folder together with the store files inside it.
class TestSettingsStore : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

private slots:
    // Runs before each test function and before each data row. The environment variable sends the
    // store files into the new folder, so no case sees another case's store.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        qputenv("ZENTAVO_REGISTRY_DIR", dir_->path().toUtf8());
        // These globals are reset because ReadSystemOptions and ReadActiveStyle write into them.
        // Without the reset, rows that expect empty or zero would see values from earlier rows.
        FontName.clear();
        GlobalActiveStyle = 0;
        GlobalActiveName.clear();
    }

    // The columns hold the stored value lines and the five values expected after the read. The
    // rows show that OpenDict, BgColor, MauchuHan and KichthuocHan are checked as one group. If
    // any of them is missing, has the wrong type or is out of range, all five take the fallback
    // set: 1, the fallback font name, sysBg, sysHi and 4. A missing or empty FontName on its own
    // only leaves the name empty.
    void readSystemOptions_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("openDict");
        QTest::addColumn<QString>("fontName");
        QTest::addColumn<quint32>("bgColor");
        QTest::addColumn<quint32>("mauchuHan");
        QTest::addColumn<int>("kichthuocHan");

        const char* open = "\"OpenDict\"=dword:00000002";
        const char* font = "\"FontName\"=\"Tahoma\"";
        const char* bg = "\"BgColor\"=dword:00ffffff";
        const char* han = "\"MauchuHan\"=dword:000000ff";
        const char* size = "\"KichthuocHan\"=dword:00000005";
        // sysBg and sysHi are the colours the fallback group sets; white and red are what the bg
        // and han lines store.
        const quint32 white = 0x00FFFFFF, red = 0xFF, sysBg = 0xFF000005, sysHi = 0xFF00000D;

        // With no key at all nothing is assigned, so the results are just what a fresh data module
        // and init() leave.
        QTest::newRow("no options key") << kNoKey << 0 << "" << 0u << 0u << 0;
        // A key with no values under it behaves like every value missing, so the whole fallback
        // group applies.
        QTest::newRow("empty key falls back")
            << QByteArray() << 1 << "Segoe UI" << sysBg << sysHi << 4;
        QTest::newRow("all stored")
            << options({open, font, bg, han, size}) << 2 << "Tahoma" << white << red << 5;
        QTest::newRow("BgColor missing: the whole group falls back")
            << options({open, font, han, size}) << 1 << "Segoe UI" << sysBg << sysHi << 4;
        // A missing KichthuocHan still undoes the values of the group that were read before it.
        QTest::newRow("KichthuocHan missing, read last")
            << options({open, font, bg, han}) << 1 << "Segoe UI" << sysBg << sysHi << 4;
        QTest::newRow("FontName missing: empty, no fallback")
            << options({open, bg, han, size}) << 2 << "" << white << red << 5;
        QTest::newRow("FontName empty")
            << options({open, "\"FontName\"=\"\"", bg, han, size}) << 2 << "" << white << red << 5;
        QTest::newRow("FontName expandable")
            << options(
                   {open, "\"FontName\"=hex(2):41,00,72,00,69,00,61,00,6c,00,00,00", bg, han, size})
            << 2 << "Arial" << white << red << 5;
        // The stored text holds a NUL inside it, and the name ends there, so only the part before
        // the NUL is kept.
        QTest::newRow("FontName cut at its NUL")
            << options({open, "\"FontName\"=hex(1):41,00,00,00,42,00,00,00", bg, han, size}) << 2
            << "A" << white << red << 5;
        QTest::newRow("FontName as a number falls back")
            << options({open, "\"FontName\"=dword:00000001", bg, han, size}) << 1 << "Segoe UI"
            << sysBg << sysHi << 4;
        QTest::newRow("OpenDict as text falls back")
            << options({"\"OpenDict\"=\"2\"", font, bg, han, size}) << 1 << "Segoe UI" << sysBg
            << sysHi << 4;
        QTest::newRow("colour as bytes falls back")
            << options({open, font, "\"BgColor\"=hex:ff,ff,ff,00", han, size}) << 1 << "Segoe UI"
            << sysBg << sysHi << 4;
        // A stored ff000005 background is accepted and returned as stored, while ff0000c8 for
        // MauchuHan further down is refused.
        QTest::newRow("a system colour kept as stored")
            << options({open, font, "\"BgColor\"=dword:ff000005", han, size}) << 2 << "Tahoma"
            << sysBg << red << 5;
        // Out of range is as unreadable as the wrong type.
        QTest::newRow("a view that does not exist falls back")
            << options({"\"OpenDict\"=dword:00000063", font, bg, han, size}) << 1 << "Segoe UI"
            << sysBg << sysHi << 4;
        // ffffffff reads as -1 through the signed conversion and is refused, just like 99 (0x63)
        // in the row above.
        QTest::newRow("a negative view falls back")
            << options({"\"OpenDict\"=dword:ffffffff", font, bg, han, size}) << 1 << "Segoe UI"
            << sysBg << sysHi << 4;
        // Sizes 0, 9 and negative are refused, while 4 and 5 pass.
        QTest::newRow("size 0 falls back")
            << options({open, font, bg, han, "\"KichthuocHan\"=dword:00000000"}) << 1 << "Segoe UI"
            << sysBg << sysHi << 4;
        QTest::newRow("a negative size falls back")
            << options({open, font, bg, han, "\"KichthuocHan\"=dword:fffffffe"}) << 1 << "Segoe UI"
            << sysBg << sysHi << 4;
        QTest::newRow("size 9 falls back")
            << options({open, font, bg, han, "\"KichthuocHan\"=dword:00000009"}) << 1 << "Segoe UI"
            << sysBg << sysHi << 4;
        QTest::newRow("a system colour the system lacks falls back")
            << options({open, font, bg, "\"MauchuHan\"=dword:ff0000c8", size}) << 1 << "Segoe UI"
            << sysBg << sysHi << 4;
        // The Han colour must differ from the background. Equal values fall back, whether both are
        // ff000005 or the Han colour equals the plain white background.
        QTest::newRow("Han text in the window colour falls back")
            << options(
                   {open, font, "\"BgColor\"=dword:ff000005", "\"MauchuHan\"=dword:ff000005", size})
            << 1 << "Segoe UI" << sysBg << sysHi << 4;
        QTest::newRow("Han text in the background's own colour falls back")
            << options({open, font, bg, "\"MauchuHan\"=dword:00ffffff", size}) << 1 << "Segoe UI"
            << sysBg << sysHi << 4;
        // Value names match regardless of letter case, and an OpenDict of 3 is accepted.
        QTest::newRow("names in another case")
            << options({"\"opendict\"=dword:00000003", "\"FONTNAME\"=\"Tahoma\"", bg, han, size})
            << 3 << "Tahoma" << white << red << 5;
    }

    // Writes the row's values under the current user's options key, builds a new module and reads
    // once. FontName is a global; the other four are fields of the module.
    void readSystemOptions() {
        QFETCH(QByteArray, stored);
        if (stored != kNoKey)
            writeStore(RegRoot::CurrentUser, settings::kOptionsKey, stored);
        TfrmDictionaryDM dm;
        dm.ReadSystemOptions();
        QTEST(dm.vOpenDict, "openDict");
        QTEST(FontName, "fontName");
        QTEST(dm.vBgColor, "bgColor");
        QTEST(dm.vMauchuHan, "mauchuHan");
        QTEST(dm.vKichthuocHan, "kichthuocHan");
    }

    // The rows give the run-key value, vStartWin before the read, and the expected flag. Only a
    // text or expandable value that is exactly the quoted program path, with the same letter case
    // and no arguments, sets the flag. An empty, numeric or byte value clears it. A missing value,
    // a hex(7) value or a missing key leaves the earlier flag untouched.
    void startWithSystem_data() {
        QTest::addColumn<QByteArray>("stored"); // %EXE% stands for the running executable
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("expected");
        QTest::newRow("quoted path")
            << QByteArray("\"Zentavo\"=\"\\\"%EXE%\\\"\"") << false << true;
        QTest::newRow("quoted path, expandable")
            << QByteArray("\"Zentavo\"=hex(2):%EXE16%") << false << true;
        QTest::newRow("other letter case")
            << QByteArray("\"Zentavo\"=\"\\\"%EXEUP%\\\"\"") << false << false;
        QTest::newRow("unquoted") << QByteArray("\"Zentavo\"=\"%EXE%\"") << false << false;
        QTest::newRow("with an argument")
            << QByteArray("\"Zentavo\"=\"\\\"%EXE%\\\" -x\"") << false << false;
        QTest::newRow("empty: unregistered") << QByteArray("\"Zentavo\"=\"\"") << true << false;
        QTest::newRow("a number") << QByteArray("\"Zentavo\"=dword:00000001") << true << false;
        QTest::newRow("bytes") << QByteArray("\"Zentavo\"=hex:22,2f") << true << false;
        QTest::newRow("value missing: unchanged") << QByteArray("\"Other\"=\"x\"") << true << true;
        QTest::newRow("other type: unchanged")
            << QByteArray("\"Zentavo\"=hex(7):41,00,00,00,00,00") << true << true;
        // The two missing-key rows differ only in the earlier flag, which shows that the read
        // leaves the flag as it was.
        QTest::newRow("key missing: unchanged") << kNoKey << true << true;
        QTest::newRow("key missing at start-up") << kNoKey << false << false;
    }

    void startWithSystem() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, before);
        const QString exe = programFilePath();
        // Builds the UTF-16LE byte list for the expandable row: each character's low byte becomes
        // two hex digits followed by a zero byte, so the quote character 0x22 becomes 22,00,. The
        // high byte is masked off and written as 00, so this only holds for paths whose characters
        // are below U+0100.
        QByteArray utf16;
        for (QChar c : u'"' + exe + u'"')
            utf16 += QByteArray::number(c.unicode() & 0xFF, 16).rightJustified(2, '0') + ",00,";
        // The trailing 00,00 adds the terminating NUL after the last character's own ,00,.
        stored.replace("%EXE16%", utf16 + "00,00");
        // The upper-case row expects no match, which assumes the program path contains lower-case
        // letters.
        stored.replace("%EXEUP%", exe.toUpper().toUtf8());
        stored.replace("%EXE%", exe.toUtf8());
        if (stored != kNoKey)
            writeStore(RegRoot::LocalMachine, settings::kRunKey, stored + "\r\n");

        TfrmDictionaryDM dm;
        // vStartWin is preset so that rows which leave it unchanged can be told apart from rows
        // that set or clear it.
        dm.vStartWin = before;
        dm.ReadSystemOptions();
        QTEST(dm.vStartWin, "expected");
    }

    // A stored name that is not text, or a missing style, resets both globals to the default pair:
    // 30 and its name. A missing name on its own leaves the name empty and keeps the stored style.
    void readActiveStyle_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("name");
        QTest::newRow("no key") << kNoKey << 0 << "";
        QTest::newRow("both stored")
            << options({"\"GlobalActiveStyle\"=dword:00000007", "\"GlobalActiveName\"=\"Black\""})
            << 7 << "Black";
        QTest::newRow("name stored as a number") << options({"\"GlobalActiveStyle\"=dword:00000007",
                                                             "\"GlobalActiveName\"=dword:00000001"})
                                                 << 30 << "Office2010Blue";
        QTest::newRow("style missing")
            << options({"\"GlobalActiveName\"=\"Black\""}) << 30 << "Office2010Blue";
        QTest::newRow("name missing: empty")
            << options({"\"GlobalActiveStyle\"=dword:00000007"}) << 7 << "";
    }

    void readActiveStyle() {
        QFETCH(QByteArray, stored);
        if (stored != kNoKey)
            writeStore(RegRoot::CurrentUser, settings::kOptionsKey, stored);
        // The temporary module exists only for the read; the results land in the globals
        // GlobalActiveStyle and GlobalActiveName.
        TfrmDictionaryDM().ReadActiveStyle();
        QTEST(GlobalActiveStyle, "style");
        QTEST(GlobalActiveName, "name");
    }

    // There is no store file yet, so the write must create the options key and both values: the
    // style as a DWORD and the name as plain text.
    void writeActiveStyleCreatesTheKey() {
        GlobalActiveStyle = 12;
        // A name with non-ASCII letters checks that text passes through the store file unchanged.
        GlobalActiveName = QString::fromUtf8("Lilian ẞ");
        TfrmDictionaryDM().WirteActiveStyle();
        const auto key = RegistryKey::open(RegRoot::CurrentUser, settings::kOptionsKey, false);
        QCOMPARE(key.valueType("GlobalActiveStyle"), RegType::Dword);
        QCOMPARE(key.readInteger("GlobalActiveStyle"), 12);
        QCOMPARE(key.valueType("GlobalActiveName"), RegType::Sz);
        QCOMPARE(key.readString("GlobalActiveName"), GlobalActiveName);

        // Clearing the globals and reading again proves that the values come from the file and not
        // from memory.
        GlobalActiveStyle = 0;
        GlobalActiveName.clear();
        TfrmDictionaryDM().ReadActiveStyle();
        QCOMPARE(GlobalActiveStyle, 12);
    }

    void writeActiveStyleIntoAnUnwritableStore() {
        // A plain file stands where the store's folder should be.
        QFile file(dir_->filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The store folder now lies beneath a regular file, so neither mkpath nor the write can
        // succeed.
        qputenv("ZENTAVO_REGISTRY_DIR", file.fileName().toUtf8() + "/store");
        GlobalActiveStyle = 3;
        TfrmDictionaryDM().WirteActiveStyle(); // reports nothing
        // The failed write creates no key and leaves the style held in memory alone.
        QVERIFY(!RegistryKey::exists(RegRoot::CurrentUser, settings::kOptionsKey));
        QCOMPARE(GlobalActiveStyle, 3);
    }

    // Each row gives one stored line for value V under \\Some\\Key, the data expected back, and
    // the error code thrown (0 when nothing is thrown). Text and expandable values come back as
    // QString with no expansion. DWORDs come back as signed qint32, so fffffffe reads as -2. Bytes
    // come back as QByteArray. Another type or a missing V throws 1012, and a missing key throws
    // 2.
    void getRegistryData_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<RegData>("expected");
        QTest::addColumn<int>("error"); // 0 for success
        QTest::newRow("text") << QByteArray("\"V\"=\"abc\"") << RegData(QString("abc")) << 0;
        QTest::newRow("expandable, not expanded")
            << QByteArray("\"V\"=hex(2):25,00,41,00,25,00,00,00") << RegData(QString("%A%")) << 0;
        QTest::newRow("integer") << QByteArray("\"V\"=dword:fffffffe") << RegData(qint32(-2)) << 0;
        QTest::newRow("bytes") << QByteArray("\"V\"=hex:00,ff,10")
                               << RegData(QByteArray("\0\xff\x10", 3)) << 0;
        QTest::newRow("other type") << QByteArray("\"V\"=hex(7):41,00,00,00") << RegData() << 1012;
        QTest::newRow("missing value") << QByteArray("\"W\"=\"x\"") << RegData() << 1012;
        QTest::newRow("missing key") << kNoKey << RegData() << 2;
    }

    void getRegistryData() {
        QFETCH(QByteArray, line);
        QFETCH(RegData, expected);
        QFETCH(int, error);
        if (line != kNoKey)
            writeStore(RegRoot::LocalMachine, "\\Some\\Key", line + "\r\n");
        TfrmDictionaryDM dm;
        try {
            // The key is written without a trailing backslash but asked for with one, so both
            // spellings must name the same key.
            const RegData got = dm.GetRegistryData(RegRoot::LocalMachine, "\\Some\\Key\\", "V");
            // Reaching this line means nothing was thrown, which only the success rows allow.
            QCOMPARE(error, 0);
            QVERIFY(got == expected);
        } catch (const RegistryError& e) {
            // The error text must be the one registryErrorText gives for the same code.
            QCOMPARE(e.code(), error);
            QCOMPARE(e.text(), registryErrorText(error));
        }
    }

    // Each row gives an existing line under \\K, the kind passed to SetRegistryData, the data, and
    // the value expected in the store. Kind 1 writes text and turns a number into its digits. Kind
    // 2 writes expandable text. Kind 3 writes a DWORD, parsing text such as 17 and refusing text
    // that is not a number. Kind 4 writes bytes and refuses text. Kind 0 keeps the type of an
    // existing text or DWORD value and fails when V is missing or has another type. Any other kind
    // fails.
    void setRegistryData_data() {
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<int>("kind");
        QTest::addColumn<RegData>("data");
        QTest::addColumn<RegValue>("stored"); // type None: the call must fail with 1013
        const QByteArray none;
        const RegValue fails;
        QTest::newRow("text") << none << 1 << RegData(QString("x y")) << RegValue::fromText("x y");
        QTest::newRow("number as text") << none << 1 << RegData(42) << RegValue::fromText("42");
        QTest::newRow("expandable")
            << none << 2 << RegData(QString("%P%")) << RegValue::fromText("%P%", RegType::ExpandSz);
        // -5 goes through quint32, so the stored DWORD holds its two's-complement bit pattern.
        QTest::newRow("integer") << none << 3 << RegData(-5) << RegValue::fromDword(quint32(-5));
        QTest::newRow("integer from text")
            << none << 3 << RegData(QString("17")) << RegValue::fromDword(17);
        QTest::newRow("integer from bad text") << none << 3 << RegData(QString("abc")) << fails;
        QTest::newRow("bytes") << none << 4 << RegData(QByteArray("\x01\x00\xfe", 3))
                               << RegValue::fromBytes(QByteArray("\x01\x00\xfe", 3));
        QTest::newRow("bytes from text") << none << 4 << RegData(QString("01")) << fails;
        QTest::newRow("kind 0 keeps text")
            << QByteArray("\"V\"=\"old\"") << 0 << RegData(5) << RegValue::fromText("5");
        QTest::newRow("kind 0 keeps integer") << QByteArray("\"V\"=dword:00000001") << 0
                                              << RegData(QString("9")) << RegValue::fromDword(9);
        QTest::newRow("kind 0 for a missing value") << none << 0 << RegData(QString("x")) << fails;
        QTest::newRow("kind 0 over another type")
            << QByteArray("\"V\"=hex(7):00,00") << 0 << RegData(QString("x")) << fails;
        QTest::newRow("unknown kind") << none << 7 << RegData(QString("x")) << fails;
    }

    void setRegistryData() {
        QFETCH(QByteArray, existing);
        QFETCH(int, kind);
        QFETCH(RegData, data);
        QFETCH(RegValue, stored);
        // The key is written in every row, holding either the existing line or no value, so the
        // write always targets a key that exists.
        writeStore(RegRoot::CurrentUser, "\\K", existing + "\r\n");
        // before is empty when V is absent; it is the reference for the rows that must change
        // nothing.
        const auto before = RegistryKey::open(RegRoot::CurrentUser, "\\K", false).value("V");

        TfrmDictionaryDM dm;
        try {
            dm.SetRegistryData(RegRoot::CurrentUser, "\\K", "V", kind, data);
            QVERIFY(stored.type != RegType::None);
        } catch (const RegistryError& e) {
            QCOMPARE(stored.type, RegType::None);
            QCOMPARE(e.code(), 1013);
            // The failure carries a fixed message text alongside code 1013.
            QCOMPARE(e.text(), QString("Không ghi được khóa thiết lập."));
        }
        const auto after = RegistryKey::open(RegRoot::CurrentUser, "\\K", false).value("V");
        if (stored.type == RegType::None) {
            // A failed call must leave V exactly as it was, whether it was absent or held an old
            // value.
            QVERIFY(after == before); // nothing written
        } else {
            QVERIFY(after.has_value());
            QCOMPARE(*after, stored);
        }
    }

    void bytesRoundTripThroughTheDataModule() {
        QByteArray bytes;
        // i * 7 is taken modulo 256 by the char cast, so the 300 bytes include zero and values
        // above 0x7F. For example, i = 37 gives 259 and stores byte 3.
        for (int i = 0; i < 300; ++i)
            bytes.append(char(i * 7));
        TfrmDictionaryDM dm;
        dm.SetRegistryData(RegRoot::LocalMachine, "\\A\\B\\C", "Blob", 4, bytes);
        // The read uses a lower-case key path and value name, so the round trip also checks that
        // key and value lookup ignores letter case.
        QCOMPARE(
            std::get<QByteArray>(dm.GetRegistryData(RegRoot::LocalMachine, "\\a\\b\\c", "blob")),
            bytes);
    }
};

// Builds a main that runs the cases under a core application, with no GUI.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"

/*
 * Checks the file-backed registry store: values written through RegistryKey are read back with
 * their type and size, and the registry-export text file behind them is read directly. init gives
 * each test a fresh temporary folder through ZENTAVO_REGISTRY_DIR, so registryFilePath resolves
 * inside it and no two tests share a store. Several tests start the REGISTRY_WRITER program as a
 * second process to exercise locking, concurrent writes and permission failures. Others damage the
 * file, change its encoding or cap the file size, then check that unparsed lines and the old
 * content survive.
 */
#include "platform/registry/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringEncoder>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace platform;

// Lets RegValue serve as a QTest data column and as a QFETCH target in roundTrip.
Q_DECLARE_METATYPE(platform::RegValue)

namespace {

// Has both a leading and a trailing backslash; namesIgnoreCase opens the same key with neither, so
// open accepts either form.
const QString kKey = QStringLiteral("\\Software\\Quorbel\\Zentavo\\Options\\");

// Gives an empty array when the file cannot be opened, so a store that was never written compares
// like an empty one.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed open records the test failure but returns only from this helper, so the calling test
// goes on running.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class TestRegistry : public QObject {
    Q_OBJECT

private:
    // init replaces this for each test, and the old QTemporaryDir removes its folder and the store
    // in it when destroyed.
    std::unique_ptr<QTemporaryDir> dir_;
    // Resolves through the environment variable set in init, so it always points into the current
    // test's folder.
    QString userFile() const { return registryFilePath(RegRoot::CurrentUser); }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        // Must be set before any RegistryKey call; folderThatCannotExist changes it mid-test to
        // point somewhere unusable.
        qputenv("ZENTAVO_REGISTRY_DIR", dir_->path().toUtf8());
    }

    // Rows cover text with quotes, NUL, non-BMP characters and mixed line breaks, DWORD edge
    // values, and binary data from 0 up to 2048 bytes. Each must survive the file's text forms
    // unchanged.
    void roundTrip_data() {
        QTest::addColumn<RegValue>("value");
        // Holds the bytes 0x00 through 0xFF in order; repeated(8) below makes 2048 bytes.
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        QTest::newRow("text") << RegValue::fromText("Segoe UI");
        QTest::newRow("empty text") << RegValue::fromText("");
        QTest::newRow("quotes and backslashes") << RegValue::fromText("\"C:\\a b\\c.exe\"");
        QTest::newRow("vietnamese and ext-b")
            << RegValue::fromText(QString::fromUtf8("Chữ ngẫu nhiên 𠀀𪚥"));
        QTest::newRow("line breaks") << RegValue::fromText("a\r\nb\nc");
        QTest::newRow("embedded nul") << RegValue::fromText(QString("ab") + QChar(0) + "cd");
        QTest::newRow("expand text") << RegValue::fromText("%HOME%\\x \"y\"", RegType::ExpandSz);
        QTest::newRow("dword zero") << RegValue::fromDword(0);
        QTest::newRow("dword system colour") << RegValue::fromDword(0xFF000005);
        QTest::newRow("dword max") << RegValue::fromDword(0xFFFFFFFF);
        QTest::newRow("bytes empty") << RegValue::fromBytes({});
        QTest::newRow("bytes all 256") << RegValue::fromBytes(all);
        QTest::newRow("bytes long") << RegValue::fromBytes(all.repeated(8));
    }

    // Values written just before and just after V show that V's encoding, possibly spread over
    // several continued lines, neither swallows nor damages the entries around it.
    void roundTrip() {
        QFETCH(RegValue, value);
        const auto key = RegistryKey::open(RegRoot::CurrentUser, kKey, true);
        key.setValue("Before", RegValue::fromDword(7));
        key.setValue("V", value);
        key.setValue("After", RegValue::fromText("after"));

        // Reads through a second handle opened without create, so the value has to be found again
        // by name in the store.
        const auto back = RegistryKey::open(RegRoot::CurrentUser, kKey, false).value("V");
        QVERIFY(back.has_value());
        QCOMPARE(*back, value);
        // Type and size are asked through the first handle and must match RegValue's own type and
        // size().
        QCOMPARE(key.valueType("V"), value.type);
        QCOMPARE(key.valueSize("V"), value.size());
        // Neighbours survive the multi-line forms.
        QCOMPARE(key.readInteger("Before"), 7);
        QCOMPARE(key.readString("After"), QString("after"));
    }

    // Sizes follow the Windows registry's convention: text counts UTF-16 bytes plus the
    // terminating NUL, so "abc" is 3 × 2 + 2 = 8; a DWORD is 4; binary data is its length.
    void sizesAsTheRegistryReportsThem() {
        const auto key = RegistryKey::open(RegRoot::CurrentUser, kKey, true);
        key.writeString("S", "abc");
        key.writeInteger("D", -1);
        key.writeBinary("B", QByteArray(5, 'x'));
        QCOMPARE(key.valueSize("S"), 8); // three UTF-16 units and the NUL
        QCOMPARE(key.valueSize("D"), 4);
        QCOMPARE(key.valueSize("B"), 5);
        // A missing name yields -1 and RegType::None instead of throwing, unlike readInteger.
        QCOMPARE(key.valueSize("Missing"), -1);
        QCOMPARE(key.valueType("Missing"), RegType::None);
        // -1 is stored as the DWORD 0xFFFFFFFF and read back signed as -1.
        QCOMPARE(key.readInteger("D"), -1);
    }

    // readString stops at the first NUL, returns ExpandSz text without expanding it, returns an
    // empty QString for a missing name, and throws for a DWORD. readInteger throws for both text
    // and a missing name.
    void textReadRules() {
        const auto key = RegistryKey::open(RegRoot::CurrentUser, kKey, true);
        key.writeString("Nul", QString("left") + QChar(0) + "right");
        key.writeExpandString("Exp", "%PATH%");
        key.writeInteger("Int", 3);
        QCOMPARE(key.readString("Nul"), QString("left"));
        QCOMPARE(key.readString("Exp"), QString("%PATH%"));
        QCOMPARE(key.readString("Missing"), QString());
        try {
            key.readString("Int");
            QFAIL("a number read as text");
        } catch (const RegistryError& e) {
            QCOMPARE(e.code(), int(kErrorBadRegistryRead));
            // The message is compared verbatim, so any change to the wording breaks this check.
            QCOMPARE(e.text(), QString("Không đọc được khóa thiết lập."));
        }
        QVERIFY_THROWS_EXCEPTION(RegistryError, key.readInteger("Exp"));
        QVERIFY_THROWS_EXCEPTION(RegistryError, key.readInteger("Missing"));
    }

    // Path segments and value names match regardless of case, and the key path is accepted with or
    // without its leading and trailing backslash.
    void namesIgnoreCase() {
        RegistryKey::open(RegRoot::CurrentUser, "\\Software\\Quorbel\\Zentavo\\Options", true)
            .writeInteger("OpenDict", 2);
        const auto key =
            RegistryKey::open(RegRoot::CurrentUser, "software\\QUORBEL\\zentavo\\options\\", false);
        QCOMPARE(key.readInteger("opendict"), 2);
        key.writeInteger("OPENDICT", 3);
        QCOMPARE(key.readInteger("OpenDict"), 3);
        // Rewritten in place under its first spelling, not added beside.
        QCOMPARE(readAll(userFile()).toLower().count("\"opendict\"="), 1);
        QVERIFY(readAll(userFile()).contains("\"OpenDict\"=dword:00000003"));
    }

    // Opening a missing key without create throws FileNotFound and leaves no file. Opening with
    // create brings every ancestor key into existence.
    void openCreatesParentsOnlyWhenAsked() {
        try {
            RegistryKey::open(RegRoot::CurrentUser, kKey, false);
            QFAIL("opened a missing key");
        } catch (const RegistryError& e) {
            QCOMPARE(e.code(), int(kErrorFileNotFound));
        }
        QVERIFY(!QFile::exists(userFile())); // opening never writes
        RegistryKey::open(RegRoot::CurrentUser, kKey, true);
        QVERIFY(RegistryKey::exists(RegRoot::CurrentUser, "\\Software\\Quorbel"));
        QVERIFY(RegistryKey::exists(RegRoot::CurrentUser, kKey));
        QVERIFY(!RegistryKey::exists(RegRoot::CurrentUser, "\\Software\\Quorbel\\Other"));
        // The same path under LocalMachine stays absent, because each root is kept separately.
        QVERIFY(!RegistryKey::exists(RegRoot::LocalMachine, kKey)); // roots are apart
    }

    void fileIsReadableRegText() {
        const auto key = RegistryKey::open(RegRoot::CurrentUser, kKey, true);
        key.writeInteger("BgColor", int(0xFF000005));
        key.writeString("FontName", "Segoe UI");
        const QByteArray text = readAll(userFile());
        // The file must start with the export header and use CR LF line ends, as a Windows .reg
        // export does.
        QVERIFY(text.startsWith("Windows Registry Editor Version 5.00\r\n"));
        QVERIFY(text.contains("[HKEY_CURRENT_USER\\Software\\Quorbel\\Zentavo\\Options]\r\n"));
        // A DWORD is written as eight lowercase hex digits; int(0xFF000005) is negative but is
        // stored as its unsigned bits.
        QVERIFY(text.contains("\"BgColor\"=dword:ff000005\r\n"));
        QVERIFY(text.contains("\"FontName\"=\"Segoe UI\"\r\n"));

        // A value long enough to go on over several lines: each ends in a
        // backslash and CR LF, and no line end holds a lone CR.
        QByteArray bytes;
        for (int i = 0; i < 64; ++i)
            bytes += char(i);
        key.writeBinary("Long", bytes);
        const QByteArray withLong = readAll(userFile());
        QVERIFY(withLong.contains("\"Long\"=hex:00,01,02,"));
        // Each continuation is a comma, a backslash, CR LF and a two-space indent; 64 bytes as
        // "xx," come to 192 characters, and the test requires at least two such breaks.
        QVERIFY(withLong.count(",\\\r\n  ") >= 2);
        QVERIFY(!withLong.contains("\r\r"));
        // Equal counts mean every LF follows a CR, so no line ends with a bare LF.
        QCOMPARE(withLong.count("\r\n"), withLong.count('\n'));
        QCOMPARE(key.readBinary("Long"), bytes);
    }

    // Each row starts with a valid header, key and OpenDict line, then adds one kind of damage: a
    // cut-off line, garbage, invalid UTF-8, LF-only endings or a UTF-8 mark.
    void damagedFileStillReads_data() {
        QTest::addColumn<QByteArray>("content");
        const QByteArray head = "Windows Registry Editor Version 5.00\r\n\r\n"
                                "[HKEY_CURRENT_USER\\Software\\Quorbel\\Zentavo\\Options]\r\n"
                                "\"OpenDict\"=dword:00000002\r\n";
        QTest::newRow("truncated mid-line") << head + "\"FontName\"=\"Seg";
        QTest::newRow("truncated hex") << head + "\"Bytes\"=hex:01,02,\\\r\n  03,";
        QTest::newRow("garbage lines") << head + "%%% not a line\r\n\"X\"=dword:zz\r\n=\r\n[\r\n";
        QTest::newRow("not utf-8") << head + "\"Bad\"=\"\xff\xfe\xc3\"\r\n\xc0\xaf\r\n";
        QTest::newRow("lf only") << QByteArray(head).replace("\r\n", "\n");
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + head;
    }

    void damagedFileStillReads() {
        QFETCH(QByteArray, content);
        // The file is written directly here, so its folder has to be made first.
        QDir().mkpath(QFileInfo(userFile()).absolutePath());
        writeAll(userFile(), content);

        const auto key = RegistryKey::open(RegRoot::CurrentUser, kKey, false);
        QCOMPARE(key.readInteger("OpenDict"), 2);

        // A write after loading damaged content must keep OpenDict and add the new value.
        key.writeInteger("KichthuocHan", 5);
        QCOMPARE(key.readInteger("KichthuocHan"), 5);
        QCOMPARE(key.readInteger("OpenDict"), 2);
        // Every line we could not parse is still there, byte for byte.
        const QByteArray after = readAll(userFile());
        // Removing the mark and splitting on LF with trimming lets one check serve both CR LF and
        // LF rows: every nonblank original line must appear somewhere in the new file.
        for (QByteArray line : QByteArray(content).replace("\xEF\xBB\xBF", "").split('\n')) {
            line = line.trimmed();
            if (!line.isEmpty())
                QVERIFY2(after.contains(line), line.constData());
        }
    }

    // Makes the store folder read-only, lets a second writer try and fail, and expects exit code
    // 1, a message naming the file and the cause, and the file unchanged.
    void readOnlyFolderKeepsOldFile() {
        const auto key = RegistryKey::open(RegRoot::CurrentUser, kKey, true);
        key.writeInteger("OpenDict", 2);
        const QByteArray before = readAll(userFile());
        const QString folder = QFileInfo(userFile()).absolutePath();
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));

        // Another copy of the program tries to write; as root it runs as nobody,
        // for whom the folder's mode holds.
        QProcess writer;
        // Root ignores mode bits, so the child switches to uid and gid 65534 before it runs; if it
        // cannot, it exits with 99, which then fails the exit-code check.
        if (geteuid() == 0) {
            writer.setChildProcessModifier([] {
                if (setgid(65534) != 0 || setuid(65534) != 0)
                    _exit(99);
            });
        }
        writer.start(REGISTRY_WRITER, {kKey, "OpenDict", "1"});
        QVERIFY(writer.waitForFinished(30'000));
        const QByteArray error = writer.readAllStandardError();
        // Write permission is restored before any assertion, so a failing check still leaves a
        // folder the temporary directory can delete.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(writer.exitCode(), 1); // failed, and said so: the file, why, what to do
        const QString said = QString::fromUtf8(error);
        QVERIFY2(said.startsWith("registry_writer: Không ghi được tệp thiết lập \"" + userFile() +
                                 "\": tài khoản này không có quyền ghi.") &&
                     said.contains("Hãy cho tài khoản của bạn quyền ghi"),
                 error.constData());
        QCOMPARE(readAll(userFile()), before);
        QCOMPARE(key.readInteger("OpenDict"), 2);
    }

    // Capping RLIMIT_FSIZE at the store's current size makes any write that grows the file fail.
    // Ignoring SIGXFSZ turns that into a write error instead of killing the test process.
    void aWriteThatDoesNotFitKeepsTheOldFile() {
        const auto key = RegistryKey::open(RegRoot::CurrentUser, kKey, true);
        key.writeString("FontName", "Arial");
        const QByteArray before = readAll(userFile());
        // The process may write no file larger than the store is now, so the
        // next growth is cut short as on a full disk.
        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old;
        // "Tahoma" has one character more than "Arial", so the rewritten file would be at least
        // one byte over the cap.
        limit.rlim_cur = rlim_t(before.size());
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        int code = 0;
        QString said;
        try {
            key.writeString("FontName", "Tahoma");
        } catch (const RegistryError& e) {
            code = e.code();
            said = e.text();
        }
        // The limit and the signal handler are restored before the checks, so a failing check does
        // not leave the rest of the run capped.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(code, int(kErrorBadRegistryWrite));
        QVERIFY2(said.startsWith("Không ghi được tệp thiết lập \"" + userFile() + "\"") &&
                     said.contains("Hãy giải phóng chỗ trống"),
                 qPrintable(said));
        // After the failed write, the original bytes are still in place.
        QCOMPARE(readAll(userFile()), before);
        QCOMPARE(key.readString("FontName"), QString("Arial"));
    }

    // The variable now points below a regular file, so the folder cannot be made: open with create
    // throws, and exists reports false instead of throwing.
    void folderThatCannotExist() {
        // A file stands where the folder should be.
        writeAll(dir_->filePath("plain-file"), "x");
        qputenv("ZENTAVO_REGISTRY_DIR", dir_->filePath("plain-file/sub").toUtf8());
        QVERIFY_THROWS_EXCEPTION(RegistryError,
                                 RegistryKey::open(RegRoot::CurrentUser, kKey, true));
        QVERIFY(!RegistryKey::exists(RegRoot::CurrentUser, kKey));
    }

    void twoProcessesWritingAtOnceLoseNothing() {
        constexpr int kCount = 40;
        QProcess a, b;
        // The third argument is a count: the writer stores names prefix0 to prefix(N-1) with value
        // i, as the reads below and Other0 in the lock test show.
        a.start(REGISTRY_WRITER, {kKey, "A", QString::number(kCount)});
        b.start(REGISTRY_WRITER, {kKey, "B", QString::number(kCount)});
        for (QProcess* p : {&a, &b}) {
            QVERIFY(p->waitForFinished(60'000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            // Shows the writer's stderr when it fails.
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        const auto key = RegistryKey::open(RegRoot::CurrentUser, kKey, false);
        // All 80 values must be present, so neither process's rewrite dropped what the other had
        // added.
        for (int i = 0; i < kCount; ++i) {
            QCOMPARE(key.readInteger("A" + QString::number(i)), i);
            QCOMPARE(key.readInteger("B" + QString::number(i)), i);
        }
    }

    // What a writer killed while holding the lock leaves beside the store.
    void aLockLeftByAKilledWriterIsTaken_data() {
        QTest::addColumn<QByteArray>("lockFile");
        // Starting and reaping `true` yields the id of a process that has already ended.
        QProcess ended;
        ended.start("true", {});
        QVERIFY(ended.waitForFinished(10'000));
        const QByteArray gone = QByteArray::number(ended.processId());
        const QByteArray host = QSysInfo::machineHostName().toUtf8();
        QTest::newRow("empty: killed before writing its id") << QByteArray();
        QTest::newRow("half an id") << gone.left(1);
        // The lock content, as these rows lay it out, is a process id, a program name and a host
        // name, each on its own line.
        QTest::newRow("a process that has ended") << gone + "\nregistry_writer\n" + host + "\n";
        QTest::newRow("a process that has ended, under another host name")
            << gone + "\nregistry_writer\nan-older-name-of-this-machine\n";
    }

    // Plants a leftover lock beside the store. Both the child writer and this process must take it
    // over, and no lock file may remain afterwards.
    void aLockLeftByAKilledWriterIsTaken() {
        QFETCH(QByteArray, lockFile);
        const auto key = RegistryKey::open(RegRoot::CurrentUser, kKey, true);
        key.writeInteger("OpenDict", 1);
        writeAll(userFile() + ".lock", lockFile);

        // Another copy of the program writes at once, and so does this one.
        QProcess writer;
        writer.start(REGISTRY_WRITER, {kKey, "Other", "1"});
        QVERIFY(writer.waitForFinished(60'000));
        QVERIFY2(writer.exitCode() == 0, writer.readAllStandardError().constData());
        key.writeInteger("OpenDict", 2);

        // With a count of 1, the writer stored Other0 with the value 0.
        QCOMPARE(key.readInteger("Other0"), 0);
        QCOMPARE(key.readInteger("OpenDict"), 2);
        QVERIFY(!QFile::exists(userFile() + ".lock"));
    }

    // A file as the Windows registry editor exports it (UTF-16LE after a
    // byte-order mark), and UTF-8 with and without a mark: each is read, and
    // a write keeps its encoding, its mark and its other lines, a damaged
    // one (half a surrogate pair, bytes that are no UTF-8) byte for byte.
    void encodingsAreReadAndKept_data() {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<QByteArray>("damaged");
        QTest::newRow("UTF-16LE with a mark")
            << "utf-16le" << QByteArray("\xFF\xFE") << QByteArray(";\0\x01\xD8\r\0\n\0", 8);
        QTest::newRow("UTF-16LE without a mark")
            << "utf-16le" << QByteArray() << QByteArray(";\0\x01\xD8\r\0\n\0", 8);
        QTest::newRow("UTF-8 with a mark")
            << "utf-8" << QByteArray("\xEF\xBB\xBF") << QByteArray(";\xFF\xFE\r\n");
        QTest::newRow("UTF-8") << "utf-8" << QByteArray() << QByteArray(";\xC3\x28\r\n");
    }

    void encodingsAreReadAndKept() {
        QFETCH(QString, encoding);
        QFETCH(QByteArray, mark);
        QFETCH(QByteArray, damaged);
        // QStringEncoder writes no byte-order mark unless flagged to, so a mark appears only where
        // the row supplies one.
        const auto encode = [&](const QString& text) {
            QStringEncoder encoder(encoding == "utf-16le" ? QStringEncoder::Utf16LE
                                                          : QStringEncoder::Utf8);
            return QByteArray(encoder(text));
        };
        const QString text =
            QString::fromUtf8("Windows Registry Editor Version 5.00\r\n"
                              "\r\n"
                              "[HKEY_CURRENT_USER\\Software\\Quorbel\\Zentavo\\Options]\r\n"
                              "\"OpenDict\"=dword:00000002\r\n"
                              "\"FontName\"=\"Times New Roman\"\r\n"
                              "\"Ghi chú\"=\"Chữ Hán 𠀀 漢\"\r\n"
                              "; một dòng người dùng tự ghi\r\n"
                              "\r\n");
        QDir().mkpath(QFileInfo(userFile()).absolutePath());
        // The damaged bytes come after the valid text, as a last line the decoder cannot read
        // cleanly.
        writeAll(userFile(), mark + encode(text) + damaged);

        QVERIFY2(RegistryKey::exists(RegRoot::CurrentUser, kKey), "the file was not read");
        const auto key = RegistryKey::open(RegRoot::CurrentUser, kKey, false);
        QCOMPARE(key.readInteger("OpenDict"), 2);
        // Name matching ignores case for non-ASCII letters too, and the non-BMP character in the
        // value decodes intact.
        QCOMPARE(key.readString("ghi CHÚ"), QString::fromUtf8("Chữ Hán 𠀀 漢"));

        key.writeString("FontName", QString::fromUtf8("Tahoma"));
        key.writeInteger("KichthuocHan", 5);
        // The expected file changes FontName in place and adds the new value right after the key's
        // last value line, ahead of the user's comment line; everything else stays identical.
        const QString written =
            QString(text)
                .replace("\"FontName\"=\"Times New Roman\"", "\"FontName\"=\"Tahoma\"")
                .replace(QString::fromUtf8("𠀀 漢\"\r\n"),
                         QString::fromUtf8("𠀀 漢\"\r\n\"KichthuocHan\"=dword:00000005\r\n"));
        // Comparing hex dumps makes any differing bytes readable when the check fails.
        QCOMPARE(readAll(userFile()).toHex(' '), (mark + encode(written) + damaged).toHex(' '));
        QCOMPARE(key.readString("FontName"), QString("Tahoma"));
        QCOMPARE(key.readInteger("KichthuocHan"), 5);
        QCOMPARE(key.readInteger("OpenDict"), 2);
    }

    // Text in an encoding the store cannot tell is never rewritten: one
    // write in the wrong form would lose the file.
    void anUnknownEncodingIsNeverWritten_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QString text =
            QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                           "[HKEY_CURRENT_USER\\Software\\Quorbel\\Zentavo\\Options]\r\n"
                           "\"OpenDict\"=dword:00000002\r\n");
        const auto encoded = [&](QStringConverter::Encoding encoding) {
            return QByteArray(QStringEncoder(encoding)(text));
        };
        QTest::newRow("UTF-16BE with a mark") << "\xFE\xFF" + encoded(QStringConverter::Utf16BE);
        QTest::newRow("UTF-16BE without a mark") << encoded(QStringConverter::Utf16BE);
        // This mark begins with the same two bytes as the UTF-16LE mark, so the row checks that a
        // UTF-32LE file is not taken for UTF-16LE.
        QTest::newRow("UTF-32LE with a mark")
            << QByteArray("\xFF\xFE\0\0", 4) + encoded(QStringConverter::Utf32LE);
    }

    // The throw may come from open or from the write; either way, the error text is checked and
    // the file must be unchanged.
    void anUnknownEncodingIsNeverWritten() {
        QFETCH(QByteArray, bytes);
        QDir().mkpath(QFileInfo(userFile()).absolutePath());
        writeAll(userFile(), bytes);
        // If nothing throws, said stays empty and the startsWith check fails.
        QString said;
        try {
            RegistryKey::open(RegRoot::CurrentUser, kKey, true).writeInteger("OpenDict", 3);
        } catch (const RegistryError& e) {
            said = e.text();
        }
        QVERIFY2(said.startsWith("Không ghi vào tệp thiết lập \"" + userFile() +
                                 "\": không nhận ra bảng mã"),
                 qPrintable(said));
        QCOMPARE(readAll(userFile()).toHex(' '), bytes.toHex(' '));
    }

    // The codes are given as plain numbers; each must map to the same text through
    // registryErrorText and through RegistryError::text.
    void errorTexts_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("1012") << 1012 << "Không đọc được khóa thiết lập.";
        QTest::newRow("1013") << 1013 << "Không ghi được khóa thiết lập.";
    }

    void errorTexts() {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(registryErrorText(code), text);
        QCOMPARE(RegistryError(code).text(), text);
    }
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"

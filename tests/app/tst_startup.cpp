// The start-up failure path, run as a real process: a copy of the program in
// a folder without its dictionary, with a pkexec of our own first on PATH
// that records what it was asked to start; and what start-up makes of a
// hostile machine: no home, a database that is no file, Firebird's reasons.
#include "DictionaryFixture.h"
#include "app/ProcessEnvironment.h"
#include "data/WordStatements.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// User and group id a child switches to when the tests run as root; it is also the owner expected
// of what that child creates.
constexpr uid_t kNobody = 65534;

// Writes the content and makes it readable and runnable by owner, group and others, so a child
// that switched to another user can still start the copy. A failed check returns from this helper
// only; the calling test is marked failed and goes on.
void writeExecutable(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                             QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                             QFile::ExeGroup));
}

// As root, a child runs as nobody: an ordinary user, for whom modes hold.
void runAsOrdinaryUser(QProcess& process) {
    // Only root may change user; otherwise the child keeps the test's own user, which is already
    // an ordinary one.
    if (geteuid() == 0) {
        process.setChildProcessModifier([] {
            // The group goes first, since after setuid gives up root a setgid would be refused. A
            // failed switch ends the child at once, so it never goes on running as root.
            if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
                _exit(99);
        });
    }
}

// The user id a child of runAsOrdinaryUser runs as. As a non-root user this is the test's own id,
// so a chown to it leaves owners as they are, and ownership checks compare against it.
uid_t ordinaryUser() {
    return geteuid() == 0 ? kNobody : geteuid();
}

// A program folder of its own in a temporary folder that every user may
// enter: the program, the built Firebird root, the skin package and, if
// asked, the dictionary.
QString makeProgramFolder(const QTemporaryDir& dir, const QString& name, const QString& program,
                          bool withDictionary) {
    // The temporary folder may be read and entered by others but not written, so a child running
    // as the ordinary user can reach the program inside. Every failure below returns an empty
    // string, which the callers check.
    const QString folder = dir.filePath(name);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::ExeOther);
    // mkpath also makes the program folder itself, as the parent of firebird.
    if (!QDir().mkpath(folder + "/firebird"))
        return {};
    QFile source(program);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    // A copy, not a link, so the program's folder is this one: the failure messages then name the
    // dictionary beside this copy.
    writeExecutable(folder + "/zentavo", source.readAll());
    // Only the top level of the built Firebird root is walked; System adds special files and links
    // whose target is gone, which Files alone would leave out.
    QDirIterator root(builtProgramFolder() + "firebird", QDir::Files | QDir::System);
    while (root.hasNext()) {
        const QFileInfo file(root.next());
        const QString copy = folder + "/firebird/" + file.fileName();
        // A link is made again to the same target (symLinkTarget gives an absolute path), so it
        // still resolves from the new place; other entries are copied.
        if (file.isSymLink() ? !QFile::link(file.symLinkTarget(), copy)
                             : !QFile::copy(file.filePath(), copy))
            return {};
    }
    // The skin package and the dictionary are linked into the folder rather than copied.
    if (!QFile::link(builtProgramFolder() + "AllSkins.skinres", folder + "/AllSkins.skinres"))
        return {};
    // Without the dictionary, start-up fails on opening it, which is what the failure tests need.
    if (withDictionary &&
        !QFile::link(builtProgramFolder() + "HANVIET.FDB", folder + "/HANVIET.FDB"))
        return {};
    return folder;
}

// The lines of a failed start that say why: the first of ours and the
// further messages that follow it, each after a "-".
QStringList reasonLines(QProcess& run) {
    // Lines before the first "zentavo:" line are skipped; after it, lines starting with "-" are
    // added, and the first other line ends the list. Example: "x", "zentavo: a", "-b", "-c", "",
    // "-d" gives "zentavo: a", "-b", "-c". It reads all of the standard error, so a second call on
    // the same run finds nothing.
    QStringList said;
    for (const QString& line : QString::fromUtf8(run.readAllStandardError()).split('\n')) {
        if (said.isEmpty() ? line.startsWith("zentavo:") : line.startsWith('-'))
            said << line;
        else if (!said.isEmpty())
            break;
    }
    return said;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the copy's name, whether the relaunch marker is set, whether the child runs
    // as an ordinary user, and whether a call to pkexec is expected; only the row with the fixed
    // name, no marker and an ordinary user expects one.
    void failedOpen_data() {
        QTest::addColumn<QString>("programName");
        QTest::addColumn<bool>("marker"); // started by an earlier relaunch
        QTest::addColumn<bool>("ordinaryUser");
        QTest::addColumn<bool>("relaunch");
        QTest::newRow("an ordinary user is relaunched") << "zentavo" << false << true << true;
        QTest::newRow("a relaunched run is not") << "zentavo" << true << true << false;
        QTest::newRow("root is not") << "zentavo" << false << false << false;
        // The relaunch names folder + "/zentavo", so a copy under another name has no program at
        // that path, and no call is expected.
        QTest::newRow("renamed program: the fixed name is missing")
            << "zentavo-renamed" << false << true << false;
    }

    void failedOpen() {
        QFETCH(QString, programName);
        QFETCH(bool, marker);
        QFETCH(bool, ordinaryUser);
        QFETCH(bool, relaunch);
        const bool root = geteuid() == 0;
        // The root row needs a test run as root; the other rows run as nobody under root and as
        // the test's own user otherwise.
        if (!ordinaryUser && !root)
            QSKIP("needs root to run as root");

        QTemporaryDir dir;
        // Open to every user, for writing too, since HOME and the registry folder point here and
        // the child may run as nobody.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::WriteOther | QFile::ExeOther));
        const QString folder = dir.filePath("program");
        const QString bin = dir.filePath("bin");
        QVERIFY(QDir().mkpath(folder) && QDir().mkpath(bin));
        // The program folder can be read and entered by others, but only its owner may write in
        // it.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::ExeOther);
        // Others may write in bin, so the pkexec of our own, running as the child's user, can
        // create its record file there.
        QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
        const QString program = folder + "/" + programName;
        QFile source(ZENTAVO_EXECUTABLE);
        QVERIFY(source.open(QIODevice::ReadOnly));
        writeExecutable(program, source.readAll());
        const QString record = bin + "/pkexec-called";
        // That pkexec writes each argument it gets on a line of its own into the record file, so
        // the file exists only if pkexec was called.
        writeExecutable(bin + "/pkexec",
                        "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + record.toUtf8() + "\n");

        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // bin comes first on PATH, so this pkexec is found before any other.
        env.insert("PATH", bin + ":" + env.value("PATH"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", dir.path());
        env.insert("ZENTAVO_REGISTRY_DIR", dir.path());
        env.remove("XDG_RUNTIME_DIR");
        // An inherited marker is removed first, so only the marker column decides whether the run
        // counts as relaunched.
        env.remove("ZENTAVO_RELAUNCHED");
        if (marker)
            env.insert("ZENTAVO_RELAUNCHED", "1");
        run.setProcessEnvironment(env);
        // The same switch as runAsOrdinaryUser, but only for rows that ask for an ordinary user;
        // the root row keeps root.
        if (ordinaryUser && root) {
            run.setChildProcessModifier([] {
                if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
                    _exit(99);
            });
        }
        run.start(program, {});
        QVERIFY2(run.waitForFinished(30'000), "the failed start did not end");
        // A failed start ends with code 1, here because no dictionary lies beside the copy.
        QCOMPARE(run.exitCode(), 1);

        const QString stderrText = QString::fromUtf8(run.readAllStandardError());
        // Of the whole standard error exactly one line may be ours, and it must name the
        // dictionary path inside this copy's folder.
        QStringList said;
        for (const QString& line : stderrText.split('\n'))
            if (line.startsWith("zentavo:"))
                said << line;
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().contains(folder + "/HANVIET.FDB"), qPrintable(said.first()));
        // Firebird's last message, on a line of its own.
        QVERIFY2(stderrText.contains("\n-No such file or directory"), qPrintable(stderrText));

        // The record exists exactly when a relaunch is expected.
        QCOMPARE(QFile::exists(record), relaunch);
        if (relaunch) {
            QFile f(record);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Empty parts are dropped, so the trailing newline adds no line. The lines read like
            // "env", "ZENTAVO_RELAUNCHED=1", …, "<folder>/zentavo": pkexec is asked to run env,
            // which sets the marker and starts the program under its fixed name.
            const QStringList args = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
            QCOMPARE(args.first(), QString("env"));
            QVERIFY(args.contains("ZENTAVO_RELAUNCHED=1"));
            QCOMPARE(args.last(), folder + "/zentavo");
        }
    }

    // No XDG_RUNTIME_DIR and no home to keep the engine's lock files in:
    // they go to a private folder of the user's in the temporary folder,
    // unless someone else holds that name; then the message names the lock
    // folders, not the dictionary.
    void lockFolderWithoutAHome_data() {
        QTest::addColumn<QString>("home");    // "none", "missing", "unwritable"
        QTest::addColumn<QString>("planted"); // what stands at the private name first
        QTest::addColumn<bool>("starts");
        // With nothing planted, each kind of HOME still lets the program start; in the last three
        // rows what stands at the private name decides.
        QTest::newRow("no HOME") << "none"
                                 << "" << true;
        QTest::newRow("HOME does not exist") << "missing"
                                             << "" << true;
        QTest::newRow("HOME cannot be written") << "unwritable"
                                                << "" << true;
        // A folder of the user's own that is open to all is accepted and narrowed to mode 0700, as
        // the checks after the start show.
        QTest::newRow("the private folder is there already") << "unwritable"
                                                             << "own folder, open to all" << true;
        QTest::newRow("another user's folder holds the name") << "unwritable"
                                                              << "another user's folder" << false;
        QTest::newRow("a link holds the name") << "none"
                                               << "link" << false;
    }

    void lockFolderWithoutAHome() {
        QFETCH(QString, home);
        QFETCH(QString, planted);
        QFETCH(bool, starts);
        // A non-root user cannot make a folder that another user owns, so that row is skipped.
        if (geteuid() != 0 && planted == "another user's folder")
            QSKIP("needs root to make a folder of another user");

        QTemporaryDir dir;
        // The first-start program with the dictionary linked in, so the dictionary is present and
        // only the lock folder differs from row to row.
        const QString folder =
            makeProgramFolder(dir, "program", FIRST_START, /*withDictionary=*/true);
        QVERIFY(!folder.isEmpty());
        // The user's own copy of the program, and a settings folder of theirs.
        const QString registry = dir.filePath("registry");
        QVERIFY(QDir().mkpath(registry));
        // The child owns its program copy and its settings folder.
        for (const QString& path : {folder, registry})
            QVERIFY(chown(QFile::encodeName(path).constData(), ordinaryUser(), ordinaryUser()) ==
                    0);
        const QString temp = dir.filePath("tmp");
        QVERIFY(QDir().mkpath(temp));
        // Mode 01777: anyone may create entries, and the sticky bit keeps each user's entries
        // their own, as in a shared temporary folder.
        QVERIFY(chmod(QFile::encodeName(temp).constData(), 01777) == 0);
        const QString unwritableHome = dir.filePath("home");
        QVERIFY(QDir().mkpath(unwritableHome));
        if (geteuid() != 0) // as root the home stays root's, which nobody cannot write
            QVERIFY(QFile::setPermissions(unwritableHome, QFile::ReadOwner | QFile::ExeOwner));
        // The private name is the temporary folder plus "zentavo-" and the user id, for example
        // tmp/zentavo-65534 for nobody under root.
        const QString own = temp + "/zentavo-" + QString::number(ordinaryUser());
        const QByteArray ownPath = QFile::encodeName(own);
        if (planted == "own folder, open to all") {
            QVERIFY(QDir().mkdir(own));
            QVERIFY(chmod(ownPath.constData(), 0777) == 0);
            QVERIFY(chown(ownPath.constData(), ordinaryUser(), ordinaryUser()) == 0);
        } else if (planted == "another user's folder") {
            // Made by the test's user, which the skip above makes root, so its owner is not the
            // child's user; mode 0777 still lets that user write in it.
            QVERIFY(QDir().mkdir(own));
            QVERIFY(chmod(ownPath.constData(), 0777) == 0); // open to all, but not the user's
        } else if (planted == "link") {
            // A link to an existing folder stands at the private name; the start must refuse it
            // and leave it in place.
            QVERIFY(QFile::link(dir.path(), own));
        }

        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The variables that name runtime, cache, config and Firebird folders are cleared, HOME
        // too; the row then sets HOME again or leaves it unset.
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "FIREBIRD",
                                 "FIREBIRD_LOCK", "ZENTAVO_RELAUNCHED", "HOME"})
            env.remove(name);
        if (home == "missing")
            env.insert("HOME", dir.filePath("nobody-home"));
        else if (home == "unwritable")
            env.insert("HOME", unwritableHome);
        // TMPDIR points at the test's shared folder, so the private name falls inside it.
        env.insert("TMPDIR", temp);
        env.insert("ZENTAVO_REGISTRY_DIR", registry);
        // The marker makes this a relaunched run, which failedOpen shows makes no further call to
        // pkexec.
        env.insert("ZENTAVO_RELAUNCHED", "1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        run.setProcessEnvironment(env);
        runAsOrdinaryUser(run);
        run.start(folder + "/zentavo", {});
        // The first start gets up to three minutes.
        QVERIFY2(run.waitForFinished(180'000), "the start did not end");
        const QString out = QString::fromUtf8(run.readAllStandardOutput());

        if (starts) {
            // On failure, the message shows the output together with our reason lines.
            QVERIFY2(run.exitCode() == 0 && out.startsWith("first page loaded"),
                     qPrintable(out + reasonLines(run).join('\n')));
            // lstat does not follow links, so a link at the private name fails the folder check.
            // After the start the private folder must be a real folder, owned by the user, with
            // mode 0700 whatever it had before, and it must hold firebird-lock.
            struct stat info {};
            QVERIFY(lstat(ownPath.constData(), &info) == 0);
            QVERIFY(S_ISDIR(info.st_mode));
            QCOMPARE(info.st_uid, ordinaryUser());
            QCOMPARE(info.st_mode & 0777, 0700u);
            QVERIFY(QFileInfo(own + "/firebird-lock").isDir());
            return;
        }
        // A refused start gives one reason line: it names the private path followed by " (" and
        // speaks of the lock, not of the dictionary. The planted link or foreign folder stays as
        // it was.
        QCOMPARE(run.exitCode(), 1);
        const QStringList said = reasonLines(run);
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().contains(own + " (") && said.first().contains("lock"),
                 qPrintable(said.first()));
        QVERIFY2(!said.first().contains("dictionary"), qPrintable(said.first()));
        QVERIFY(QFileInfo(own).isSymLink() || QFileInfo(own).ownerId() != ordinaryUser());
    }

    // A dictionary path that is no regular file: the engine would wait on it
    // for ever. The start fails at once, saying so.
    void databaseThatIsNoFile_data() {
        // Each row puts something that is not a regular file at the dictionary path.
        QTest::addColumn<QString>("kind");
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a link to a FIFO") << "link to fifo";
        QTest::newRow("a device") << "device";
        QTest::newRow("a folder") << "folder";
    }

    void databaseThatIsNoFile() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString folder = makeProgramFolder(dir, "program", ZENTAVO_EXECUTABLE, false);
        QVERIFY(!folder.isEmpty());
        const QString database = folder + "/HANVIET.FDB";
        // Outside the program folder; only the link row uses it.
        const QString fifo = dir.filePath("fifo");
        if (kind == "fifo") {
            QVERIFY(mkfifo(QFile::encodeName(database).constData(), 0666) == 0);
        } else if (kind == "link to fifo") {
            QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0666) == 0);
            QVERIFY(QFile::link(fifo, database));
        } else if (kind == "device") {
            // A link to a device file.
            QVERIFY(QFile::link("/dev/zero", database));
        } else {
            QVERIFY(QDir().mkdir(database));
        }

        // A runtime folder of the user's for the engine's lock files.
        const QString runtime = dir.filePath("runtime");
        QVERIFY(QDir().mkpath(runtime));
        // Owned by the user the child runs as.
        QVERIFY(chown(QFile::encodeName(runtime).constData(), ordinaryUser(), ordinaryUser()) == 0);

        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", dir.path());
        env.insert("ZENTAVO_REGISTRY_DIR", dir.path());
        env.insert("ZENTAVO_RELAUNCHED", "1");
        env.insert("XDG_RUNTIME_DIR", runtime);
        // No lock folder is taken from the test's environment.
        env.remove("FIREBIRD_LOCK");
        run.setProcessEnvironment(env);
        runAsOrdinaryUser(run);
        run.start(folder + "/zentavo", {});
        // On timeout the child is killed, so a run stuck on the path does not outlive the test,
        // and the check below fails.
        const bool ended = run.waitForFinished(30'000);
        if (!ended)
            run.kill();
        QVERIFY2(ended, "the start waits on the dictionary path");
        QCOMPARE(run.exitCode(), 1);
        const QStringList said = reasonLines(run);
        // Exactly one line, with no further lines from Firebird after it.
        QCOMPARE(said, QStringList{"zentavo: cannot open the dictionary " + database +
                                   ": not a regular file"});
    }

    // Firebird's status as Firebird formats it, as isql-fb shows it for the
    // same statement: negative codes and dashes in paths stay as they are.
    void firebirdReasonAsFirebirdFormatsIt_data() {
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<bool>("emptyDatabase");
        QTest::addColumn<QString>("isqlInput"); // %1: the database
        // The first statement the program runs: the one pass over the words.
        QTest::newRow("a database without the words table (code -204)")
            << "program" << true
            << "connect '%1' user 'SYSDBA' password 'x';\n" + words::kWordRecordSQL +
                   "\norder by " + words::kWordOrderClause + ";";
        // The folder name holds " -2", so the path in the message carries a dash, and the
        // comparison shows it is quoted unchanged.
        QTest::newRow("no database, in a folder named with ' -'")
            << "program -2" << false << "connect '%1' user 'SYSDBA' password 'x';";
    }

    void firebirdReasonAsFirebirdFormatsIt() {
        QFETCH(QString, folderName);
        QFETCH(bool, emptyDatabase);
        QFETCH(QString, isqlInput);
        QTemporaryDir dir;
        const QString folder = makeProgramFolder(dir, folderName, ZENTAVO_EXECUTABLE, false);
        QVERIFY(!folder.isEmpty());
        const QString database = folder + "/HANVIET.FDB";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // isql-fb and the program use the same copied Firebird root and the same lock folder.
        env.insert("FIREBIRD", folder + "/firebird");
        env.insert("FIREBIRD_LOCK", dir.filePath("lock"));
        // Both get one locale, so their texts can be compared.
        env.insert("LC_ALL", "C.UTF-8");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", dir.path());
        env.insert("ZENTAVO_REGISTRY_DIR", dir.path());
        env.insert("ZENTAVO_RELAUNCHED", "1");
        QVERIFY(QDir().mkpath(dir.filePath("lock")));

        // Runs isql-fb quietly on the given statements and returns only its standard error;
        // closing the input ends its session.
        const auto isql = [&](const QString& input) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start("isql-fb", {"-q"});
            p.write(input.toUtf8() + "\n");
            p.closeWriteChannel();
            p.waitForFinished(60'000);
            return QString::fromUtf8(p.readAllStandardError());
        };
        // A database with no tables, so the program's first statement fails for lack of the words
        // table.
        if (emptyDatabase) {
            isql("create database '" + database + "' user 'SYSDBA' password 'x';");
            QVERIFY(QFileInfo(database).isFile());
        }
        // isql-fb: "Statement failed, SQLSTATE = …", then the status.
        QStringList expected = isql(isqlInput.arg(database)).split('\n');
        // Lines before "Statement failed" are dropped, then that line, then everything from the
        // first empty line on. Example: "x", "Statement failed, …", "A", "-B", "", "C" becomes
        // "A", "-B", and "A" gets our prefix. With no empty line, indexOf gives -1 and mid keeps
        // every line.
        while (!expected.isEmpty() && !expected.first().startsWith("Statement failed"))
            expected.removeFirst();
        // The header must be followed by at least two lines.
        QVERIFY2(expected.size() > 2, qPrintable(expected.join('\n')));
        expected.removeFirst();
        expected = expected.mid(0, expected.indexOf(QString()));
        expected.first().prepend("zentavo: cannot open the dictionary " + database + ": ");

        QProcess run;
        run.setProcessEnvironment(env);
        run.start(folder + "/zentavo", {});
        QVERIFY(run.waitForFinished(60'000));
        QCOMPARE(run.exitCode(), 1);
        // The program's reason lines must equal the isql-fb status, line for line.
        QCOMPARE(reasonLines(run).join('\n'), expected.join('\n'));
    }

    // Answered before anything else: no display, no dictionary beside the
    // program (an open would fail) and nothing written in the home folder.
    void informationWithoutAWindow_data() {
        // Each option, with the first line it must print on standard output.
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("firstLine");
        const QString version = QStringLiteral("Zentavo " ZENTAVO_VERSION);
        const QString usage =
            QString::fromUtf8("Cách dùng: zentavo [tùy chọn] [chữ hoặc âm cần tra]");
        QTest::newRow("--version") << "--version" << version;
        QTest::newRow("-v") << "-v" << version;
        QTest::newRow("--help") << "--help" << usage;
        QTest::newRow("-h") << "-h" << usage;
    }

    void informationWithoutAWindow() {
        QFETCH(QString, argument);
        QFETCH(QString, firstLine);
        QTemporaryDir dir;
        const QString home = dir.filePath("home");
        QVERIFY(QDir().mkpath(home));
        // A lone copy in a temporary folder, with no dictionary and no Firebird root beside it.
        const QString program = dir.filePath("zentavo");
        QFile source(ZENTAVO_EXECUTABLE);
        QVERIFY(source.open(QIODevice::ReadOnly));
        writeExecutable(program, source.readAll());

        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No display of any kind and no folder variables; only the empty home is named.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR",
                                 "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
            env.remove(name);
        env.insert("HOME", home);
        env.insert("ZENTAVO_REGISTRY_DIR", home);
        run.setProcessEnvironment(env);
        run.start(program, {argument});
        QVERIFY(run.waitForFinished(30'000));
        const QString said = QString::fromUtf8(run.readAllStandardOutput());
        QCOMPARE(run.exitCode(), 0);
        // Only the first line is compared.
        QCOMPARE(said.section('\n', 0, 0), firstLine);
        // Nothing goes to standard error, and the home stays empty, hidden entries included.
        QCOMPARE(run.readAllStandardError(), QByteArray());
        QCOMPARE(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // An option the program does not know ends the run at once, with a word
    // on what to do, before any display or dictionary is needed.
    void unknownOptionIsRefused() {
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Only DISPLAY is removed; the option must be refused before a display is needed.
        env.remove("DISPLAY");
        run.setProcessEnvironment(env);
        run.start(ZENTAVO_EXECUTABLE, {QStringLiteral("--tra")});
        QVERIFY(run.waitForFinished(30'000));
        // Code 2 sets a refused option apart from a failed start, which ends with 1, and nothing
        // goes to standard output.
        QCOMPARE(run.exitCode(), 2);
        QCOMPARE(run.readAllStandardOutput(), QByteArray());
        QCOMPARE(QString::fromUtf8(run.readAllStandardError()),
                 QString::fromUtf8("zentavo: không có tùy chọn \"--tra\".\n"
                                   "Gõ \"zentavo --help\" để xem các tùy chọn.\n"));
    }

    // "zentavo 水", "zentavo thủy": the run opens with the text looked up,
    // the first word found on the first page. Qt's own options pass.
    void openedOnAWordToLookUp_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("han"); // the first page's, or empty: any
        QTest::addColumn<QString>("reading");
        QTest::addColumn<bool>("withoutRareFaces"); // Hanazono and BabelStone out of reach
        QTest::newRow("Han") << QStringList{QString::fromUtf8("水")} << QString::fromUtf8("水")
                             << QString::fromUtf8("thủy") << false;
        QTest::newRow("reading") << QStringList{QString::fromUtf8("thủy")} << QString()
                                 << QString::fromUtf8("thủy") << false;
        // Qt takes "-style fusion", so 學 is the text looked up.
        QTest::newRow("after a Qt option")
            << QStringList{QStringLiteral("-style"), QStringLiteral("fusion"),
                           QString::fromUtf8("學")}
            << QString::fromUtf8("學") << QString::fromUtf8("học") << false;
        // The faces for rare characters are only recommended: without them
        // the program still starts and draws the page (boxes for those).
        QTest::newRow("Extension B without its faces")
            << QStringList{QString::fromUtf8("𠀧")} << QString::fromUtf8("𠀧") << QString() << true;
    }

    void openedOnAWordToLookUp() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, han);
        QFETCH(QString, reading);
        QFETCH(bool, withoutRareFaces);
        QTemporaryDir dir;
        const QString folder =
            makeProgramFolder(dir, "program", FIRST_START, /*withDictionary=*/true);
        QVERIFY(!folder.isEmpty());
        // A copy of the built font configuration with those families rejected is written into the
        // program folder.
        if (withoutRareFaces) {
            QFile built(builtProgramFolder() + "fonts.conf");
            QVERIFY(built.open(QIODevice::ReadOnly));
            QByteArray conf = built.readAll();
            QVERIFY(conf.contains("</fontconfig>"));
            conf.replace(
                "</fontconfig>",
                "<selectfont><rejectfont>"
                "<pattern><patelt name=\"family\"><string>HanaMinA</string></patelt></pattern>"
                "<pattern><patelt name=\"family\"><string>HanaMinB</string></patelt></pattern>"
                "<pattern><patelt name=\"family\"><string>BabelStone Han</string></patelt>"
                "</pattern></rejectfont></selectfont>\n</fontconfig>");
            QFile own(folder + "/fonts.conf");
            QVERIFY(own.open(QIODevice::WriteOnly));
            own.write(conf);
            own.close();
            // The faces are truly out of reach under that configuration.
            QProcess list;
            QProcessEnvironment listEnv = QProcessEnvironment::systemEnvironment();
            listEnv.insert("FONTCONFIG_FILE", own.fileName());
            list.setProcessEnvironment(listEnv);
            // fc-list under that configuration lists the families still in reach: the CJK face
            // must remain and the rare ones must be gone.
            list.start("fc-list", {":", "family"});
            QVERIFY(list.waitForFinished(30'000));
            const QByteArray families = list.readAllStandardOutput();
            QVERIFY(families.contains("Noto Sans CJK"));
            QVERIFY2(!families.contains("HanaMin") && !families.contains("BabelStone"),
                     families.constData());
        }
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The settings go to the temporary folder.
        env.insert("ZENTAVO_REGISTRY_DIR", dir.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        run.setProcessEnvironment(env);
        run.start(folder + "/zentavo", arguments);
        QVERIFY2(run.waitForFinished(60'000), "the start did not end");
        // Only the first line of output counts.
        const QString out = QString::fromUtf8(run.readAllStandardOutput()).section(u'\n', 0, 0);
        QVERIFY2(run.exitCode() == 0 && out.startsWith("first page loaded: "), qPrintable(out));
        // After ": " comes "han | reading, reading", so "first page loaded: X | a, b" gives the
        // character X and the readings a and b. An empty column skips its check.
        const QString word = out.section(QStringLiteral(": "), 1);
        if (!han.isEmpty())
            QCOMPARE(word.section(QStringLiteral(" | "), 0, 0), han);
        if (!reading.isEmpty())
            QVERIFY2(word.section(QStringLiteral(" | "), 1)
                         .split(QStringLiteral(", "))
                         .contains(reading),
                     qPrintable(word));
    }

    void noDisplay() {
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With no display variable and no platform named, start-up must end with one line on
        // standard error.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(name);
        run.setProcessEnvironment(env);
        run.start(ZENTAVO_EXECUTABLE, {});
        QVERIFY(run.waitForFinished(30'000));
        QCOMPARE(run.exitCode(), 1);
        const QString said = QString::fromUtf8(run.readAllStandardError()).trimmed();
        QVERIFY2(said.startsWith("zentavo: no display") && !said.contains('\n'), qPrintable(said));
    }
};

// The test process makes no GUI application of its own and needs no display; each child takes its
// platform from its own environment.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"

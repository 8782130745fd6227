/*
 * Checks how TfrmDictionaryDM builds an entry's HTML page and how PageFile places tmp.html and
 * passes fragments through it. pageBytes compares SaveHTMLFormatted output byte for byte with
 * fixture files, and linking checks the markup linkCharacters puts around known Han characters.
 * Other tests cover first-run defaults, falling back to the cache folder when tmp.html cannot be
 * written, the installed-copy mark, and bad or oversized input. init gives each test a fresh
 * program folder and dictionary object and resets the display fields and the global FontName they
 * all share.
 */
#include "data/DictionaryDM.h"
#include "data/HanWordList.h"
#include "render/CharacterLinking.h"
#include "render/PageFile.h"
#include "settings/GlobalSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Used only when running as root, to make a file truly unwritable for the process.
constexpr uid_t kNobody = 65534;

// A missing fixture yields an empty array, which pageBytes rejects before comparing.
QByteArray fixture(const QString& name) {
    QFile f(QStringLiteral(FIXTURES_DIR "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds the exact markup expected for one known character c: an outer link, colour and size
// fonts, then an inner tooltip link showing c with c as its tooltip. spaced adds &nbsp; after c,
// and the defaults match the options that linking passes.
QString link(const QString& c, bool spaced, const QString& colour = "#FF0000", int size = 4) {
    return "<a href=\"\" style=\"text-decoration: none\"> <font color=\"" + colour +
           "\"><font size=\"" + QString::number(size) +
           "\"><a href=\"\" style=\"text-decoration: none\" class=\"tooltip\"><font color=\"" +
           colour + "\">" + c + (spaced ? "&nbsp;" : "") + "</font><span class=\"tooltiptext\">" +
           c + "</span> </a></font></font></a>";
}

} // namespace

class TestEntryPage : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<TfrmDictionaryDM> dm_;

    // "<missing>" can never equal an expected fragment, so an absent file shows up as a plain
    // mismatch.
    QByteArray pageFile() const {
        QFile f(folder_->filePath("tmp.html"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        dm_ = std::make_unique<TfrmDictionaryDM>(folder_->path());
        // The known list includes one Extension B character, which linking tests as a single
        // character.
        dm_->vHanWordList.setText(QString::fromUtf8("一二人行𠀧"));
        dm_->vOptionsStored = true;
        dm_->vBgColor = 0x00FFFFFF;
        dm_->vMauchuHan = 0x000000FF;
        dm_->vKichthuocHan = 4;
        // FontName is global and outlives each test, so init resets it;
        // firstRunPagesUseTheDefaults clears it.
        FontName = "Times New Roman";
    }

    void pageBytes_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>(
            "record"); // radical, strokes, radical Han, radical name, Han, reading
        QTest::addColumn<quint32>("hanColour");
        QTest::addColumn<int>("hanSize");
        // hanColour and hanSize go into vMauchuHan and vKichthuocHan just before the page is
        // built.
        QTest::newRow("empty content")
            << "empty-content.html" << QByteArray()
            << QStringList{"9", "2", "人", "nhân", "人", "nhân"} << 0x000000FFu << 4;
        // Mixes CR LF, bare LF and a lone CR line end with unnumbered and oddly numbered lines;
        // the fixture fixes the expected result for each.
        QTest::newRow("senses: letters, 0, a bare 7, leading blanks, < and &, two digits")
            << "senses.html"
            << QString(
                   "1. 一 là một\r\nabc\r\n0. zero\n7\r\n   3. a<b & c 二.\r\n(4) x\r10. 一二\r\n")
                   .toUtf8()
            << QStringList{"1", "1", "一", "nhất", "一", "nhất, <b>&"} << 0x000000FFu << 4;
        QTest::newRow("another Han colour and size")
            << "han-colour-and-size.html" << QString("1. 一 là một").toUtf8()
            << QStringList{"1", "1", "一", "nhất", "一", "nhất"} << 0x0000FF00u << 6;
    }

    void pageBytes() {
        QFETCH(QString, fixture);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, record);
        QFETCH(quint32, hanColour);
        QFETCH(int, hanSize);
        dm_->vMauchuHan = hanColour;
        dm_->vKichthuocHan = hanSize;
        dm_->SaveHTMLFormatted(content, record[0].toInt(), record[1].toInt(), record[2], record[3],
                               record[4], record[5]);
        const QByteArray expected = ::fixture(fixture);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(dm_->vHTMLString, expected);
        // The page string carries no UTF-8 mark, while each page-file fragment starts with one.
        QVERIFY(!dm_->vHTMLString.startsWith("\xEF\xBB\xBF"));
    }

    // With vOptionsStored false and every field zero, the page must use a default font and size 4
    // and avoid a black background. The stored field stays 0, so the defaults change only the
    // output.
    void firstRunPagesUseTheDefaults() {
        // Nothing stored yet: the fields are zeros, the page is not black on black.
        dm_->vOptionsStored = false;
        dm_->vBgColor = dm_->vMauchuHan = 0;
        dm_->vKichthuocHan = 0;
        FontName.clear();
        dm_->SaveHTMLFormatted("1. 一", 1, 1, "一", "nhất", "一", "nhất");
        const QByteArray page = dm_->vHTMLString;
        QVERIFY(!page.contains("bgcolor=\"#000000\""));
        QVERIFY(page.contains("<font face=\"Segoe UI\">"));
        QVERIFY(page.contains("<font size=\"4\">"));
        QCOMPARE(dm_->vBgColor, 0u);
    }

    void linking_data() {
        QTest::addColumn<QString>("known");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString yi = QString::fromUtf8("一"), er = QString::fromUtf8("二");
        const QString ba = QString::fromUtf8("𠀧");
        // A known character gets &nbsp; unless it ends the text or is followed by ".", "," or
        // another known character. Before a blank, a letter, ";" or ")" it is spaced.
        QTest::newRow("one character alone: spaced") << "一二" << yi << link(yi, true);
        QTest::newRow("known character ends a text: close") << "一二"
                                                            << "a" + yi << "a" + link(yi, false);
        QTest::newRow("before a full stop") << "一二" << yi + "." << link(yi, false) + ".";
        QTest::newRow("before a comma") << "一二" << yi + "," << link(yi, false) + ",";
        QTest::newRow("before a blank") << "一二" << yi + " x" << link(yi, true) + " x";
        QTest::newRow("before a letter") << "一二" << yi + "x" << link(yi, true) + "x";
        QTest::newRow("before ; and )")
            << "一二" << yi + ";" + yi + ")" << link(yi, true) + ";" + link(yi, true) + ")";
        QTest::newRow("two in a row")
            << "一二" << yi + er + " " << link(yi, false) + link(er, true) + " ";
        QTest::newRow("unknown characters, < and & pass") << "一二"
                                                          << "人<&>"
                                                          << "人<&>";
        QTest::newRow("empty word list: no link") << "" << yi + er << yi + er;
        // The surrogate pair is linked as one character, not split.
        QTest::newRow("Extension B is one character")
            << "一𠀧" << ba + "," + ba << link(ba, false) + "," + link(ba, false);
        QTest::newRow("empty text") << "一"
                                    << ""
                                    << "";
    }

    void linking() {
        QFETCH(QString, known);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        HanWordList list;
        list.setText(known);
        // The options {colour, size} match link()'s defaults.
        QCOMPARE(linkCharacters(text, list, {"#FF0000", 4}), expected);
    }

    void fragmentPassesThroughThePageFile() {
        // An empty fragment puts only the UTF-8 mark in the page file; a nonempty one gets mark,
        // text and CR LF. The return value equals what was written.
        QCOMPARE(dm_->AddHTMLTagToText(QByteArray()), QByteArray("\xEF\xBB\xBF"));
        QCOMPARE(pageFile(), QByteArray("\xEF\xBB\xBF"));
        // Invalid UTF-8 becomes U+FFFD.
        const QByteArray fragment = dm_->AddHTMLTagToText("a\xff"
                                                          "b");
        QCOMPARE(fragment, QByteArray("\xEF\xBB\xBF"
                                      "a\xEF\xBF\xBD"
                                      "b\r\n"));
        QCOMPARE(pageFile(), fragment);
    }

    // After a two-sense entry, tmp.html holds only the second sense: a blank, the spaced link for
    // the character, the rest of the line, then CR LF.
    void pageFileHoldsTheLastSense() {
        dm_->SaveHTMLFormatted("1. 一\r\n2. 二 cuối", 1, 1, "一", "nhất", "一", "nhất");
        QCOMPARE(pageFile(),
                 QByteArray("\xEF\xBB\xBF") +
                     (" " + link(QString::fromUtf8("二"), true) + " cuối\r\n").toUtf8());
    }

    // What an earlier run can leave where tmp.html goes; as root the file
    // owned by someone else is written as nobody, for whom it is read-only.
    void pageFileThatCannotBeWrittenMovesToTheCache_data() {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<bool>("cacheWritable");
        QTest::newRow("a folder named tmp.html") << "folder" << true;
        QTest::newRow("a FIFO named tmp.html") << "fifo" << true;
        QTest::newRow("a tmp.html of another user") << "foreign" << true;
        // Here a plain file stands where the cache folder should be made.
        QTest::newRow("and the cache folder cannot be made either") << "folder" << false;
    }

    void pageFileThatCannotBeWrittenMovesToTheCache() {
        QFETCH(QString, obstacle);
        QFETCH(bool, cacheWritable);
        const bool root = geteuid() == 0;
        QTemporaryDir home;
        const QString cacheHome = home.filePath("cache");
        if (cacheWritable)
            QVERIFY(QDir().mkpath(cacheHome));
        else
            QVERIFY(QFile(cacheHome).open(QIODevice::WriteOnly)); // a file where the folder goes
        const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", cacheHome.toUtf8());
        // Each guard restores its state on every exit, including an early return from a failed
        // QVERIFY.
        const auto restoreCache = qScopeGuard([&] { qputenv("XDG_CACHE_HOME", savedCache); });

        const QString blocked = folder_->filePath("tmp.html");
        QFile::remove(blocked);
        if (obstacle == "folder") {
            QVERIFY(QDir().mkdir(blocked));
        } else if (obstacle == "fifo") {
            QVERIFY(mkfifo(QFile::encodeName(blocked).constData(), 0644) == 0);
        } else {
            QFile old(blocked);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
            old.close();
            QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            // Root could still write the read-only file, so the folders go to nobody and the
            // effective uid drops to nobody. The file then becomes unwritable while its folders
            // stay writable.
            if (root) {
                for (const QString& path : {folder_->path(), home.path(), cacheHome})
                    QVERIFY(chown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0);
                QVERIFY(seteuid(kNobody) == 0);
            }
        }
        // Guards are destroyed in reverse order, so root is regained before the cache variable is
        // put back.
        const auto restoreUser = qScopeGuard([&] {
            if (root && seteuid(0) != 0)
                qFatal("cannot become root again");
        });

        // The page of one sense; the reason when it cannot be made.
        const auto show = [&](const QString& han) {
            try {
                // Failures surface as std::exception; show returns the message, or an empty string
                // on success.
                dm_->SaveHTMLFormatted(("1. " + han).toUtf8(), 1, 1, han, "x", han, "x");
                return QString();
            } catch (const std::exception& e) {
                return QString::fromUtf8(e.what());
            }
        };
        const QString cached = cacheHome + "/zentavo/tmp.html";
        if (!cacheWritable) {
            // Nowhere to write: the page shown stays.
            QVERIFY(!show(QString::fromUtf8("一")).isEmpty());
            QVERIFY(dm_->vHTMLString.isEmpty());
            return;
        }
        QCOMPARE(show(QString::fromUtf8("一")), QString());
        // The sense went through the cache folder's file and is on the page.
        const auto passedThroughTheCache = [&](const char* han) {
            QFile copy(cached);
            if (!copy.open(QIODevice::ReadOnly))
                return false;
            QByteArray sense = copy.readAll();
            // The cached file must be mark, fragment and CR LF; stripping mark and ending leaves
            // the fragment, which must appear in the page.
            if (!sense.startsWith("\xEF\xBB\xBF") || !sense.endsWith("\r\n"))
                return false;
            sense = sense.mid(3).chopped(2);
            return sense.contains(QByteArray(han) + "</span>") && dm_->vHTMLString.contains(sense);
        };
        QVERIFY2(passedThroughTheCache("一"), dm_->vHTMLString.constData());

        // Once moved, the page file stays in the cache for the rest of the run.
        QVERIFY(QFileInfo(blocked).isDir() ? QDir().rmdir(blocked) : QFile::remove(blocked));
        QCOMPARE(show(QString::fromUtf8("二")), QString());
        QVERIFY2(passedThroughTheCache("二"), dm_->vHTMLString.constData());
        QVERIFY(!QFile::exists(blocked));
    }

    void pageFileOutsideAReadOnlyProgramFolder() {
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders");
        // PageFile picks its path in the constructor. Permissions are restored right after it, yet
        // path() must still point to the cache.
        QVERIFY(QFile::setPermissions(folder_->path(), QFile::ReadOwner | QFile::ExeOwner));
        const PageFile file(folder_->path());
        QFile::setPermissions(folder_->path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!file.path().startsWith(folder_->path()));
        QVERIFY(file.path().endsWith("zentavo/tmp.html"));
    }

    // A folder marked as an installed copy is never written, even by a user
    // who could (root, or its owner): the page file is the cache folder's.
    void pageFileOutsideAnInstalledCopy() {
        // An empty file named PageFile::kInstalledMark marks the folder as an installed copy.
        QFile mark(QDir(folder_->path()).filePath(QLatin1String(PageFile::kInstalledMark)));
        QVERIFY(mark.open(QIODevice::WriteOnly));
        mark.close();
        const auto removeMark = qScopeGuard([&mark] { mark.remove(); });
        QTemporaryDir cacheHome;
        const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", cacheHome.path().toUtf8());
        const auto restoreCache = qScopeGuard([&] { qputenv("XDG_CACHE_HOME", savedCache); });
        // The folder itself is writable, so only the mark can move the page file.
        QVERIFY(QFileInfo(folder_->path()).isWritable());
        const PageFile file(folder_->path());
        QCOMPARE(file.path(), cacheHome.filePath(QStringLiteral("zentavo/tmp.html")));
        // passThrough returns the bytes it wrote: mark, text, CR LF.
        QCOMPARE(file.passThrough(QStringLiteral("x")), QByteArray("\xEF\xBB\xBFx\r\n"));
        QVERIFY(!QFile::exists(QDir(folder_->path()).filePath(QStringLiteral("tmp.html"))));
    }

    void badInputBuildsAPage_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("cut");
        // "1. " plus 3334 repeats of three characters makes 3 + 10002 = 10005 characters on one
        // line.
        QTest::newRow("a line of 10,000 characters")
            << ("1. " + QString::fromUtf8("一人a").repeated(3334)).toUtf8() << false;
        QTest::newRow("thousands of senses") << QByteArray("1. 二 x\r\n").repeated(5000) << false;
        QTest::newRow("invalid UTF-8") << QByteArray("1. \xc3\x28 \xff\xfe 一") << false;
        // Three lines of 20000 Han characters each; the row expects the page to be cut and to
        // carry the notice checked below.
        QTest::newRow("past the page limit")
            << ("1. " + QString::fromUtf8("一").repeated(20000) + "\r\n").toUtf8().repeated(3)
            << true;
    }

    void badInputBuildsAPage() {
        QFETCH(QByteArray, content);
        QFETCH(bool, cut);
        dm_->SaveHTMLFormatted(content, 1, 1, "一", "nhất", "一", "nhất");
        const QByteArray& page = dm_->vHTMLString;
        // Cut or not, the page always ends with its closing tags.
        QVERIFY(page.endsWith("</FONT>\r\n</BODY>\r\n</HTML>\r\n"));
        QCOMPARE(page.contains("phần còn lại không hiển thị"), cut);
        // fromUtf8 turns invalid sequences into U+FFFD, so the round trip matches only if every
        // byte of the page was valid UTF-8.
        QVERIFY(QString::fromUtf8(page).toUtf8() == page); // valid UTF-8 throughout
    }
};

QTEST_GUILESS_MAIN(TestEntryPage)
#include "tst_entrypage.moc"

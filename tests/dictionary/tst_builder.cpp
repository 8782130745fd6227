#include "CompoundTable.h"
#include "ConvertedForms.h"
#include "EntryComposer.h"
#include "RadicalTable.h"
#include "ReadingTables.h"
#include "SenseFiles.h"
#include "SourceFiles.h"
#include "ViHanTable.h"
#include "WorkFiles.h"
#include "WorkIndex.h"
#include "WorkReadings.h"
#include "data/VietnameseSpelling.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace builder;
using spelling::decodeTelex;

namespace {

const QString kSources = QStringLiteral(ZENTAVO_SOURCES_DIR);

// The lines of a row's content without their numbers.
QStringList contentLines(const WordRow& row) {
    QStringList lines;
    for (const QString& line : QString::fromUtf8(row.content).split(QStringLiteral("\r\n")))
        lines.append(line.section(QStringLiteral(". "), 1));
    return lines;
}

} // namespace

class TestBuilder : public QObject {
    Q_OBJECT

    // The dictionary as the build makes it from the real sources, without
    // senses; the sense checks add theirs.
    UnihanTable unihan_;
    ViHanTable viHan_;
    std::vector<Radical> radicals_;
    ReadingTables corrections_;
    std::vector<WordRow> rows_;

    const WordRow* row(const QString& han) const {
        for (const WordRow& r : rows_)
            if (r.nameHan == han)
                return &r;
        return nullptr;
    }

    // The rows with the content sense file text gives them.
    std::vector<WordRow> withSenses(const QByteArray& text) const {
        std::vector<WordRow> rows = rows_;
        writeContent(rows, unihan_, radicals_, readSenseFile(QStringLiteral("tgh-9001.txt"), text));
        return rows;
    }

    // The real context table, or text in its place.
    ContextTable context(const QByteArray& text = {}) const {
        const QString path = kSources + "/context-readings.tsv";
        return text.isNull() ? readContextTable(path, readSourceFile(path))
                             : readContextTable(QStringLiteral("c.tsv"), text);
    }

private slots:
    void initTestCase() {
        unihan_ = readUnihan(QStringLiteral("/usr/share/unicode"));
        viHan_ = readViHanTable(readSourceFile(QStringLiteral("/usr/share/m17n/vi-han.mim")));
        radicals_ =
            readRadicals(readSourceFile(kSources + "/radicals.tsv"),
                         readSourceFile(QStringLiteral("/usr/share/unicode/CJKRadicals.txt")));
        corrections_ = readReadingTables(kSources + "/readings");
        const std::vector<SenseBlock> none;
        rows_ = composeWords({unihan_, viHan_, radicals_, corrections_, none});
    }

    void telex_data() {
        QTest::addColumn<QString>("telex");
        QTest::addColumn<QString>("vietnamese");
        QTest::newRow("closed syllable") << "hanhf"
                                         << "hành";
        QTest::newRow("ươ takes the mark on ơ") << "trwowngf"
                                                << "trường";
        QTest::newRow("open ia: first vowel") << "nghiax"
                                              << "nghĩa";
        QTest::newRow("qu: u is the initial's") << "quoocs"
                                                << "quốc";
        QTest::newRow("gi: i is the initial's") << "giaor"
                                                << "giảo";
        QTest::newRow("gi alone keeps its i") << "gif"
                                              << "gì";
        QTest::newRow("quy") << "quys"
                             << "quý";
        QTest::newRow("old style oa") << "hoar"
                                      << "hỏa";
        QTest::newRow("old style uy") << "thuyr"
                                      << "thủy";
        QTest::newRow("uy closed: last vowel") << "huynhf"
                                               << "huỳnh";
        QTest::newRow("three vowels: the middle") << "ngoaif"
                                                  << "ngoài";
        QTest::newRow("uyê: the marked vowel") << "khuyeenr"
                                               << "khuyển";
        QTest::newRow("ươi") << "nguwowif"
                             << "người";
        QTest::newRow("lone w is ư") << "bwcs"
                                     << "bức";
        QTest::newRow("ă") << "bawcs"
                           << "bắc";
        QTest::newRow("đ") << "ddaij"
                           << "đại";
        QTest::newRow("no tone") << "nhaan"
                                 << "nhân";
        QTest::newRow("single vowel") << "a"
                                      << "a";
        QTest::newRow("ngã on ư") << "nguwx"
                                  << "ngữ";
        QTest::newRow("not a syllable") << "hana"
                                        << "";
        QTest::newRow("digits") << "ha1"
                                << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void telex() {
        QFETCH(QString, telex);
        QFETCH(QString, vietnamese);
        const QString got = decodeTelex(telex);
        QCOMPARE(got, vietnamese);
        QCOMPARE(got, got.normalized(QString::NormalizationForm_C));
    }

    void canonicalSyllable_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("new-style tone moved") << "thuỷ"
                                              << "thủy";
        QTest::newRow("new-style oa") << "hoà"
                                      << "hòa";
        QTest::newRow("already canonical") << "trường"
                                           << "trường";
        QTest::newRow("decomposed input") << QString("ha\u0300nh") << "hành";
        QTest::newRow("upper case") << "QUỐC"
                                    << "quốc";
        QTest::newRow("horn and dot below") << QString("tu\u031B\u0323") << "tự";
        QTest::newRow("not a syllable kept") << "a-b"
                                             << "a-b";
        QTest::newRow("lí printed lý") << "lí"
                                       << "lý";
        QTest::newRow("kì printed kỳ") << "Kì"
                                       << "kỳ";
        QTest::newRow("qu with i") << "quí"
                                   << "quý";
        QTest::newRow("sỹ printed sĩ") << "sỹ"
                                       << "sĩ";
        QTest::newRow("mi kept") << "my"
                                 << "mi";
        QTest::newRow("tỉ printed tỷ") << "tỉ"
                                       << "tỷ";
        QTest::newRow("i after other initials kept") << "thị"
                                                     << "thị";
    }

    void canonicalSyllable() {
        QFETCH(QString, input);
        QTEST(spelling::canonicalSyllable(input), "expected");
    }

    void searchFold_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("folded");
        QTest::newRow("newer tone placement") << "hoà"
                                              << "hòa";
        QTest::newRow("uy") << "thuỷ"
                            << "thủy";
        QTest::newRow("i/y") << "lí"
                             << "lý";
        QTest::newRow("upper case") << "THUỶ"
                                    << "thủy";
        QTest::newRow("decomposed") << QString("hoa\u0300") << "hòa";
        QTest::newRow("decomposed horn") << QString("tru\u031Bo\u031Bng") << "trương";
        QTest::newRow("syllable by syllable") << "Hoà bình, kí"
                                              << "hòa bình, ký";
        QTest::newRow("a word by a wildcard stays") << "ki%"
                                                    << "ki%";
        QTest::newRow("wildcard before") << "_oà"
                                         << "_oà";
        QTest::newRow("wildcard alone") << "%"
                                        << "%";
        QTest::newRow("Han") << "水和"
                             << "水和";
        QTest::newRow("Han by a reading") << "水 thuỷ"
                                          << "水 thủy";
        QTest::newRow("not a syllable") << "abc1"
                                        << "abc1";
    }

    void searchFold() {
        QFETCH(QString, typed);
        QTEST(spelling::foldSearchText(typed), "folded");
    }

    void readings_data() {
        QTest::addColumn<QString>("han");
        QTest::addColumn<QString>("nameVie");
        QTest::addColumn<QString>("nom");
        QTest::newRow("Nôm reading apart") << "水"
                                           << "thủy"
                                           << "héo";
        QTest::newRow("Nôm readings of 乳 apart") << "乳"
                                                  << "nhũ"
                                                  << "vú";
        QTest::newRow("a variant's readings") << "爲"
                                              << "vi, vị"
                                              << "vay";
        QTest::newRow("a variant's readings, 牀") << "牀"
                                                  << "sàng"
                                                  << "giường";
        QTest::newRow("i/y twins once") << "李"
                                        << "lý"
                                        << "";
        QTest::newRow("kí printed ký") << "記"
                                       << "ký"
                                       << "";
        QTest::newRow("dấu is no reading") << "夂"
                                           << "truy"
                                           << "";
        QTest::newRow("dấu is no reading of 亻") << "亻"
                                                 << "nhân"
                                                 << "";
        QTest::newRow("first reading from the table") << "好"
                                                      << "hảo, háo, hiếu"
                                                      << "";
        QTest::newRow("first reading, 未") << "未"
                                           << "vị, mùi"
                                           << "";
        QTest::newRow("reading added") << "見"
                                       << "kiến, hiện"
                                       << "";
        QTest::newRow("added reading after the table's, though Unihan has it") << "主"
                                                                               << "chủ, chúa"
                                                                               << "";
        QTest::newRow("reading dropped") << "中"
                                         << "trung, trúng"
                                         << "";
        QTest::newRow("a misspelt reading dropped, the right one added") << "鐺"
                                                                         << "đang, đương, sanh"
                                                                         << "";
        QTest::newRow("a spurious reading dropped, a missing one added") << "復"
                                                                         << "phục, phúc"
                                                                         << "";
        QTest::newRow("radical name first") << "行"
                                            << "hành, hàng, hạnh, hạng"
                                            << "";
        QTest::newRow("radical 179 named cửu") << "韭"
                                               << "cửu"
                                               << "";
        QTest::newRow("radical 23 named hệ, an entry of its own") << "匸"
                                                                  << "hệ"
                                                                  << "";
        QTest::newRow("radical 162 an entry of its own") << "辵"
                                                         << "sước, xước"
                                                         << "";
        QTest::newRow("radical 174 through its variant") << "靑"
                                                         << "thanh"
                                                         << "";
        QTest::newRow("Nôm only") << "𠀧"
                                  << "ba"
                                  << "";
    }

    void readings() {
        QFETCH(QString, han);
        QFETCH(QString, nom);
        const WordRow* r = row(han);
        QVERIFY2(r, qPrintable(han));
        QTEST(r->nameVie, "nameVie");
        QCOMPARE(r->nom.join(QStringLiteral(", ")), nom);
        // The content names the readings for what they are.
        const QStringList lines = contentLines(*r);
        QCOMPARE(lines.first(), (r->hanViet ? "Âm Hán Việt: " : "Âm Nôm: ") + r->nameVie);
        QCOMPARE(lines.contains("Âm Nôm: " + nom), !nom.isEmpty());
    }

    void radicalNames_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("23") << 23 << "hệ";
        QTest::newRow("179") << 179 << "cửu";
    }

    void radicalNames() {
        QFETCH(int, number);
        QTEST(radicals_.at(number - 1).vietnamese, "name");
    }

    void content_data() {
        QTest::addColumn<QByteArray>("senses");
        QTest::addColumn<QString>("han");
        QTest::addColumn<QStringList>("lines");
        const QByteArray hoc = "學\n1. Học, học tập.\n2. Trường học.\n學生 học sinh: học trò.\n";
        QTest::newRow("senses, compounds, then the facts")
            << hoc << "學"
            << QStringList{"Học, học tập.",
                           "Trường học.",
                           "學生 học sinh: học trò.",
                           "Bính âm: xué, huá, jiào",
                           "Bộ 子 (tử), thêm 13 nét, tổng 16 nét",
                           "Giản thể: 学",
                           "Dị thể: 斈",
                           "Mã Unicode: U+5B78",
                           "Nghĩa tiếng Anh: learning, knowledge; school"};
        QTest::newRow("a simplified form takes the senses")
            << hoc << "学"
            << QStringList{"Học, học tập.",
                           "Trường học.",
                           "學生 học sinh: học trò.",
                           "Bính âm: xué",
                           "Bộ 子 (tử), thêm 5 nét, tổng 8 nét",
                           "Phồn thể: 學",
                           "Mã Unicode: U+5B66",
                           "Nghĩa tiếng Anh: learning, knowledge; school"};
        QTest::newRow("each traditional form named")
            << QByteArray("發\n1. Bắn ra.\n\n髮\n1. Tóc.\n頭髮 đầu phát: tóc trên đầu.\n") << "发"
            << QStringList{"Phồn thể 發 (phát):",
                           "Bắn ra.",
                           "Phồn thể 髮 (phát):",
                           "Tóc.",
                           "頭髮 đầu phát: tóc trên đầu.",
                           "Bính âm: fā, fà",
                           "Bộ 又 (hựu), thêm 3 nét, tổng 5 nét",
                           "Phồn thể: 發, 髮",
                           "Mã Unicode: U+53D1",
                           "Nghĩa tiếng Anh: issue, dispatch, send out; hair"};
        QTest::newRow("compound reading in the dictionary's spelling, Nôm line")
            << QByteArray("李\n1. Cây mận.\n行李 hành lí: đồ mang theo khi đi.\n\n"
                          "水\n1. Nước.\n山水 sơn thuỷ: núi và sông.\n")
            << "水"
            << QStringList{"Nước.",
                           "山水 sơn thủy: núi và sông.",
                           "Âm Nôm: héo",
                           "Bính âm: shuǐ",
                           "Bộ 水 (thủy), thêm 0 nét, tổng 4 nét",
                           "Dị thể: 氵",
                           "Mã Unicode: U+6C34",
                           "Nghĩa tiếng Anh: water, liquid, lotion, juice"};
        QTest::newRow("without senses: readings first, every Mandarin reading")
            << QByteArray() << "行"
            << QStringList{
                   "Âm Hán Việt: hành, hàng, hạnh, hạng", "Bính âm: xíng, háng, hàng, xìng, héng",
                   "Bộ 行 (hành), thêm 0 nét, tổng 6 nét", "Mã Unicode: U+884C",
                   "Nghĩa tiếng Anh: go; walk; move, travel; circulate; Kangxi radical 144"};
    }

    void content() {
        QFETCH(QByteArray, senses);
        QFETCH(QString, han);
        const std::vector<WordRow> rows = withSenses(senses);
        const auto r = std::find_if(rows.begin(), rows.end(),
                                    [&](const WordRow& w) { return w.nameHan == han; });
        QVERIFY(r != rows.end());
        const QStringList lines = QString::fromUtf8(r->content).split(QStringLiteral("\r\n"));
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(lines[i].startsWith(QString::number(i + 1) + ". "), qPrintable(lines[i]));
        QTEST(contentLines(*r), "lines");
    }

    // A form with no block of its own, and no traditional form with one,
    // shows the senses of the form it is a variant of, saying so first;
    // not those of a variant that reads otherwise or of a simplified form.
    void variantSenses_data() {
        QTest::addColumn<QByteArray>("senses");
        QTest::addColumn<QString>("han");
        QTest::addColumn<QStringList>("firstLines");
        QTest::newRow("a variant") << QByteArray("床\n1. Cái giường.\n") << "牀"
                                   << QStringList{"Dị thể của 床 (sàng):", "Cái giường."};
        QTest::newRow("a variant, 爲")
            << QByteArray("為\n1. Làm.\n") << "爲" << QStringList{"Dị thể của 為 (vi):", "Làm."};
        QTest::newRow("no reading in common: the readings only")
            << QByteArray("啃\n1. Gặm.\n") << "齦" << QStringList{"Âm Hán Việt: ngân"};
        QTest::newRow("a simplified form's block is not taken")
            << QByteArray("叙\n1. Giản thể của 敘.\n2. Kể.\n") << "敍"
            << QStringList{"Âm Hán Việt: tự"};
        QTest::newRow("its own block first") << QByteArray("床\n1. Cái giường.\n\n牀\n1. Giường.\n")
                                             << "牀" << QStringList{"Giường."};
    }

    void variantSenses() {
        QFETCH(QByteArray, senses);
        QFETCH(QString, han);
        QFETCH(QStringList, firstLines);
        const std::vector<WordRow> rows = withSenses(senses);
        const auto r = std::find_if(rows.begin(), rows.end(),
                                    [&](const WordRow& w) { return w.nameHan == han; });
        QVERIFY(r != rows.end());
        QCOMPARE(contentLines(*r).mid(0, firstLines.size()), firstLines);
    }

    // The compound table: each word and reading once (the first block's
    // meaning), in the dictionary's spelling, without the full stop.
    void compoundsOnce() {
        const std::vector<CompoundRow> rows = composeCompounds(readSenseFile(
            QStringLiteral("tgh-9001.txt"), "山\n1. Núi.\n山水 sơn thuỷ: núi và sông.\n\n"
                                            "水\n1. Nước.\n山水 sơn thủy: phong cảnh.\n"
                                            "水利 thủy lợi: việc dùng nước.\n"));
        QCOMPARE(int(rows.size()), 2);
        QCOMPARE(rows[0].word, QStringLiteral("山水"));
        QCOMPARE(rows[0].reading, QStringLiteral("sơn thủy"));
        QCOMPARE(rows[0].meaning, QStringLiteral("núi và sông"));
        QCOMPARE(rows[1].word, QStringLiteral("水利"));
        QCOMPARE(rows[1].reading, QStringLiteral("thủy lợi"));
    }

    // The index of the works' lines: every line once, and each Han character
    // once per line that writes it, the kinds in their order of renown
    // whatever their works' numbers, punctuation left out.
    void workIndex() {
        const QString crlf = QStringLiteral("\r\n");
        const std::vector<SampleRow> samples = {
            {1, 4, QStringLiteral("Kinh"),
             QStringLiteral("如是我聞：") + crlf + QStringLiteral("月月。"),
             QStringLiteral("Như thị ngã văn:") + crlf + QStringLiteral("Nguyệt nguyệt."),
             QString()},
            {2, 1, QStringLiteral("Thơ"), QStringLiteral("床前明月光，"),
             QStringLiteral("Sàng tiền minh nguyệt quang,"),
             QStringLiteral("Đầu giường ánh trăng,")},
        };
        const WorkIndex index = composeWorkIndex(samples);
        QCOMPARE(int(index.lines.size()), 3);
        QCOMPARE(index.lines[0].work, 2); // the poem first: kind 1
        QCOMPARE(index.lines[0].translation, QStringLiteral("Đầu giường ánh trăng,"));
        QCOMPARE(index.lines[2].work, 1);
        QCOMPARE(index.lines[2].line, 2);
        QCOMPARE(index.lines[2].han, QStringLiteral("月月。"));
        QCOMPARE(index.lines[2].reading, QStringLiteral("Nguyệt nguyệt."));
        QStringList moon;
        int lastSeq = 0;
        for (const CharacterLineRow& c : index.characterLines) {
            QVERIFY(c.seq > lastSeq);
            lastSeq = c.seq;
            QVERIFY2(c.han != QStringLiteral("，") && c.han != QStringLiteral("："),
                     qPrintable(c.han));
            if (c.han == QStringLiteral("月"))
                moon << QStringLiteral("%1:%2").arg(c.work).arg(c.line);
        }
        QCOMPARE(moon, (QStringList{QStringLiteral("2:1"), QStringLiteral("1:2")}));
        QCOMPARE(int(index.characterLines.size()), 5 + 4 + 1);
    }

    // Forms a conversion from simplified characters writes for another word
    // are refused, naming the place and the word meant, unless reviewed.
    void convertedForms_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reviewed");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        QTest::newRow("幹 for 干") << "哭聲直上幹雲霄。"
                                   << ""
                                   << "tang300/307.txt:13: 幹 may stand for 干 or 乾";
        QTest::newRow("幹 reviewed") << "崔嵬枝幹郊原古，"
                                     << "tang300/307.txt:13\t幹\tbranches and trunk"
                                     << "";
        QTest::newRow("reviewed elsewhere") << "哭聲直上幹雲霄。"
                                            << "tang300/308.txt:13\t幹\tx"
                                            << "tang300/307.txt:13: 幹 may stand for 干 or 乾";
        QTest::newRow("鍾 for 鐘") << "殘鍾廣陵樹。"
                                   << ""
                                   << "tang300/307.txt:13: 鍾 may stand for 鐘";
        QTest::newRow("發 for 髮 after 散") << "明朝散發弄扁舟。"
                                            << ""
                                            << "tang300/307.txt:13: 發 may stand for 髮";
        QTest::newRow("發, to arise") << "中間小謝又清發。"
                                      << ""
                                      << "";
    }
    void convertedForms() {
        QFETCH(QString, line);
        QFETCH(QString, reviewed);
        QFETCH(QString, refusal);
        const QTemporaryDir dir;
        Work work;
        work.file = dir.filePath(QStringLiteral("tang300/307.txt"));
        work.lines.push_back({13, line, QString()});
        const QSet<QString> listed =
            readReviewedForms(QStringLiteral("reviewed-forms.tsv"), reviewed.toUtf8());
        try {
            checkConvertedForms({work}, dir.path(), listed);
            QVERIFY2(refusal.isEmpty(), "accepted");
        } catch (const std::runtime_error& e) {
            QVERIFY2(!refusal.isEmpty() && QString::fromUtf8(e.what()).startsWith(refusal),
                     e.what());
        }
    }

    void senseFaults_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("why");
        QTest::newRow("no sense") << QByteArray("學\n學生 học sinh: học trò.\n") << "2"
                                  << "malformed block";
        QTest::newRow("neither sense nor compound") << QByteArray("學\n1. Học.\nhọc trò\n") << "3"
                                                    << "malformed block";
        QTest::newRow("no full stop") << QByteArray("學\n1. Học\n") << "2"
                                      << "malformed block";
        QTest::newRow("two characters on the first line") << QByteArray("學生\n1. Học.\n") << "1"
                                                          << "malformed block";
        QTest::newRow("sense after compounds")
            << QByteArray("學\n1. Học.\n學生 học sinh: học trò.\n2. Trường.\n") << "4"
            << "malformed block";
        QTest::newRow("unknown character") << QByteArray("〇\n1. Số không.\n") << "1"
                                           << "〇 is not in the dictionary";
        QTest::newRow("two blocks") << QByteArray("學\n1. Học.\n\n# again\n學\n1. Học.\n") << "5"
                                    << "has a block at tgh-9001.txt:1";
        QTest::newRow("numbers not 1..n") << QByteArray("學\n1. Học.\n3. Trường.\n") << "3"
                                          << "do not run 1..n";
        QTest::newRow("numbers not from 1") << QByteArray("學\n2. Học.\n") << "2"
                                            << "do not run 1..n";
        QTest::newRow("compound character unknown")
            << QByteArray("學\n1. Học.\n學〇 học linh: không học.\n") << "3"
            << "〇 is not in the dictionary";
        QTest::newRow("compound without its headword")
            << QByteArray("學\n1. Học.\n生活 sinh hoạt: sống.\n") << "3"
            << "does not hold 學";
        QTest::newRow("syllables and characters differ")
            << QByteArray("學\n1. Học.\n學生 học: học trò.\n") << "3"
            << "not one syllable per character";
        QTest::newRow("syllable not a reading")
            << QByteArray("學\n1. Học.\n學生 học xinh: học trò.\n") << "3"
            << "xinh is not a reading of 生";
        QTest::newRow("markup in a sense") << QByteArray("學\n1. Học <b>giỏi</b>.\n") << "2"
                                           << "< or &";
        QTest::newRow("ampersand in a compound")
            << QByteArray("學\n1. Học.\n學生 học sinh: học trò & sinh viên.\n") << "3"
            << "< or &";
    }

    void senseFaults() {
        QFETCH(QByteArray, text);
        QFETCH(QString, where);
        QFETCH(QString, why);
        try {
            withSenses(text);
        } catch (const std::runtime_error& e) {
            const QString message = QString::fromStdString(e.what());
            QVERIFY2(message.startsWith("tgh-9001.txt:" + where + ": "), qPrintable(message));
            QVERIFY2(message.contains(why), qPrintable(message));
            return;
        }
        QFAIL("the block passed");
    }

    void correctionFaults_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("why");
        QTest::newRow("first reading missing")
            << "first" << QByteArray("好\tba\n") << "好 has no reading ba to put first";
        QTest::newRow("first reading first already")
            << "first" << QByteArray("水\tthủy\n") << "水 reads thủy first already";
        QTest::newRow("dropped reading missing")
            << "dropped" << QByteArray("# note\n\n好\tba\n") << "好 has no reading ba to drop";
        QTest::newRow("added reading there")
            << "added" << QByteArray("好\thảo\treason\n") << "好 reads hảo already";
        QTest::newRow("character unknown")
            << "added" << QByteArray("〇\tlinh\n") << "〇 is not in the dictionary";
        QTest::newRow("not a reading")
            << "added" << QByteArray("好\tha1\n") << "\"ha1\" is not a reading";
        QTest::newRow("two first readings")
            << "first" << QByteArray("好\thảo, hiếu\n") << "one reading per line";
        QTest::newRow("a character twice")
            << "dropped" << QByteArray("好\tháo\n好\thiếu\n") << "好 stands at t.tsv:1 already";
    }

    void correctionFaults() {
        QFETCH(QString, table);
        QFETCH(QByteArray, text);
        QFETCH(QString, why);
        const int line = int(text.count('\n'));
        try {
            ReadingTables corrections;
            CorrectionTable& target = table == "first"     ? corrections.first
                                      : table == "dropped" ? corrections.dropped
                                                           : corrections.added;
            target = readCorrectionTable("t.tsv", text, table == "first");
            const std::vector<SenseBlock> none;
            composeWords({unihan_, viHan_, radicals_, corrections, none});
        } catch (const std::runtime_error& e) {
            const QString message = QString::fromStdString(e.what());
            QVERIFY2(message.startsWith(QStringLiteral("t.tsv:%1: ").arg(line)),
                     qPrintable(message));
            QVERIFY2(message.contains(why), qPrintable(message));
            return;
        }
        QFAIL("the table passed");
    }

    void nameVieKeepsWholeReadings() {
        QStringList many;
        for (int i = 0; i < 20; ++i)
            many << QStringLiteral("nghiêng");
        const QString joined = joinWithinColumn(many, kNameVieLength);
        QVERIFY(joined.size() <= kNameVieLength);
        QVERIFY(!joined.endsWith(u','));
        QCOMPARE(joined.split(QStringLiteral(", ")).size(), 7); // 7 × 7 + 6 × 2 = 61
        QCOMPARE(joinWithinColumn({"a", "b"}, 63), QString("a, b"));
    }

    void workReadings_data() {
        QTest::addColumn<QByteArray>("table"); // null: the real context table
        QTest::addColumn<QStringList>("han");
        QTest::addColumn<QStringList>("reading");
        QTest::newRow("靜夜思 line for line")
            << QByteArray()
            << QStringList{"床前明月光，", "疑是地上霜。", "舉頭望明月，", "低頭思故鄉。"}
            << QStringList{"Sàng tiền minh nguyệt quang,", "Nghi thị địa thượng sương.",
                           "Cử đầu vọng minh nguyệt,", "Đê đầu tư cố hương."};
        QTest::newRow("行 in 銀行 and in 行路, a name capitalised")
            << QByteArray() << QStringList{"長安銀行，", "行路難！"}
            << QStringList{"Trường An ngân hàng,", "Hành lộ nan!"};
        QTest::newRow("a name first in the line, marks in their Latin forms")
            << QByteArray() << QStringList{"黃河遠上白雲間；", "何處？夜、月：明"}
            << QStringList{"Hoàng Hà viễn thượng bạch vân gian;", "Hà xứ? Dạ, nguyệt: minh"};
        QTest::newRow("a sentence inside a line opens with a capital")
            << QByteArray() << QStringList{"山高。水清！月明，"}
            << QStringList{"Sơn cao. Thủy thanh! Nguyệt minh,"};
        QTest::newRow("an added reading, title marks")
            << QByteArray() << QStringList{"遍插茱萸《少一人》。"}
            << QStringList{"Biến sáp thù du “Thiểu nhất nhân”."};
        QTest::newRow("the longest word first, in the table's case and spelling")
            << QByteArray("行路\thành lộ\n行路難\tHành Lộ Nan\n國李\tquốc lí\n")
            << QStringList{"行路難行", "國李"} << QStringList{"Hành Lộ Nan hành", "Quốc lý"};
    }

    void workReadings() {
        QFETCH(QByteArray, table);
        QFETCH(QStringList, han);
        const ContextTable words = context(table);
        const LineReader reader(words, rows_);
        QStringList reading;
        for (const QString& line : han) {
            QString unknown;
            reading << reader.read(line, &unknown);
            QVERIFY2(unknown.isEmpty(), qPrintable(unknown));
        }
        QTEST(reading, "reading");
    }

    void workFaults_data() {
        QTest::addColumn<QByteArray>("work");  // t/001.txt
        QTest::addColumn<QByteArray>("table"); // c.tsv; null: the real context table
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("why");
        const QByteArray header =
            "kind: 1\ntitle: 靜夜思\nauthor: 李白\nname: Tĩnh dạ tứ (Lý Bạch)\n\n";
        QTest::newRow("a character the dictionary lacks")
            << header + "床前明月光，\t\n疑是〇上霜。\t\n"
            << QByteArray() << "t/001.txt:7"
            << "〇 is not in the dictionary";
        QTest::newRow("a character with Nôm readings only") << header + "床前𠀧月光，\n"
                                                            << QByteArray() << "t/001.txt:6"
                                                            << "𠀧 has Nôm readings only";
        QTest::newRow("no name") << QByteArray(
                                        "kind: 1\ntitle: 靜夜思\nauthor: 李白\n\n床前明月光，\n")
                                 << QByteArray() << "t/001.txt:4"
                                 << "the header lacks name:";
        QTest::newRow("an empty name")
            << QByteArray("kind: 1\ntitle: 靜夜思\nauthor: 李白\nname: \n\n床\n") << QByteArray()
            << "t/001.txt:4"
            << "empty name:";
        QTest::newRow("a malformed header line")
            << QByteArray("kind 1\ntitle: 靜夜思\n\n床\n") << QByteArray() << "t/001.txt:1"
            << "malformed header line";
        QTest::newRow("a kind out of range")
            << QByteArray("kind: 5\ntitle: 靜夜思\n\n床\n") << QByteArray() << "t/001.txt:1"
            << "kind: is 1, 2, 3 or 4";
        QTest::newRow("no empty line after the header")
            << QByteArray("kind: 1\ntitle: 靜夜思\nauthor: 李白\nname: x\n床前明月光，\n")
            << QByteArray() << "t/001.txt:5"
            << "malformed header line";
        QTest::newRow("a translation on some lines only")
            << header + "床前明月光，\tĐầu giường trăng sáng,\n疑是地上霜。\t\n"
            << QByteArray() << "t/001.txt:7"
            << "no translation, while line 6 has one";
        QTest::newRow("an empty line among the verses") << header + "床前明月光，\n\n疑是地上霜。\n"
                                                        << QByteArray() << "t/001.txt:7"
                                                        << "a verse line without Han text";
        QTest::newRow("a context reading not one syllable per character")
            << header + "床\n"
            << QByteArray("# note\n長安\tTrường\n") << "c.tsv:2"
            << "not one syllable per character";
        QTest::newRow("a context reading not a reading of its character")
            << header + "床\n"
            << QByteArray("銀行\tngân hành\n長安\tTrường Ân\n") << "c.tsv:2"
            << "Ân is not a reading of 安 (an, yên)";
        QTest::newRow("a context word of one character") << header + "床\n"
                                                         << QByteArray("行\thàng\n") << "c.tsv:1"
                                                         << "two or more characters";
        QTest::newRow("a context word twice")
            << header + "床\n"
            << QByteArray("長安\tTrường An\n長安\ttrường an\n") << "c.tsv:2"
            << "長安 stands at c.tsv:1 already";
    }

    void workFaults() {
        QFETCH(QByteArray, work);
        QFETCH(QByteArray, table);
        QFETCH(QString, where);
        QFETCH(QString, why);
        try {
            const ContextTable words = context(table);
            const LineReader reader(words, rows_);
            composeSamples({readWorkFile(QStringLiteral("t/001.txt"), work)}, reader);
        } catch (const std::runtime_error& e) {
            const QString message = QString::fromStdString(e.what());
            QVERIFY2(message.startsWith(where + ": "), qPrintable(message));
            QVERIFY2(message.contains(why), qPrintable(message));
            return;
        }
        QFAIL("the work passed");
    }

    void worksByCollectionThenNumber() {
        QTemporaryDir folder;
        const auto write = [&](const QString& name, const QByteArray& text) {
            QVERIFY(QDir(folder.path()).mkpath(name.section(u'/', 0, 0)));
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        };
        const QByteArray tail = "\nauthor: 李白\n\n";
        write("b/10.txt", "kind: 2\ntitle: 十\nname: Mười" + tail + "月\r\n");
        write("b/2.txt",
              "kind: 3\ntitle: 二\nname: Hai" + tail + "床前\tĐầu giường\n明月\tTrăng sáng\n");
        write("a/3.txt",
              "\xef\xbb\xbfkind: 4\ntitle: 三\nform: 五言絕句\nname: Ba" + tail + "一\n");
        write("a/LICENSE", "not a work");
        const ContextTable words = context();
        const std::vector<SampleRow> rows =
            composeSamples(readWorkFolder(folder.path()), LineReader(words, rows_));
        QCOMPARE(rows.size(), size_t(3));
        QStringList got;
        for (const SampleRow& r : rows)
            got << QStringLiteral("%1 %2 %3 [%4] [%5] [%6]")
                       .arg(r.id)
                       .arg(r.type)
                       .arg(r.name, r.han, r.reading, r.translation);
        QCOMPARE(got, (QStringList{"1 4 Ba [一] [Nhất] []",
                                   "2 3 Hai [床前\r\n明月] [Sàng tiền\r\nMinh nguyệt] "
                                   "[Đầu giường\r\nTrăng sáng]",
                                   "3 2 Mười [月] [Nguyệt] []"}));
        write("b/two.txt", "");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, readWorkFolder(folder.path()));
    }

    void viHanTableOrdersByPosition() {
        const QByteArray mim = " (map\n"
                               "  (\"hangf\"  (\"行吭\"))\n"
                               "  (\"hangj\"  (\"巷行\"))\n"
                               "  (\"hanhf\"  (\"行莖\"))\n"
                               "  (\"bad line\"  (\"x\"))\n"
                               "))\n";
        const ViHanTable table = readViHanTable(mim);
        QCOMPARE(table.at(U'行'), (QStringList{"hàng", "hành", "hạng"}));
        QCOMPARE(table.at(U'莖'), QStringList{"hành"});
        QCOMPARE(table.size(), size_t(4));
    }

    void radicalsMustMatchUnicode() {
        QByteArray cjk, tsv = "# number\tradical\tname\n";
        for (int i = 1; i <= 214; ++i) {
            const char32_t cp = 0x4E00 + i;
            cjk += QByteArray::number(i) + "; 2F00; " + QByteArray::number(uint(cp), 16) + "\n";
            tsv += QByteArray::number(i) + "\t" + QString::fromUcs4(&cp, 1).toUtf8() + "\tx\n";
        }
        QCOMPARE(readRadicals(tsv, cjk).size(), size_t(214));
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error,
            readRadicals(QByteArray(tsv).replace("\t\xe4\xb8\x81", "\t\xe4\xb8\x80"), cjk));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 readRadicals(tsv.left(tsv.lastIndexOf("214")), cjk));
    }
};

QTEST_GUILESS_MAIN(TestBuilder)
#include "tst_builder.moc"

// The word list's clauses evaluated in memory against the engine itself: the
// same rows in the same order for each search text, and the text rules
// (UPPER, LIKE, =) the evaluation rests on, character by character.
#include "DictionaryFixture.h"
#include "data/CompoundWords.h"
#include "data/DictionaryDM.h"
#include "data/EntrySenses.h"
#include "data/WordQuery.h"
#include "data/WordStatements.h"
#include "data/WordTable.h"
#include "data/fb/FbQuery.h"
#include "data/fb/FbTextRules.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using fb::FbQuery;

namespace {

// What a row shows, and what tells rows apart.
QString describe(const WordRecord& r) {
    return QStringLiteral("%1|%2|%3|%4").arg(r.idGrw).arg(r.nameHan, r.nameVie).arg(r.soNet);
}

QStringList describeAll(const std::vector<WordRecord>& records) {
    QStringList out;
    for (const WordRecord& r : records)
        out << describe(r);
    return out;
}

QStringList describeSome(const WordTable& table, const std::vector<int>& selection) {
    QStringList out;
    for (int i : selection)
        out << describe((*table.records())[size_t(i)]);
    return out;
}

// The rows one by one, so a failure names the first row that differs.
void compareRows(const QStringList& memory, const QStringList& engine) {
    for (qsizetype i = 0; i < std::min(memory.size(), engine.size()); ++i)
        QVERIFY2(
            memory[i] == engine[i],
            qPrintable(
                QStringLiteral("row %1: memory %2, engine %3").arg(i).arg(memory[i], engine[i])));
    QCOMPARE(memory.size(), engine.size());
}

QString fromUcs4(std::initializer_list<char32_t> points) {
    return QString::fromUcs4(points.begin(), qsizetype(points.size()));
}

} // namespace

class TestWordSearch : public QObject {
    Q_OBJECT

    QTemporaryDir registry_;
    std::unique_ptr<TfrmDictionaryDM> dm_;

    // The statement as the window sends it, run by the engine.
    QStringList engineRows(const QString& clause, const std::function<void(FbQuery&)>& bind) {
        FbQuery q(dm_->trDictionary());
        q.setSQL(clause.isEmpty() ? words::kWordRecordSQL
                                  : words::kWordRecordSQL + QStringLiteral("\n where ") + clause);
        q.setOrderClause(words::kWordOrderClause);
        bind(q);
        q.open();
        return describeAll(readWordRecords(q));
    }

    QString engineText(const QString& sql, const QString& value) {
        FbQuery q(dm_->trDictionary());
        q.setSQL(sql);
        q.setParam(QStringLiteral("V"), value);
        q.open();
        return q.asString(0);
    }

private slots:
    void initTestCase() {
        qputenv("ZENTAVO_REGISTRY_DIR", registry_.path().toUtf8());
        dm_ = std::make_unique<TfrmDictionaryDM>(builtProgramFolder());
        dm_->DataModuleCreate();
        QVERIFY(dm_->wordTable().records()->size() > 10000);
    }

    // What a word page shows of each character: its first Vietnamese
    // senses, never a compound, a form heading or a fact; the English gloss
    // only for an entry without senses.
    void entrySenses_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("senses");
        QTest::newRow("senses before compounds and facts")
            << QByteArray("1. Học, học tập.\r\n2. Bắt chước.\r\n3. 學生 học sinh: học trò.\r\n"
                          "4. Bính âm: xué\r\n5. Bộ 子 (tử), thêm 13 nét, tổng 16 nét\r\n"
                          "6. Nghĩa tiếng Anh: learning")
            << QStringList{"Học, học tập.", "Bắt chước."};
        QTest::newRow("at most three")
            << QByteArray("1. A.\n2. B.\n3. C.\n4. D.") << QStringList{"A.", "B.", "C."};
        QTest::newRow("a variant's heading left out")
            << QByteArray("1. Dị thể của 爲 (vi):\r\n2. Làm.\r\n3. Mã Unicode: U+7232")
            << QStringList{"Làm."};
        QTest::newRow("no senses: the English gloss")
            << QByteArray(
                   "1. Âm Hán Việt: lô\r\n2. Bính âm: lú\r\n3. Giản thể: 𬬻\r\n"
                   "4. Nghĩa tiếng Anh: fireplace, stove")
            << QStringList{"Nghĩa tiếng Anh: fireplace, stove"};
        QTest::newRow("nothing at all")
            << QByteArray("1. Âm Nôm: nộm\r\n2. Mã Unicode: U+346B") << QStringList{};
    }
    void entrySenses() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, senses);
        QCOMPARE(::entrySenses(content, 3), senses);
    }

    // Compound words found by their reading (marks optional, spaces or
    // hyphens) or by their Han text: whole matches first, then those that
    // begin so; nothing for one syllable or one character.
    void compoundWords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");   // the first word found, empty: none
        QTest::addColumn<bool>("alsoLonger"); // words that only begin so follow
        QTest::newRow("marks") << "thống nhất"
                               << "統一" << false;
        QTest::newRow("no marks") << "thong nhat"
                                  << "統一" << false;
        QTest::newRow("hyphens, upper case") << "Thống-Nhất"
                                             << "統一" << false;
        QTest::newRow("Han text") << "統一"
                                  << "統一" << false;
        QTest::newRow("the last syllable cut short") << "thong nh"
                                                     << "統一" << false;
        QTest::newRow("whole before longer") << "hoc sinh"
                                             << "學生" << false;
        QTest::newRow("a mark that differs finds nothing") << "thông nhất"
                                                           << "" << false;
        QTest::newRow("one syllable") << "thong"
                                      << "" << false;
        QTest::newRow("one character") << "統"
                                       << "" << false;
        QTest::newRow("words that begin so") << "a di"
                                             << "" << true;
    }

    void compoundWords() {
        QFETCH(QString, text);
        QFETCH(QString, first);
        QFETCH(bool, alsoLonger);
        CompoundWords words;
        words.load(dm_->trDictionary());
        QVERIFY(words.size() > 5000);
        const std::vector<int> found = words.find(text);
        if (alsoLonger) {
            QVERIFY(!found.empty());
            for (int i : found)
                QVERIFY2(words.at(i).reading.toLower().startsWith(QStringLiteral("a di")),
                         qPrintable(words.at(i).reading));
            return;
        }
        if (first.isEmpty()) {
            QVERIFY(found.empty());
            return;
        }
        QVERIFY(!found.empty());
        QCOMPARE(words.at(found.front()).han, first);
        // Whole matches come before words that only begin so.
        bool longer = false;
        for (int i : found) {
            const bool whole = words.at(i).han.size() == first.size();
            QVERIFY(!(longer && whole));
            longer |= !whole;
        }
    }

    void allWordsAsTheEngine() {
        const WordTable& table = dm_->wordTable();
        compareRows(describeSome(table, table.all()), engineRows({}, [](FbQuery&) {}));
    }

    void searchAsTheEngine_data() {
        QTest::addColumn<QString>("text");
        const auto row = [](const QString& name, const QString& text) {
            QTest::newRow(qPrintable(name)) << text;
        };
        const QStringList plain = {
            "",       " ",          "   ",     "an",   "an ",  " an",  "a n",         "AN",
            "An",     "a",          "A",       "nhất", "NHẤT", "Nhất", "nhat",        "hành",
            "hanh",   "HÀNH",       "hoà",     "hòa",  "thuỷ", "thủy", "lí",          "lý",
            "quí",    "quý",        "nguyễn",  "đ",    "Đ",    "ư",    "Ư",           "ơ",
            "ắ",      "thủy, thuỷ", "an, yên", "%",    "%%",   "%%%",  "_",           "__",
            "___",    "%a%",        "a%",      "%a",   "_a%",  "n_ất", "%,%",         ",",
            ", ",     "% %",        "%_",      "_%",   "'",    "''",   "' or 1=1 --", "\"",
            "\"an\"", "a'b",        "an'",     "\\",   "a\\%", "a\\_", "水",          "行",
            "水%",    "%水",        "水水",    "國",   "〇",   "，",   "𠀧",          "𠀧%",
            "_𠀧",    "𠀧_",        "%𠀧%",    "😀",    "ß",    "ss",   "ı",           "i̇",
            "İ",      "ς",          "σ",       "Σ",    "ǅ",    "ŉ",    "ﬁ",           "Ω",
            "Ω",      "K",          "µ",       "ÿ",    "Ÿ"};
        for (const QString& t : plain)
            row(QStringLiteral("text [%1]").arg(t), t);
        row("decomposed nhất", QString::fromUtf8("nhất").normalized(QString::NormalizationForm_D));
        row("decomposed HÀNH", QString::fromUtf8("HÀNH").normalized(QString::NormalizationForm_D));
        row("decomposed hoà", QString::fromUtf8("hoà").normalized(QString::NormalizationForm_D));
        row("lone high surrogate", QString(QChar(0xD840)));
        row("lone low surrogate", QString(QChar(0xDC00)));
        row("high surrogate after a letter", QStringLiteral("a") + QChar(0xD840));
        row("low surrogate before a wildcard", QString(QChar(0xDC27)) + QStringLiteral("%"));
        row("reversed pair", QString(QChar(0xDC27)) + QChar(0xD840));
        row("NUL inside", QStringLiteral("an") + QChar(0) + QStringLiteral("x"));
        row("tab inside", QStringLiteral("an\tyên"));
        row("no-break space inside", QStringLiteral("an") + QChar(0xA0) + QStringLiteral("yên"));
        for (int n : {31, 32, 63, 64, 100, 1000})
            row(QStringLiteral("%1 letters").arg(n), QString(n, u'a'));
        row("40 wildcards then a reading", QString(40, u'%') + QStringLiteral("an"));
        row("70 underscores", QString(70, u'_'));
        row("a reading then 70 blanks then %", QStringLiteral("an") + QString(70, u' ') + u'%');
        row("8191 wildcards", QString(8191, u'%'));
        // Cut at 8,191 characters: the letter after is never seen.
        row("8191 wildcards and a letter", QString(8191, u'%') + u'x');
        row("8190 wildcards and a letter", QString(8190, u'%') + u'x');
        row("9000 Extension B characters",
            QString::fromUcs4(std::u32string(9000, U'𠀧').data(), 9000));

        // Texts taken from the dictionary itself, spread over it.
        const auto& records = *dm_->wordTable().records();
        for (size_t i = 0; i < records.size(); i += 211) {
            const WordRecord& r = records[i];
            const QString first = r.nameVie.section(QStringLiteral(", "), 0, 0);
            const QString bare = first.normalized(QString::NormalizationForm_D)
                                     .remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
            row(QStringLiteral("%1 Han").arg(i), r.nameHan);
            row(QStringLiteral("%1 reading").arg(i), first);
            row(QStringLiteral("%1 unmarked").arg(i), bare);
            row(QStringLiteral("%1 upper").arg(i), first.toUpper());
            row(QStringLiteral("%1 prefix").arg(i), first.left(2) + u'%');
            row(QStringLiteral("%1 readings").arg(i), r.nameVie);
        }
    }

    void searchAsTheEngine() {
        QFETCH(QString, text);
        const WordTable& table = dm_->wordTable();
        compareRows(describeSome(table, table.search(text)),
                    engineRows(words::kSearchClause,
                               [&text](FbQuery& q) { words::bindSearchText(q, text); }));
    }

    void strokesAsTheEngine() {
        const WordTable& table = dm_->wordTable();
        int largest = 0;
        for (const WordRecord& r : *table.records())
            largest = std::max(largest, r.soNet);
        for (int soNet = -1; soNet <= largest + 1; ++soNet) {
            const QStringList engine =
                engineRows(QStringLiteral(" W.SO_NET = :SO_NET"),
                           [soNet](FbQuery& q) { q.setParam(QStringLiteral("SO_NET"), soNet); });
            compareRows(describeSome(table, table.withStrokes(soNet)), engine);
        }
    }

    // UPPER of every code point (surrogates cannot travel in UTF8).
    void upperAsTheEngine() {
        constexpr char32_t kChunk = 2000;
        const QString sql =
            QStringLiteral(
                "select upper(cast(:V as varchar(%1) character set UTF8)) from RDB$DATABASE")
                .arg(kChunk);
        for (char32_t start = 0; start <= 0x10FFFF; start += kChunk) {
            std::u32string chunk;
            for (char32_t c = start; c < start + kChunk && c <= 0x10FFFF; ++c)
                if (c < 0xD800 || c > 0xDFFF)
                    chunk.push_back(c);
            const QString value = QString::fromUcs4(chunk.data(), qsizetype(chunk.size()));
            const fb::CodePoints mine = fb::upperText(value);
            const QList<uint> engine = engineText(sql, value).toUcs4();
            QCOMPARE(qsizetype(mine.size()), engine.size());
            for (size_t i = 0; i < mine.size(); ++i)
                QVERIFY2(mine[i] == engine[qsizetype(i)],
                         qPrintable(QStringLiteral("U+%1: memory U+%2, engine U+%3")
                                        .arg(uint(chunk[i]), 4, 16, QChar(u'0'))
                                        .arg(uint(mine[i]), 4, 16, QChar(u'0'))
                                        .arg(engine[qsizetype(i)], 4, 16, QChar(u'0'))));
        }
    }

    void likeAndEqualsAsTheEngine_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("pattern");
        const QString ext = fromUcs4({U'𠀧'});
        const QList<QPair<QString, QString>> pairs = {{"", ""},
                                                      {"", "%"},
                                                      {"", "_"},
                                                      {"a", ""},
                                                      {"a", "a"},
                                                      {"a", "A"},
                                                      {"a ", "a"},
                                                      {"a", "a "},
                                                      {"a  ", "a "},
                                                      {" a", "a"},
                                                      {"ab", "a%"},
                                                      {"ab", "%b"},
                                                      {"ab", "%%"},
                                                      {"ab", "_"},
                                                      {"ab", "__"},
                                                      {"ab", "___"},
                                                      {"abc", "a_c"},
                                                      {"abc", "a%c"},
                                                      {"abcbc", "a%bc"},
                                                      {"abcbd", "a%bc"},
                                                      {"aXbXc", "%X%X%"},
                                                      {"aXbc", "%X%X%"},
                                                      {ext, "_"},
                                                      {ext, "__"},
                                                      {"a" + ext + "b", "a_b"},
                                                      {ext + ext, "_%_"},
                                                      {"a%", "a\\%"},
                                                      {"a\\b", "a\\_"},
                                                      {"a_", "a\\_"},
                                                      {"é", "e_"},
                                                      {"e\u0301", "e_"},
                                                      {"e\u0301", "é"},
                                                      {"AN, YÊN", "AN,%"},
                                                      {"AN, YÊN", "% YÊN"},
                                                      {"AN, YÊN", "% AN,%"},
                                                      {"AN, YÊN, X", "% YÊN,%"},
                                                      {"AN,YÊN", "% YÊN"},
                                                      {"a\tb", "a_b"},
                                                      {QStringLiteral("a") + QChar(0), "a"},
                                                      {QStringLiteral("a") + QChar(0), "a_"}};
        for (const auto& [value, pattern] : pairs)
            QTest::newRow(qPrintable(QStringLiteral("[%1] [%2]").arg(value, pattern)))
                << value << pattern;
    }

    void likeAndEqualsAsTheEngine() {
        QFETCH(QString, value);
        QFETCH(QString, pattern);
        FbQuery q(dm_->trDictionary());
        q.setSQL(QStringLiteral(
            "select iif(cast(:V as varchar(50)) like cast(:P as varchar(50)), 1, 0), "
            "iif(cast(:V as varchar(50)) = cast(:P as varchar(50)), 1, 0) from RDB$DATABASE"));
        q.setParam(QStringLiteral("V"), value);
        q.setParam(QStringLiteral("P"), pattern);
        q.open();
        const fb::CodePoints v = fb::parameterText(value), p = fb::parameterText(pattern);
        QCOMPARE(fb::likeMatches(v, p), q.asInteger(0) == 1);
        QCOMPARE(fb::equalsPadded(v, p), q.asInteger(1) == 1);
    }
};

QTEST_GUILESS_MAIN(TestWordSearch)
#include "tst_wordsearch.moc"

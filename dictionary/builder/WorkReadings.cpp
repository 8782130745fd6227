#include "WorkReadings.h"

#include "SourceFiles.h"
#include "data/VietnameseSpelling.h"

#include <QList>
#include <algorithm>
#include <stdexcept>

namespace builder {

namespace {

[[noreturn]] void failAt(const QString& where, const QString& why) {
    throw std::runtime_error(QStringLiteral("%1: %2").arg(where, why).toStdString());
}

QString fromUcs4(char32_t cp) {
    return QString::fromUcs4(&cp, 1);
}

// The dictionary's spelling, keeping a capital first letter.
QString asPrinted(const QString& syllable) {
    QString out = spelling::canonicalSyllable(syllable);
    if (!syllable.isEmpty() && syllable.front().isUpper() && !out.isEmpty())
        out[0] = out[0].toUpper();
    return out;
}

// Marks that close what goes before them, and those that open what follows.
const std::map<char32_t, QString>& closingMarks() {
    static const std::map<char32_t, QString> marks{
        {U'，', QStringLiteral(",")}, {U'。', QStringLiteral(".")}, {U'？', QStringLiteral("?")},
        {U'！', QStringLiteral("!")}, {U'；', QStringLiteral(";")}, {U'：', QStringLiteral(":")},
        {U'、', QStringLiteral(",")}, {U',', QStringLiteral(",")},  {U'.', QStringLiteral(".")},
        {U'?', QStringLiteral("?")},  {U'!', QStringLiteral("!")},  {U';', QStringLiteral(";")},
        {U':', QStringLiteral(":")},  {U'”', QStringLiteral("”")},  {U'》', QStringLiteral("”")},
        {U'」', QStringLiteral("”")}, {U'』', QStringLiteral("”")},
    };
    return marks;
}

const std::map<char32_t, QString>& openingMarks() {
    static const std::map<char32_t, QString> marks{
        {U'“', QStringLiteral("“")},
        {U'《', QStringLiteral("“")},
        {U'「', QStringLiteral("“")},
        {U'『', QStringLiteral("“")},
    };
    return marks;
}

} // namespace

ContextTable readContextTable(const QString& file, const QByteArray& content) {
    ContextTable table;
    std::map<QString, QString> seen; // word → where
    forEachTableLine(file, content, [&](const QString& where, const QStringList& fields) {
        const QList<uint> chars = fields[0].toUcs4();
        if (fields.size() < 2 || fields.size() > 3 || chars.size() < 2)
            failAt(where, QStringLiteral("expected a word of two or more characters, its reading "
                                         "and a reason, tab-separated"));
        const QStringList syllables = fields[1].split(u' ');
        if (syllables.size() != chars.size())
            failAt(where, QStringLiteral("%1: \"%2\" is not one syllable per character")
                              .arg(fields[0], fields[1]));
        for (const QString& s : syllables)
            if (!spelling::isSyllable(s))
                failAt(where, QStringLiteral("%1: \"%2\" is not a syllable").arg(fields[0], s));
        if (const auto [at, fresh] = seen.emplace(fields[0], where); !fresh)
            failAt(where, QStringLiteral("%1 stands at %2 already").arg(fields[0], at->second));
        table[char32_t(chars[0])].push_back({fields[0], syllables, where});
    });
    for (auto& [first, words] : table)
        std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
            return a.word.size() > b.word.size();
        });
    return table;
}

LineReader::LineReader(const ContextTable& context, const std::vector<WordRow>& words)
    : context_(context) {
    std::map<char32_t, const WordRow*> rows;
    for (const WordRow& row : words) {
        // A character with Nôm readings only has no Hán Việt reading to give.
        if (!row.hanViet) {
            nomOnly_.insert(row.codePoint);
        } else if (!row.readings.isEmpty()) {
            rows[row.codePoint] = &row;
            first_[row.codePoint] = row.readings.first();
        }
    }
    for (const auto& [firstChar, entries] : context_) {
        for (const ContextReading& entry : entries) {
            const QList<uint> chars = entry.word.toUcs4();
            for (qsizetype i = 0; i < chars.size(); ++i) {
                const auto row = rows.find(char32_t(chars[i]));
                if (row == rows.end())
                    failAt(entry.where,
                           QStringLiteral("%1: %2").arg(entry.word, unknownCharacter(chars[i])));
                const QString reading = spelling::canonicalSyllable(entry.syllables[i]);
                if (!row->second->readings.contains(reading))
                    failAt(entry.where,
                           QStringLiteral("%1: %2 is not a reading of %3 (%4)")
                               .arg(entry.word, entry.syllables[i], row->second->nameHan,
                                    row->second->readings.join(QStringLiteral(", "))));
            }
        }
    }
}

QString LineReader::unknownCharacter(char32_t c) const {
    return nomOnly_.count(c) ? QStringLiteral("%1 has Nôm readings only").arg(fromUcs4(c))
                             : QStringLiteral("%1 is not in the dictionary").arg(fromUcs4(c));
}

QString LineReader::read(const QString& han, QString* unknown) const {
    const QList<uint> chars = han.toUcs4();
    QString out;
    bool opened = false; // an opening mark waits for its word
    const auto addWord = [&](const QString& word) {
        if (!out.isEmpty() && !opened)
            out += u' ';
        out += word;
        opened = false;
    };
    for (qsizetype i = 0; i < chars.size();) {
        const char32_t c = chars[i];
        if (c == U' ' || c == U'\u3000') {
            ++i;
            continue;
        }
        if (const auto mark = closingMarks().find(c); mark != closingMarks().end()) {
            out += mark->second;
            ++i;
            continue;
        }
        if (const auto mark = openingMarks().find(c); mark != openingMarks().end()) {
            addWord(mark->second);
            opened = true;
            ++i;
            continue;
        }
        const ContextReading* match = nullptr;
        if (const auto words = context_.find(c); words != context_.end()) {
            for (const ContextReading& entry : words->second) {
                const QList<uint> word = entry.word.toUcs4();
                if (word == chars.mid(i, word.size())) {
                    match = &entry;
                    break;
                }
            }
        }
        if (match) {
            for (const QString& syllable : match->syllables)
                addWord(asPrinted(syllable));
            i += match->syllables.size();
            continue;
        }
        const auto reading = first_.find(c);
        if (reading == first_.end()) {
            *unknown = unknownCharacter(c);
            return {};
        }
        addWord(reading->second);
        ++i;
    }
    // A sentence opens with a capital: the line's first word, any word after
    // a full stop, a question or an exclamation mark, and a quotation.
    bool opening = true;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (opening && out[i].isLetter()) {
            out[i] = out[i].toUpper();
            opening = false;
        } else if (out[i] == u'.' || out[i] == u'?' || out[i] == u'!' || out[i] == u'“') {
            opening = true;
        }
    }
    return out;
}

std::vector<SampleRow> composeSamples(const std::vector<Work>& works, const LineReader& reader) {
    std::vector<SampleRow> rows;
    const QString crlf = QStringLiteral("\r\n");
    for (const Work& work : works) {
        QStringList han, reading, translation;
        for (const WorkLine& line : work.lines) {
            QString unknown;
            const QString read = reader.read(line.han, &unknown);
            if (!unknown.isEmpty())
                failAt(QStringLiteral("%1:%2").arg(work.file).arg(line.line), unknown);
            han.append(line.han);
            reading.append(read);
            if (!line.translation.isEmpty())
                translation.append(line.translation);
        }
        rows.push_back({int(rows.size()) + 1, work.kind, work.name, han.join(crlf),
                        reading.join(crlf), translation.join(crlf)});
    }
    return rows;
}

} // namespace builder

#include "data/CompoundWords.h"

#include "data/ReadingSuggestions.h"
#include "data/VietnameseSpelling.h"
#include "data/fb/FbQuery.h"

#include <QRegularExpression>

namespace {

QStringList syllablesOf(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[\\s\\-]+"));
    return text.trimmed().split(separators, Qt::SkipEmptyParts);
}

bool isHan(const QString& text) {
    for (uint c : text.toUcs4())
        if (QChar::script(c) != QChar::Script_Han)
            return false;
    return !text.isEmpty();
}

// One typed syllable against one of a word: the dictionary's spelling when
// it carries marks, its bare letters when it does not; the last may be cut
// short.
bool syllableMatches(const QString& typed, const QString& typedBare, const QString& folded,
                     const QString& bare, bool prefix) {
    const bool marked = typed != typedBare;
    const QString& mine = marked ? folded : bare;
    const QString& asked = marked ? typed : typedBare;
    return prefix ? mine.startsWith(asked) : mine == asked;
}

} // namespace

void CompoundWords::load(fb::FbTransaction& transaction) {
    fb::FbQuery query(transaction);
    query.setSQL(
        QStringLiteral("select WORD, READING, MEANING from HAN_VIET_COMPOUNDS order by ID_CPD"));
    query.open();
    words_.clear();
    byHanAndReading_.clear();
    for (; query.isOpen(); query.next()) {
        Entry e;
        e.word = {query.asString(QStringLiteral("WORD")), query.asString(QStringLiteral("READING")),
                  query.asString(QStringLiteral("MEANING"))};
        for (const QString& s : syllablesOf(e.word.reading)) {
            e.folded.append(spelling::canonicalSyllable(s));
            e.bare.append(ReadingSuggestions::bareForm(s));
        }
        byHanAndReading_.insert(e.word.han + u' ' + e.word.reading, int(words_.size()));
        words_.push_back(std::move(e));
    }
}

int CompoundWords::indexOf(const QString& han, const QString& reading) const {
    return byHanAndReading_.value(han + u' ' + reading, -1);
}

bool CompoundWords::looksLikeAWord(const QString& text) {
    const QString trimmed = text.trimmed();
    if (isHan(trimmed))
        return trimmed.toUcs4().size() >= 2;
    // Whole syllables, the last perhaps cut short.
    const QStringList syllables = syllablesOf(trimmed);
    if (syllables.size() < 2)
        return false;
    for (qsizetype k = 0; k + 1 < syllables.size(); ++k)
        if (!spelling::isSyllable(syllables[k]))
            return false;
    for (QChar c : syllables.last())
        if (!c.isLetter() && c.category() != QChar::Mark_NonSpacing)
            return false;
    return true;
}

std::vector<int> CompoundWords::find(const QString& text) const {
    std::vector<int> whole, begins;
    if (!looksLikeAWord(text))
        return whole;
    const QString trimmed = text.trimmed();
    if (isHan(trimmed)) {
        for (size_t i = 0; i < words_.size(); ++i) {
            const QString& han = words_[i].word.han;
            if (han == trimmed)
                whole.push_back(int(i));
            else if (han.startsWith(trimmed))
                begins.push_back(int(i));
        }
    } else {
        QStringList typed, typedBare;
        for (const QString& s : syllablesOf(trimmed)) {
            typed.append(spelling::canonicalSyllable(s));
            typedBare.append(ReadingSuggestions::bareForm(s));
        }
        const qsizetype n = typed.size();
        for (size_t i = 0; i < words_.size(); ++i) {
            const Entry& e = words_[i];
            const auto matches = [&](qsizetype k, bool prefix) {
                return syllableMatches(typed[k], typedBare[k], e.folded[k], e.bare[k], prefix);
            };
            if (e.folded.size() < n)
                continue;
            bool head = true;
            for (qsizetype k = 0; k + 1 < n && head; ++k)
                head = matches(k, false);
            if (!head)
                continue;
            if (e.folded.size() == n && matches(n - 1, false))
                whole.push_back(int(i));
            else if (matches(n - 1, true))
                begins.push_back(int(i));
        }
    }
    whole.insert(whole.end(), begins.begin(), begins.end());
    return whole;
}

#pragma once

#include "DatabaseWriter.h"
#include "WorkFiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <set>
#include <vector>

namespace builder {

// One line of dictionary/sources/context-readings.tsv: a word of two or more
// Han characters and its reading, one syllable per character, as printed
// ("長安	Trường An").
struct ContextReading {
    QString word;
    QStringList syllables;
    QString where;
};

// The words by their first character, longest first.
using ContextTable = std::map<char32_t, std::vector<ContextReading>>;

// Reads the context table: "word<TAB>reading<TAB>reason", the reason
// optional; lines that begin with # are notes. Throws std::runtime_error
// "file:line: why" for a malformed line, a word given twice and a reading
// that is not one syllable per character.
ContextTable readContextTable(const QString& file, const QByteArray& content);

// Reads Han lines aloud: each character with the dictionary's first reading,
// except where a word of the context table matches (the longest first);
// punctuation in its Latin form, syllables between single blanks, the first
// letter capitalised.
class LineReader {
public:
    // Throws std::runtime_error naming the line of a context word that holds a
    // character the dictionary lacks or a syllable that is not a reading of
    // its character.
    LineReader(const ContextTable& context, const std::vector<WordRow>& words);

    // The reading of one line; on a character it cannot read, an empty text
    // and in *unknown why ("X is not in the dictionary").
    QString read(const QString& han, QString* unknown) const;

private:
    QString unknownCharacter(char32_t c) const;

    const ContextTable& context_;
    std::map<char32_t, QString> first_;
    std::set<char32_t> nomOnly_;
};

// One SAMPLE_HANVIET row per work, numbered from 1 in the order given, with
// the readings generated. Throws std::runtime_error "file:line: why" for a
// character the dictionary lacks.
std::vector<SampleRow> composeSamples(const std::vector<Work>& works, const LineReader& reader);

} // namespace builder

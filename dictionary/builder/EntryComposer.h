#pragma once

#include "RadicalTable.h"
#include "ReadingTables.h"
#include "SenseFiles.h"
#include "UnihanData.h"
#include "ViHanTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace builder {

constexpr int kNameVieLength = 63; // characters of HAN_VIET_WORDS.NAME_VIE

// One row of HAN_VIET_WORDS.
struct WordRow {
    char32_t codePoint = 0;
    int radical = 0;
    int strokes = 0;
    QString nameHan;
    QString nameVie;      // readings joined by ", ", whole readings only, within the column
    QStringList readings; // the Hán Việt readings, standard first; the Nôm ones without them
    bool hanViet = true;  // readings are Hán Việt ones
    QStringList nom;      // Nôm readings besides the Hán Việt ones
    QString pinyin;
    QString unicodeId;
    QByteArray content; // numbered lines, CR LF between them
};

// What the dictionary is made of.
struct WordSources {
    const UnihanTable& unihan;
    const ViHanTable& viHan;
    const std::vector<Radical>& radicals;
    const ReadingTables& corrections;
    const std::vector<SenseBlock>& senses;
};

// Every character with at least one reading and a known radical, and every
// radical's own character, in code point order.
//
// Hán Việt readings come from the input table, corrected by the reading
// tables; a form with none takes its variants'. The standard reading goes
// first: the first-reading table's, else a radical's own name, else one that
// Unihan confirms. Readings only Unihan gives are Nôm readings; they stand in
// NAME_VIE only for a character without a Hán Việt reading.
//
// Throws std::runtime_error for a correction that does not apply and a
// radical left without a row, and as writeContent does.
std::vector<WordRow> composeWords(const WordSources& sources);

// Writes the content of every row: its senses and compounds (a simplified
// form without its own takes those of its traditional forms) or its
// readings, then the facts Unihan gives. Throws std::runtime_error naming the
// file and the line of a sense block for a character the dictionary does not
// have or has a block for already, and of a compound that does not hold its
// headword, holds a character the dictionary does not have or is not read
// one syllable per character, each a reading of its character.
void writeContent(std::vector<WordRow>& rows, const UnihanTable& unihan,
                  const std::vector<Radical>& radicals, const std::vector<SenseBlock>& senses);

QString joinWithinColumn(const QStringList& readings, int maxLength);

} // namespace builder

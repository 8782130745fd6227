#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>

namespace builder {

// One line of a correction table: the readings it names, in the dictionary's
// spelling, and where it stands ("…/added.tsv:12") for messages.
struct ReadingCorrection {
    QStringList readings;
    QString where;
};

using CorrectionTable = std::map<char32_t, ReadingCorrection>;

// What we know of the readings and the packages do not, kept in
// dictionary/sources/readings/: readings to add, readings to drop and the
// reading that goes first, one line per character.
struct ReadingTables {
    CorrectionTable added;
    CorrectionTable dropped;
    CorrectionTable first;
};

// Reads one table: "字<TAB>reading, reading<TAB>reason", the reason left out
// where it is obvious; lines that begin with # are notes. With oneReading a
// line names exactly one. Throws std::runtime_error naming the file and the
// line of a bad line or of a character given twice.
CorrectionTable readCorrectionTable(const QString& file, const QByteArray& content,
                                    bool oneReading);

// added.tsv, dropped.tsv and first.tsv of folder.
ReadingTables readReadingTables(const QString& folder);

} // namespace builder

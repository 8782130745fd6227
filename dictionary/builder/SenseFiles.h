#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace builder {

// A compound of a sense block: "學生 học sinh: học trò."
struct Compound {
    QString word;
    QStringList syllables; // as written
    QString meaning;
    int line = 0;
};

// One block of dictionary/sources/senses/*.txt (see the README there).
struct SenseBlock {
    QString file;
    int line = 0; // of the headword
    QString han;
    QStringList senses;    // in order, without their numbers
    QList<int> senseLines; // the line of each sense
    std::vector<Compound> compounds;
};

// The blocks of one sense file. Throws std::runtime_error "file:line: why"
// for a malformed block, sense numbers that do not run 1..n and a sense
// holding < or & (the page shows the text as it is).
std::vector<SenseBlock> readSenseFile(const QString& file, const QByteArray& content);

// The blocks of every *.txt in folder, by file name; none without the folder.
std::vector<SenseBlock> readSenseFolder(const QString& folder);

} // namespace builder

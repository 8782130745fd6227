#pragma once

#include <QString>
#include <vector>

namespace builder {

struct SampleRow;

// One line of a work, with its reading, to be shown on its own.
struct WorkLineRow {
    int work = 0; // ID_SAM
    int line = 0; // from 1
    QString han;
    QString reading;
    QString translation; // empty for a work not translated
};

// A character and one line of the works that writes it. seq orders a
// character's lines as its entry page lists them: the Tang poems first, then
// the poet's collection, the I Ching and the sutras, each in its works'
// order, line by line.
struct CharacterLineRow {
    QString han;
    int seq = 0;
    int work = 0;
    int line = 0;
};

struct WorkIndex {
    std::vector<WorkLineRow> lines;
    std::vector<CharacterLineRow> characterLines;
};

// Every line of the works, and every Han character each line writes (once
// per line).
WorkIndex composeWorkIndex(const std::vector<SampleRow>& samples);

} // namespace builder

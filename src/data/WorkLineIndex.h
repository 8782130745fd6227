#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace fb {
class FbQuery;
class FbTransaction;
} // namespace fb

// A line of a bundled work that writes a character.
struct WorkLineUse {
    int work = 0; // ID_SAM
    int kind = 0; // TYPE_SAM
    int line = 0; // from 1
    QString workName;
    QString han;
    QString reading;
    QString translation; // empty for a work not translated
};

// Where a character is written in the bundled works, from the index built
// with the dictionary: its lines in the order its entry page lists them (the
// Tang poems first, then the poet's collection, the I Ching and the sutras).
// Two prepared statements, each run once per question.
class WorkLineIndex {
public:
    explicit WorkLineIndex(fb::FbTransaction& transaction);
    ~WorkLineIndex();

    // How many lines write character.
    int count(const QString& character);
    // Its first lines, at most most of them (all for a negative most).
    std::vector<WorkLineUse> lines(const QString& character, int most = -1);

private:
    std::unique_ptr<fb::FbQuery> lines_, count_;
};

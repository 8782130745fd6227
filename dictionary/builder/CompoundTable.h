#pragma once

#include "SenseFiles.h"

#include <QString>
#include <vector>

namespace builder {

// One word of the compound table: a compound as the senses write it, once.
struct CompoundRow {
    QString word;    // in Han characters: 學生
    QString reading; // its syllables in the dictionary's spelling: học sinh
    QString meaning; // without its full stop: học trò
};

// Every compound of the sense blocks, once per word and reading (the first
// block's meaning), in the order the blocks give them.
std::vector<CompoundRow> composeCompounds(const std::vector<SenseBlock>& senses);

} // namespace builder

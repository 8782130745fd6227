#include "CompoundTable.h"

#include "data/VietnameseSpelling.h"

#include <set>
#include <utility>

namespace builder {

std::vector<CompoundRow> composeCompounds(const std::vector<SenseBlock>& senses) {
    std::vector<CompoundRow> rows;
    std::set<std::pair<QString, QString>> seen;
    for (const SenseBlock& block : senses)
        for (const Compound& compound : block.compounds) {
            QStringList syllables;
            for (const QString& s : compound.syllables)
                syllables.append(spelling::canonicalSyllable(s));
            const QString reading = syllables.join(u' ');
            if (!seen.insert({compound.word, reading.toLower()}).second)
                continue;
            QString meaning = compound.meaning;
            if (meaning.endsWith(u'.'))
                meaning.chop(1);
            rows.push_back({compound.word, reading, meaning});
        }
    return rows;
}

} // namespace builder

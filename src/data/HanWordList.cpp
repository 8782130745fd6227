#include "data/HanWordList.h"

#include <algorithm>

void HanWordList::setText(const QString& joinedHanForms) {
    list_ = QStringList{joinedHanForms};
    const QList<uint> all = text().toUcs4();
    const uint largest = all.isEmpty() ? 0 : *std::max_element(all.begin(), all.end());
    codePoints_.assign(all.isEmpty() ? 0 : largest + 1, false);
    for (uint cp : all)
        codePoints_[cp] = true;
}

bool HanWordList::isKnown(const QString& character) const {
    const QList<uint> ucs4 = character.toUcs4();
    return ucs4.size() == 1 && isKnown(char32_t(ucs4.first()));
}

#include "WorkIndex.h"

#include "DatabaseWriter.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace builder {

WorkIndex composeWorkIndex(const std::vector<SampleRow>& samples) {
    std::vector<const SampleRow*> ordered;
    for (const SampleRow& s : samples)
        ordered.push_back(&s);
    // The kinds' own order is the order of renown: Tang poems, the poet, the
    // I Ching, the sutras.
    std::stable_sort(ordered.begin(), ordered.end(), [](const SampleRow* a, const SampleRow* b) {
        return a->type != b->type ? a->type < b->type : a->id < b->id;
    });
    WorkIndex index;
    int seq = 0;
    const QString crlf = QStringLiteral("\r\n");
    for (const SampleRow* s : ordered) {
        const QStringList han = s->han.split(crlf), reading = s->reading.split(crlf),
                          translation = s->translation.split(crlf);
        for (qsizetype i = 0; i < han.size(); ++i) {
            const int line = int(i) + 1;
            index.lines.push_back({s->id, line, han[i], reading.value(i), translation.value(i)});
            QSet<uint> seen;
            for (uint c : han[i].toUcs4()) {
                if (QChar::script(c) != QChar::Script_Han || seen.contains(c))
                    continue;
                seen.insert(c);
                index.characterLines.push_back(
                    {QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1), ++seq, s->id,
                     line});
            }
        }
    }
    return index;
}

} // namespace builder

#include "UnihanData.h"

#include "SourceFiles.h"

#include <QDir>
#include <QList>

namespace builder {

char32_t parseCodePoint(const QString& text) {
    if (!text.startsWith(QLatin1String("U+")))
        return 0;
    bool ok = false;
    const uint cp = text.mid(2).toUInt(&ok, 16);
    return ok && cp <= 0x10FFFF ? char32_t(cp) : 0;
}

QString codePointText(char32_t cp) {
    return QStringLiteral("U+%1").arg(uint(cp), 4, 16, QChar(u'0')).toUpper();
}

QString fromCodePoint(char32_t cp) {
    return QString::fromUcs4(&cp, 1);
}

namespace {

// "144.0" or "120'.3" (simplified radical) → radical and extra strokes.
void readRadicalStroke(const QString& value, UnihanEntry& entry) {
    const QString first = value.section(u' ', 0, 0);
    const qsizetype dot = first.indexOf(u'.');
    if (dot < 0)
        return;
    QString radical = first.left(dot);
    radical.remove(u'\'');
    entry.radical = radical.toInt();
    entry.additionalStrokes = first.mid(dot + 1).toInt();
}

void addVariants(const QString& value, QStringList& forms) {
    // "U+8846<kLau,kMatthews U+2009D<kLau"
    for (const QString& item : value.split(u' ', Qt::SkipEmptyParts)) {
        const char32_t cp = parseCodePoint(item.section(u'<', 0, 0));
        const QString han = cp ? fromCodePoint(cp) : QString();
        if (!han.isEmpty() && !forms.contains(han))
            forms.append(han);
    }
}

// "0442.080:háng 0443.050:hàng" or "20811.060:háng,xìng" → the readings.
QStringList indexedReadings(const QString& value) {
    QStringList out;
    for (const QString& item : value.split(u' ', Qt::SkipEmptyParts))
        out += item.section(u':', 1).split(u',', Qt::SkipEmptyParts);
    return out;
}

void addOnce(QStringList& list, const QStringList& items) {
    for (const QString& item : items)
        if (!list.contains(item))
            list.append(item);
}

} // namespace

UnihanTable readUnihan(const QString& folder) {
    UnihanTable table;
    std::map<char32_t, QStringList> xhc, hanyu;
    const QDir dir(folder);
    for (const char* name : {"Unihan_IRGSources.txt.bz2", "Unihan_Readings.txt.bz2",
                             "Unihan_Variants.txt.bz2", "Unihan_DictionaryLikeData.txt.bz2"}) {
        const QByteArray content = readSourceFile(dir.filePath(QLatin1String(name)));
        for (const QByteArray& rawLine : content.split('\n')) {
            if (rawLine.isEmpty() || rawLine.startsWith('#'))
                continue;
            const QList<QByteArray> fields = rawLine.split('\t');
            if (fields.size() < 3)
                continue;
            const char32_t cp = parseCodePoint(QString::fromLatin1(fields[0]));
            if (!cp)
                continue;
            const QByteArray& field = fields[1];
            const QString value = QString::fromUtf8(fields[2]).trimmed();
            if (field == "kRSUnicode") {
                readRadicalStroke(value, table[cp]);
            } else if (field == "kTotalStrokes") {
                table[cp].totalStrokes = value.section(u' ', 0, 0).toInt();
            } else if (field == "kMandarin") {
                table[cp].mandarin = value.section(u' ', 0, 0);
                addOnce(table[cp].pinyin, value.split(u' ', Qt::SkipEmptyParts));
            } else if (field == "kXHC1983") {
                xhc[cp] = indexedReadings(value);
            } else if (field == "kHanyuPinyin") {
                hanyu[cp] = indexedReadings(value);
            } else if (field == "kDefinition") {
                table[cp].definition = value;
            } else if (field == "kVietnamese") {
                table[cp].vietnamese = value.split(u' ', Qt::SkipEmptyParts);
            } else if (field == "kTraditionalVariant") {
                addVariants(value, table[cp].traditional);
            } else if (field == "kSimplifiedVariant") {
                addVariants(value, table[cp].simplified);
            } else if (field == "kSemanticVariant" || field == "kZVariant") {
                addVariants(value, table[cp].otherForms);
            }
        }
    }
    for (auto& [cp, entry] : table) {
        // The fields come in any order; kMandarin leads.
        for (const auto* source : {&xhc, &hanyu})
            if (const auto readings = source->find(cp); readings != source->end())
                addOnce(entry.pinyin, readings->second);
        // A character is never its own variant, and a form is named once.
        const QString self = fromCodePoint(cp);
        entry.traditional.removeAll(self);
        entry.simplified.removeAll(self);
        entry.otherForms.removeAll(self);
        for (const QString& form : entry.traditional + entry.simplified)
            entry.otherForms.removeAll(form);
    }
    return table;
}

} // namespace builder

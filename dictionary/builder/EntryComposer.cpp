#include "EntryComposer.h"

#include "data/VietnameseSpelling.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace builder {

namespace {

[[noreturn]] void failAt(const QString& where, const QString& why) {
    throw std::runtime_error(QStringLiteral("%1: %2").arg(where, why).toStdString());
}

QString lineOf(const QString& file, int line) {
    return QStringLiteral("%1:%2").arg(file).arg(line);
}

char32_t codePointOf(const QString& han) {
    const QList<uint> ucs = han.toUcs4();
    return ucs.size() == 1 ? char32_t(ucs[0]) : 0;
}

void appendOnce(QStringList& list, const QString& item) {
    if (!item.isEmpty() && !list.contains(item))
        list.append(item);
}

QStringList inDictionarySpelling(const QStringList& readings) {
    QStringList out;
    for (const QString& r : readings)
        appendOnce(out, spelling::canonicalSyllable(r));
    return out;
}

// The Hán Việt readings a character has of its own: the input table's less
// the dropped ones, those Unihan gives too (for the character or one of its
// variants) first, as they are the common ones; then the added ones.
QStringList ownReadings(char32_t cp, const UnihanEntry& entry, const WordSources& s) {
    const QString han = fromCodePoint(cp);
    QStringList table;
    if (const auto vi = s.viHan.find(cp); vi != s.viHan.end())
        table = inDictionarySpelling(vi->second);
    if (const auto drop = s.corrections.dropped.find(cp); drop != s.corrections.dropped.end()) {
        for (const QString& r : drop->second.readings) {
            if (!table.removeOne(r))
                failAt(drop->second.where,
                       QStringLiteral("%1 has no reading %2 to drop").arg(han, r));
        }
    }
    QStringList confirmed = inDictionarySpelling(entry.vietnamese);
    for (const QString& variant : entry.variants()) {
        if (const auto v = s.unihan.find(codePointOf(variant)); v != s.unihan.end())
            confirmed += inDictionarySpelling(v->second.vietnamese);
    }
    QStringList out;
    for (const QString& r : confirmed)
        if (table.contains(r))
            appendOnce(out, r);
    for (const QString& r : table)
        appendOnce(out, r);
    if (const auto add = s.corrections.added.find(cp); add != s.corrections.added.end()) {
        for (const QString& r : add->second.readings) {
            if (out.contains(r))
                failAt(add->second.where, QStringLiteral("%1 reads %2 already").arg(han, r));
            out.append(r);
        }
    }
    return out;
}

using RowIndex = std::map<QString, const WordRow*>;

void checkCompound(const SenseBlock& block, const Compound& compound, const RowIndex& rows) {
    const QString where = lineOf(block.file, compound.line);
    const QList<uint> chars = compound.word.toUcs4();
    for (uint c : chars) {
        if (!rows.count(fromCodePoint(c)))
            failAt(where, QStringLiteral("compound %1: %2 is not in the dictionary")
                              .arg(compound.word, fromCodePoint(c)));
    }
    if (!chars.contains(uint(codePointOf(block.han))))
        failAt(where, QStringLiteral("compound %1 does not hold %2").arg(compound.word, block.han));
    if (compound.syllables.size() != chars.size())
        failAt(where, QStringLiteral("compound %1: \"%2\" is not one syllable per character")
                          .arg(compound.word, compound.syllables.join(u' ')));
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const WordRow& row = *rows.at(fromCodePoint(chars[i]));
        const QString reading = spelling::canonicalSyllable(compound.syllables[i]);
        if (!row.readings.contains(reading))
            failAt(where, QStringLiteral("compound %1: %2 is not a reading of %3 (%4)")
                              .arg(compound.word, compound.syllables[i], row.nameHan,
                                   row.readings.join(QStringLiteral(", "))));
    }
}

QString compoundText(const Compound& compound) {
    QStringList syllables;
    for (const QString& s : compound.syllables)
        syllables.append(spelling::canonicalSyllable(s));
    return QStringLiteral("%1 %2: %3").arg(compound.word, syllables.join(u' '), compound.meaning);
}

// The senses a row shows and whose they are.
struct RowSenses {
    std::vector<const SenseBlock*> blocks;
    bool ofVariant = false; // the blocks of the forms this one is a variant of
};

// Its own block, else those of its traditional forms, else those of the
// forms Unihan names it a variant of (semantic or z variants) that read as
// it does and are no simplified forms: a variant with no reading in common
// is often one in a single sense only, and a simplified form's block
// begins by naming its traditional form, either of which would mislead.
RowSenses sensesOf(const WordRow& row, const UnihanEntry& entry, const UnihanTable& unihan,
                   const std::map<QString, const SenseBlock*>& blocks,
                   const std::map<QString, QStringList>& traditionalOf, const RowIndex& rows) {
    if (const auto own = blocks.find(row.nameHan); own != blocks.end())
        return {{own->second}};
    QStringList forms = entry.traditional;
    if (const auto more = traditionalOf.find(row.nameHan); more != traditionalOf.end())
        for (const QString& form : more->second)
            appendOnce(forms, form);
    const auto withBlocks = [&blocks](const QStringList& candidates) {
        std::vector<const SenseBlock*> out;
        for (const QString& form : candidates)
            if (const auto block = blocks.find(form); block != blocks.end())
                out.push_back(block->second);
        return out;
    };
    if (std::vector<const SenseBlock*> out = withBlocks(forms); !out.empty())
        return {out};
    QStringList variants;
    for (const QString& form : entry.otherForms) {
        const auto other = rows.find(form);
        if (other == rows.end() || !unihan.at(codePointOf(form)).traditional.isEmpty())
            continue;
        for (const QString& reading : other->second->readings)
            if (row.readings.contains(reading)) {
                variants.append(form);
                break;
            }
    }
    return {withBlocks(variants), true};
}

QByteArray composeContent(const WordRow& row, const UnihanEntry& entry, const Radical& radical,
                          const RowSenses& rowSenses, const RowIndex& rows) {
    const std::vector<const SenseBlock*>& senses = rowSenses.blocks;
    QStringList lines;
    auto add = [&](const QString& text) {
        lines.append(QStringLiteral("%1. %2").arg(lines.size() + 1).arg(text));
    };
    const QString joined = row.readings.join(QStringLiteral(", "));
    if (senses.empty()) {
        add((row.hanViet ? QStringLiteral("Âm Hán Việt: ") : QStringLiteral("Âm Nôm: ")) + joined);
    } else {
        for (const SenseBlock* block : senses) {
            // A variant says whose senses it shows, first.
            if (rowSenses.ofVariant)
                add(QStringLiteral("Dị thể của %1 (%2):")
                        .arg(block->han, rows.at(block->han)->readings.value(0)));
            else if (senses.size() > 1)
                add(QStringLiteral("Phồn thể %1 (%2):")
                        .arg(block->han, rows.at(block->han)->readings.value(0)));
            for (const QString& sense : block->senses)
                add(sense);
            for (const Compound& compound : block->compounds)
                add(compoundText(compound));
        }
        if (!row.hanViet)
            add(QStringLiteral("Âm Nôm: ") + joined);
    }
    if (!row.nom.isEmpty())
        add(QStringLiteral("Âm Nôm: ") + row.nom.join(QStringLiteral(", ")));
    if (!entry.pinyin.isEmpty())
        add(QStringLiteral("Bính âm: ") + entry.pinyin.join(QStringLiteral(", ")));
    add(QStringLiteral("Bộ %1 (%2), thêm %3 nét, tổng %4 nét")
            .arg(radical.han, radical.vietnamese)
            .arg(entry.additionalStrokes)
            .arg(entry.totalStrokes));
    if (!entry.traditional.isEmpty())
        add(QStringLiteral("Phồn thể: ") + entry.traditional.join(QStringLiteral(", ")));
    if (!entry.simplified.isEmpty())
        add(QStringLiteral("Giản thể: ") + entry.simplified.join(QStringLiteral(", ")));
    if (!entry.otherForms.isEmpty())
        add(QStringLiteral("Dị thể: ") + entry.otherForms.join(QStringLiteral(", ")));
    add(QStringLiteral("Mã Unicode: ") + row.unicodeId);
    if (!entry.definition.isEmpty())
        add(QStringLiteral("Nghĩa tiếng Anh: ") + entry.definition);
    return lines.join(QStringLiteral("\r\n")).toUtf8();
}

} // namespace

QString joinWithinColumn(const QStringList& readings, int maxLength) {
    QString joined;
    for (const QString& r : readings) {
        const QString next = joined.isEmpty() ? r : joined + QStringLiteral(", ") + r;
        if (next.size() > maxLength)
            break;
        joined = next;
    }
    return joined;
}

std::vector<WordRow> composeWords(const WordSources& s) {
    const auto hasRadical = [&](const UnihanEntry& entry) {
        return entry.radical >= 1 && entry.radical <= int(s.radicals.size());
    };
    // A radical's own character → its name, in the dictionary's spelling.
    std::map<QString, QString> radicalNames;
    for (const Radical& r : s.radicals) {
        if (!r.vietnamese.contains(u' '))
            radicalNames[r.han] = spelling::canonicalSyllable(r.vietnamese);
    }
    for (const CorrectionTable* table :
         {&s.corrections.added, &s.corrections.dropped, &s.corrections.first}) {
        for (const auto& [cp, correction] : *table) {
            const auto entry = s.unihan.find(cp);
            if (entry == s.unihan.end() || !hasRadical(entry->second))
                failAt(correction.where,
                       QStringLiteral("%1 is not in the dictionary").arg(fromCodePoint(cp)));
        }
    }

    std::map<char32_t, QStringList> own;
    for (const auto& [cp, entry] : s.unihan)
        if (hasRadical(entry))
            own[cp] = ownReadings(cp, entry, s);

    std::vector<WordRow> rows;
    for (const auto& [cp, entry] : s.unihan) {
        if (!hasRadical(entry))
            continue;
        WordRow row;
        row.codePoint = cp;
        row.radical = entry.radical;
        row.strokes = entry.totalStrokes;
        row.nameHan = fromCodePoint(cp);

        // A form without Hán Việt readings of its own reads as its variants.
        QStringList hanViet = own[cp];
        if (hanViet.isEmpty()) {
            for (const QString& variant : entry.variants())
                if (const auto v = own.find(codePointOf(variant)); v != own.end())
                    for (const QString& r : v->second)
                        appendOnce(hanViet, r);
        }
        // A radical's own character reads as its name first.
        if (const auto name = radicalNames.find(row.nameHan); name != radicalNames.end()) {
            hanViet.removeAll(name->second);
            hanViet.prepend(name->second);
        }
        if (const auto first = s.corrections.first.find(cp); first != s.corrections.first.end()) {
            const QString& reading = first->second.readings.first();
            const qsizetype at = hanViet.indexOf(reading);
            if (at < 0)
                failAt(
                    first->second.where,
                    QStringLiteral("%1 has no reading %2 to put first").arg(row.nameHan, reading));
            if (at == 0)
                failAt(first->second.where,
                       QStringLiteral("%1 reads %2 first already").arg(row.nameHan, reading));
            hanViet.move(at, 0);
        }
        QStringList nom;
        for (const QString& r : inDictionarySpelling(entry.vietnamese))
            if (!hanViet.contains(r))
                nom.append(r);
        if (hanViet.isEmpty() && nom.isEmpty())
            continue;
        row.hanViet = !hanViet.isEmpty();
        row.readings = row.hanViet ? hanViet : nom;
        if (row.hanViet)
            row.nom = nom;
        row.nameVie = joinWithinColumn(row.readings, kNameVieLength);
        row.pinyin = entry.mandarin.left(31);
        row.unicodeId = codePointText(cp);
        rows.push_back(std::move(row));
    }

    for (const Radical& r : s.radicals) {
        const bool found = std::any_of(rows.begin(), rows.end(),
                                       [&](const WordRow& row) { return row.nameHan == r.han; });
        if (!found)
            throw std::runtime_error(QStringLiteral("radical %1 %2 has no entry")
                                         .arg(r.number)
                                         .arg(r.han)
                                         .toStdString());
    }
    writeContent(rows, s.unihan, s.radicals, s.senses);
    return rows;
}

void writeContent(std::vector<WordRow>& rows, const UnihanTable& unihan,
                  const std::vector<Radical>& radicals, const std::vector<SenseBlock>& senses) {
    RowIndex byHan;
    for (const WordRow& row : rows)
        byHan[row.nameHan] = &row;

    std::map<QString, const SenseBlock*> blocks;
    std::map<QString, QStringList> traditionalOf; // simplified form → traditional forms with senses
    for (const SenseBlock& block : senses) {
        const QString where = lineOf(block.file, block.line);
        if (!byHan.count(block.han))
            failAt(where, QStringLiteral("%1 is not in the dictionary").arg(block.han));
        const auto [at, fresh] = blocks.emplace(block.han, &block);
        if (!fresh)
            failAt(where, QStringLiteral("%1 has a block at %2 already")
                              .arg(block.han, lineOf(at->second->file, at->second->line)));
        for (const Compound& compound : block.compounds)
            checkCompound(block, compound, byHan);
        for (const QString& simplified : unihan.at(codePointOf(block.han)).simplified)
            appendOnce(traditionalOf[simplified], block.han);
    }

    for (WordRow& row : rows) {
        const UnihanEntry& entry = unihan.at(row.codePoint);
        row.content =
            composeContent(row, entry, radicals[entry.radical - 1],
                           sensesOf(row, entry, unihan, blocks, traditionalOf, byHan), byHan);
    }
}

} // namespace builder

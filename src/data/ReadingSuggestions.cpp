#include "data/ReadingSuggestions.h"

#include "data/VietnameseSpelling.h"

#include <algorithm>
#include <utility>

namespace {

bool isPlainLetters(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    });
}

} // namespace

QString ReadingSuggestions::bareForm(const QString& syllable) {
    QString bare;
    for (QChar c : syllable.toLower().normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        bare += c == u'đ' ? u'd' : c;
    }
    return bare;
}

void ReadingSuggestions::addHeadword(const QString& nameVie, bool common, int uses) {
    bool first = true;
    for (const QString& reading : nameVie.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        if (!spelling::isSyllable(reading))
            continue;
        Count& count = headwords_[reading];
        if (count.all++ == 0)
            byBareForm_[bareForm(reading)].append(reading);
        count.common += common;
        if (std::exchange(first, false))
            count.uses += uses;
    }
}

bool ReadingSuggestions::moreCommon(const QString& a, const QString& b) const {
    const Count x = headwords_.value(a), y = headwords_.value(b);
    if (x.uses != y.uses)
        return x.uses > y.uses;
    return x.common != y.common ? x.common > y.common : x.all > y.all;
}

void ReadingSuggestions::finish() {
    const auto byUse = [this](const QString& a, const QString& b) {
        return moreCommon(a, b);
    };
    for (QStringList& readings : byBareForm_)
        std::stable_sort(readings.begin(), readings.end(), byUse);
    bareForms_ = byBareForm_.keys();
    std::sort(bareForms_.begin(), bareForms_.end());
}

QStringList ReadingSuggestions::suggest(const QString& text) const {
    const QString typed = text.trimmed().toLower();
    if (!isPlainLetters(typed))
        return {};
    QStringList out;
    // Telex: "hocj" is học, and the readings that look like it come after.
    const QString telex = spelling::decodeTelex(typed);
    QString bare = typed;
    if (!telex.isEmpty() && telex != typed) {
        const QString reading = spelling::canonicalSyllable(telex);
        if (headwords_.contains(reading))
            out << reading;
        bare = bareForm(reading);
    }
    for (const QString& reading : byBareForm_.value(bare))
        if (!out.contains(reading))
            out << reading;
    // The syllable may be half typed: what it may become, the most common first.
    QStringList longer;
    for (auto it = std::lower_bound(bareForms_.begin(), bareForms_.end(), bare);
         it != bareForms_.end() && it->startsWith(bare); ++it)
        if (*it != bare)
            longer += byBareForm_.value(*it);
    std::stable_sort(longer.begin(), longer.end(),
                     [this](const QString& a, const QString& b) { return moreCommon(a, b); });
    out += longer;
    // What was typed is what the search already looked for.
    out.removeAll(typed);
    return out;
}

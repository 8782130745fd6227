#include "data/WordTable.h"

#include "data/WordStatements.h"
#include "data/fb/FbQuery.h"

#include <algorithm>
#include <numeric>

void WordTable::load(fb::FbTransaction& transaction) {
    fb::FbQuery query(transaction);
    query.setSQL(words::kWordRecordSQL);
    query.setOrderClause(words::kWordOrderClause);
    query.open();
    std::vector<WordNulls> nulls;
    auto records = std::make_shared<const std::vector<WordRecord>>(readWordRecords(query, &nulls));
    upperHan_.clear();
    upperVie_.clear();
    soNetNull_.clear();
    upperHan_.reserve(records->size());
    upperVie_.reserve(records->size());
    for (size_t i = 0; i < records->size(); ++i) {
        const WordRecord& r = (*records)[i];
        upperHan_.push_back(fb::upperText(r.nameHan));
        soNetNull_.push_back(nulls[i].soNet);
        upperVie_.push_back(nulls[i].nameVie ? std::nullopt
                                             : std::optional(fb::upperText(r.nameVie)));
    }
    records_ = std::move(records);
}

std::vector<int> WordTable::all() const {
    std::vector<int> out(records_ ? records_->size() : 0);
    std::iota(out.begin(), out.end(), 0);
    return out;
}

std::vector<int> WordTable::search(const QString& text) const {
    const words::SearchParams params = words::searchParams(text);
    // Each value as the engine receives it; for LIKE a run of % matches what
    // one does, and one is quicker to try.
    const auto pattern = [](const QString& value) {
        fb::CodePoints p = fb::parameterText(value);
        p.erase(std::unique(p.begin(), p.end(),
                            [](char32_t a, char32_t b) { return a == U'%' && b == U'%'; }),
                p.end());
        return p;
    };
    const fb::CodePoints searchText = fb::parameterText(params.text),
                         searchPattern = pattern(params.text), first = pattern(params.first),
                         last = pattern(params.last), inner = pattern(params.inner);
    std::vector<int> out;
    for (size_t i = 0; i < upperHan_.size(); ++i) {
        const std::optional<fb::CodePoints>& vie = upperVie_[i];
        // A NULL reading makes its tests unknown, which selects nothing.
        if (fb::likeMatches(upperHan_[i], searchPattern) ||
            (vie && (fb::equalsPadded(*vie, searchText) || fb::likeMatches(*vie, first) ||
                     fb::likeMatches(*vie, last) || fb::likeMatches(*vie, inner))))
            out.push_back(int(i));
    }
    return out;
}

std::vector<int> WordTable::withStrokes(int soNet) const {
    std::vector<int> out;
    for (size_t i = 0; records_ && i < records_->size(); ++i)
        if (!soNetNull_[i] && (*records_)[i].soNet == soNet)
            out.push_back(int(i));
    return out;
}

const WordRecord* WordTable::recordOfHan(const QString& han) const {
    if (!records_)
        return nullptr;
    for (const WordRecord& r : *records_)
        if (r.nameHan == han)
            return &r;
    return nullptr;
}

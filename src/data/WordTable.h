#pragma once

#include "data/WordQuery.h"
#include "data/fb/FbTextRules.h"

#include <memory>
#include <optional>
#include <vector>

namespace fb {
class FbTransaction;
}

// Every word record of the word statement (words::kWordRecordSQL) in its
// order (words::kWordOrderClause), read once. Clauses whose result the
// engine returns in that same order (its plan walks the order index, ties in
// storage order) are evaluated here with the engine's text rules, so a
// keystroke costs no statement: the search clause and the stroke count.
class WordTable {
public:
    // Reads all records: one pass over the words.
    void load(fb::FbTransaction& transaction);
    bool isLoaded() const { return records_ != nullptr; }

    std::shared_ptr<const std::vector<WordRecord>> records() const { return records_; }

    // The records the statement yields without a clause: all of them.
    std::vector<int> all() const;
    // words::kSearchClause with the values words::bindSearchText binds.
    std::vector<int> search(const QString& text) const;
    // W.SO_NET = :SO_NET
    std::vector<int> withStrokes(int soNet) const;
    // The record whose Han form is han, or none. A walk over the records:
    // asked a few times per page, it is not worth an index built at start.
    const WordRecord* recordOfHan(const QString& han) const;

private:
    std::shared_ptr<const std::vector<WordRecord>> records_;
    // upper(W.NAME_HAN), upper(W.NAME_VIE) of each record, as the engine
    // computes them; no value for NULL.
    std::vector<fb::CodePoints> upperHan_;
    std::vector<std::optional<fb::CodePoints>> upperVie_;
    std::vector<bool> soNetNull_;
};

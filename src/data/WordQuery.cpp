#include "data/WordQuery.h"

#include <QHash>
#include <numeric>

WordQuery::WordQuery(fb::FbTransaction& transaction, QObject* parent)
    : QObject(parent)
    , query_(transaction) {
}

std::vector<WordRecord> readWordRecords(fb::FbQuery& query, std::vector<WordNulls>* nulls) {
    const auto field = [&query](const char* name) {
        return query.fieldIndex(QLatin1String(name));
    };
    const int idGrw = field("ID_GRW"), soNet = field("SO_NET"), nameHan = field("NAME_HAN"),
              nameVie = field("NAME_VIE"), pinYin = field("PIN_YIN"),
              unicodeId = field("UNICODE_ID"), nameGrw = field("NAME_GRW"),
              vietGrw = field("VIET_GRW"), boThu = field("BO_THU"), content = field("CONTENT_VIE");
    std::vector<WordRecord> rows;
    // The radical's texts repeat across thousands of rows: share one copy.
    QHash<int, WordRecord> radicals;
    for (; query.isOpen(); query.next()) {
        WordRecord r;
        r.idGrw = int(query.asInteger(idGrw));
        r.soNet = int(query.asInteger(soNet));
        r.nameHan = query.asString(nameHan);
        r.nameVie = query.asString(nameVie);
        if (nulls)
            nulls->push_back({query.isNull(nameVie), query.isNull(soNet)});
        r.pinYin = query.asString(pinYin);
        r.unicodeId = query.asString(unicodeId);
        auto radical = radicals.find(r.idGrw);
        if (radical == radicals.end()) {
            WordRecord shared;
            shared.nameGrw = query.asString(nameGrw);
            shared.vietGrw = query.asString(vietGrw);
            shared.boThu = query.asString(boThu);
            radical = radicals.insert(r.idGrw, shared);
        }
        r.nameGrw = radical->nameGrw;
        r.vietGrw = radical->vietGrw;
        r.boThu = radical->boThu;
        r.content = content >= 0 ? query.blobId(content) : 0;
        rows.push_back(std::move(r));
    }
    return rows;
}

void WordQuery::open() {
    query_.open();
    auto records = std::make_shared<const std::vector<WordRecord>>(readWordRecords(query_));
    std::vector<int> all(records->size());
    std::iota(all.begin(), all.end(), 0);
    show(std::move(records), std::move(all));
}

bool WordQuery::showsAlready(const std::vector<WordRecord>& records,
                             const std::vector<int>& selection) const {
    if (!open_ || selection.size() != selection_.size())
        return false;
    if (records_.get() == &records)
        return selection == selection_;
    // NAME_HAN is the key: the same keys are the same rows.
    for (size_t i = 0; i < selection.size(); ++i)
        if (records[size_t(selection[i])].nameHan != (*records_)[size_t(selection_[i])].nameHan)
            return false;
    return true;
}

void WordQuery::show(std::shared_ptr<const std::vector<WordRecord>> records,
                     std::vector<int> selection) {
    // The list is rebuilt only when its rows change.
    const bool same = showsAlready(*records, selection);
    if (!same) {
        emit aboutToReset();
        records_ = std::move(records);
        selection_ = std::move(selection);
    }
    open_ = true;
    current_ = selection_.empty() ? -1 : 0;
    if (!same)
        emit reset();
    emit currentRowChanged(current_);
}

void WordQuery::close() {
    if (!open_)
        return;
    emit aboutToReset();
    query_.close();
    records_.reset();
    selection_.clear();
    current_ = -1;
    open_ = false;
    emit reset();
    emit currentRowChanged(-1);
}

const WordRecord* WordQuery::current() const {
    return current_ >= 0 ? &row(current_) : nullptr;
}

void WordQuery::setCurrentRow(int index) {
    if (selection_.empty())
        return;
    index = std::clamp(index, 0, int(selection_.size()) - 1);
    if (index == current_)
        return;
    current_ = index;
    emit currentRowChanged(current_);
}

void WordQuery::moveBy(int delta) {
    setCurrentRow(current_ + delta);
}

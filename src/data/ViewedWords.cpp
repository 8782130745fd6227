#include "data/ViewedWords.h"

#include <algorithm>

bool ViewedWords::insertWord(const QString& nameHan, const QString& nameVie) {
    if (!rows_.empty() && rows_.front().nameHan == nameHan)
        return false;
    beginInsertRows({}, 0, 0);
    // The fields are as wide as the word record's (31 and 63 characters).
    rows_.insert(rows_.begin(), Row{nameHan.left(31), nameVie.left(63)});
    if (current_ >= 0)
        ++current_; // the current row stays the same word
    endInsertRows();
    return true;
}

void ViewedWords::clear() {
    beginResetModel();
    rows_.clear();
    current_ = -1;
    endResetModel();
    emit currentRowChanged(-1);
}

void ViewedWords::setCurrentRow(int row) {
    const int bounded = rows_.empty() ? -1 : std::clamp(row, 0, int(rows_.size()) - 1);
    if (bounded == current_)
        return;
    current_ = bounded;
    emit currentRowChanged(current_);
}

int ViewedWords::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int ViewedWords::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ViewedWords::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const Row& row = rows_[size_t(index.row())];
    if (role == Qt::DisplayRole)
        return index.column() == NAME_HAN ? row.nameHan : row.nameVie;
    return {};
}

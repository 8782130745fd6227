#pragma once

#include "data/fb/FbQuery.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <ranges>
#include <vector>

// One word record (the fields the program reads; the content is read on
// demand from its BLOB).
struct WordRecord {
    int idGrw = 0;
    int soNet = 0;
    QString nameHan;
    QString nameVie;
    QString pinYin;
    QString unicodeId;
    QString nameGrw;
    QString vietGrw;
    QString boThu;
    fb::FbBlobId content = 0;
};

// Which of a record's fields the clauses test were NULL.
struct WordNulls {
    bool nameVie = false;
    bool soNet = false;
};

// Reads the rows of an open word query (the statement's columns by name) up
// to its end; nulls, when given, gets each row's NULL fields.
std::vector<WordRecord> readWordRecords(fb::FbQuery& query,
                                        std::vector<WordNulls>* nulls = nullptr);

// A word query opened as a data set: every row of the result is held (the
// list groups and scrolls over all of them), one row is current. The rows
// come from the statement, or are a selection of records read before.
class WordQuery : public QObject {
    Q_OBJECT
public:
    explicit WordQuery(fb::FbTransaction& transaction, QObject* parent = nullptr);

    void setSQL(const QString& sql) { query_.setSQL(sql); }
    QString sql() const { return query_.sql(); }
    void setOrderClause(const QString& clause) { query_.setOrderClause(clause); }
    void setParam(const QString& name, const QVariant& value) { query_.setParam(name, value); }
    void clearParams() { query_.clearParams(); }

    // Runs the statement and reads all its rows; the first becomes current.
    void open();
    // Shows the given records (indexes into records, in that order) as the
    // rows, as if a statement had yielded them; the first becomes current.
    void show(std::shared_ptr<const std::vector<WordRecord>> records, std::vector<int> selection);
    void close();
    bool isOpen() const { return open_; }

    int rowCount() const { return int(selection_.size()); }
    const WordRecord& row(int index) const {
        return records_->at(size_t(selection_.at(size_t(index))));
    }
    auto rows() const {
        return selection_ | std::views::transform([this](int i) -> const WordRecord& {
                   return (*records_)[size_t(i)];
               });
    }

    // -1 when there is none.
    int currentRow() const { return current_; }
    const WordRecord* current() const;
    void setCurrentRow(int index);
    // Moves the current row by delta rows, stopping at the first or last.
    void moveBy(int delta);

    // The rows the statement yields, counted by the server.
    qint64 serverRowCount() { return query_.rowCount(); }
    QByteArray content(const WordRecord& record) const { return query_.readBlob(record.content); }

signals:
    void aboutToReset();
    void reset();
    void currentRowChanged(int row);

private:
    // The same records in the same order as the rows shown now.
    bool showsAlready(const std::vector<WordRecord>& records,
                      const std::vector<int>& selection) const;

    fb::FbQuery query_;
    std::shared_ptr<const std::vector<WordRecord>> records_;
    std::vector<int> selection_;
    int current_ = -1;
    bool open_ = false;
};

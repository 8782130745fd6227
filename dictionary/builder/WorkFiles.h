#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace builder {

// One verse or sentence of a work: its Han text and its translation (empty
// while the work is not translated).
struct WorkLine {
    int line = 0;
    QString han;
    QString translation;
};

// One file of dictionary/sources/works/<collection>/ (see the README there).
struct Work {
    QString file;
    int kind = 0;
    QString title;
    QString author;
    QString form;
    QString name;
    std::vector<WorkLine> lines;
};

// Reads one work. Throws std::runtime_error "file:line: why" for a missing,
// unknown, repeated or malformed header line, an empty name, a work without
// verses, an empty line among them and a translation on some lines only.
Work readWorkFile(const QString& file, const QByteArray& content);

// Every work of folder: its collections (sub-folders) by name, in each the
// files named by their number ("007.txt") by number. None without the
// folder; a .txt file not named so stops the build.
std::vector<Work> readWorkFolder(const QString& folder);

} // namespace builder

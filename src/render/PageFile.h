#pragma once

#include <QByteArray>
#include <QString>

// The page file each linked sense passes through: "tmp.html" in the program
// folder, or in the user's cache folder when the program folder is an
// installed copy (it holds kInstalledMark), cannot be written, or its page
// file could not be written once in this run.
class PageFile {
public:
    // Installed with the program folder; a built tree has none.
    static constexpr const char* kInstalledMark = "installed-copy";

    explicit PageFile(const QString& programFolder);
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    QString path() const { return path_; }

    // Writes the byte-order mark, the text in UTF-8 and CR LF (the mark
    // alone for an empty text), then reads the file back. When the program
    // folder's file cannot be written, the cache folder's is used, now and
    // for the rest of the run. Throws std::runtime_error with the system's
    // reason when neither can be.
    QByteArray passThrough(const QString& text) const;

private:
    // The file stays open while the page that writes it is built.
    int open() const;
    void close() const;
    QByteArray writeAndReadBack(const QByteArray& bytes) const;

    QString folder_;
    mutable QString path_;
    mutable QString openPath_;
    mutable int fd_ = -1;
};

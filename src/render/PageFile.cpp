#include "render/PageFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kName = QStringLiteral("tmp.html");

// Program folders whose page file could not be written: their pages go to
// the cache folder for the rest of the run.
QMutex g_refusedMutex;
QSet<QString> g_refusedFolders;

bool refused(const QString& folder) {
    const QMutexLocker lock(&g_refusedMutex);
    return g_refusedFolders.contains(folder);
}

void refuse(const QString& folder) {
    const QMutexLocker lock(&g_refusedMutex);
    g_refusedFolders.insert(folder);
}

QString cachePath() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return QDir(cache).filePath(QStringLiteral("zentavo/") + kName);
}

QString preparedCachePath() {
    const QString path = cachePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

[[noreturn]] void fail(const QString& path, const QString& why) {
    throw std::runtime_error(QStringLiteral("%1: %2").arg(path, why).toStdString());
}

QString systemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

int PageFile::open() const {
    if (fd_ >= 0 && openPath_ == path_)
        return fd_;
    close();
    // Never blocks: a FIFO or a device in its place opens at once and is
    // refused, where a plain open would wait for a reader or write elsewhere.
    const int fd = ::open(QFile::encodeName(path_).constData(),
                          O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        fail(path_, systemReason());
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        fail(path_, QStringLiteral("not a regular file"));
    }
    fd_ = fd;
    openPath_ = path_;
    return fd_;
}

void PageFile::close() const {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

QByteArray PageFile::writeAndReadBack(const QByteArray& bytes) const {
    const int fd = open();
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) != ssize_t(bytes.size()))
        fail(path_, systemReason());
    QByteArray back(bytes.size(), Qt::Uninitialized);
    const ssize_t read = ::pread(fd, back.data(), size_t(back.size()), 0);
    if (read < 0)
        fail(path_, systemReason());
    back.truncate(read);
    return back;
}

PageFile::~PageFile() {
    close();
}

PageFile::PageFile(const QString& programFolder)
    : folder_(QDir(programFolder).absolutePath()) {
    const QFileInfo folder(programFolder);
    // An installed copy is never written, whoever runs it: root may write
    // there, but no package owns what it would leave behind.
    const bool installed = QFileInfo::exists(QDir(folder_).filePath(QLatin1String(kInstalledMark)));
    if (!installed && folder.isDir() && folder.isWritable() && !refused(folder_))
        path_ = QDir(programFolder).filePath(kName);
    else
        path_ = preparedCachePath();
}

QByteArray PageFile::passThrough(const QString& text) const {
    QByteArray bytes = "\xEF\xBB\xBF";
    if (!text.isEmpty())
        bytes += text.toUtf8() + "\r\n";
    const QString cache = cachePath();
    if (path_ == cache)
        return writeAndReadBack(bytes);
    try {
        return writeAndReadBack(bytes);
    } catch (const std::runtime_error& e) {
        // A tmp.html left by a run under another user, or anything else in
        // its place, must not blank every page of the run.
        std::fprintf(stderr, "zentavo: %s; pages go to %s from now on\n", e.what(),
                     qPrintable(cache));
        refuse(folder_);
        path_ = preparedCachePath();
        return writeAndReadBack(bytes);
    }
}

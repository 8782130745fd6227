#include "render/PageFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QStandardPaths>
#include <cstdio>
#include <stdexcept>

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

QByteArray writeAndReadBack(const QString& path, const QByteArray& bytes) {
    // Opening a FIFO or a device would wait for a reader or write elsewhere.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        fail(path, QStringLiteral("not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush())
        fail(path, file.errorString());
    file.close();
    if (!file.open(QIODevice::ReadOnly))
        fail(path, file.errorString());
    return file.readAll();
}

} // namespace

PageFile::PageFile(const QString& programFolder)
    : folder_(QDir(programFolder).absolutePath()) {
    const QFileInfo folder(programFolder);
    if (folder.isDir() && folder.isWritable() && !refused(folder_))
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
        return writeAndReadBack(path_, bytes);
    try {
        return writeAndReadBack(path_, bytes);
    } catch (const std::runtime_error& e) {
        // A tmp.html left by a run under another user, or anything else in
        // its place, must not blank every page of the run.
        std::fprintf(stderr, "zentavo: %s; pages go to %s from now on\n", e.what(),
                     qPrintable(cache));
        refuse(folder_);
        path_ = preparedCachePath();
        return writeAndReadBack(path_, bytes);
    }
}

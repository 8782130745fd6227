#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace builder {

// The whole content of a file; a ".bz2" file is decompressed. Throws
// std::runtime_error naming the file when it cannot be read.
QByteArray readSourceFile(const QString& path);

// The lines of a reviewed table (UTF-8, NFC, tab-separated), skipping empty
// lines and "#" notes: each is handed on with where it stands ("file:line").
void forEachTableLine(
    const QString& file, const QByteArray& content,
    const std::function<void(const QString& where, const QStringList& fields)>& handle);

} // namespace builder

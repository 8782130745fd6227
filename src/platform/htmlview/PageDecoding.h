#pragma once

#include <QByteArray>

namespace platform {

struct DecodedPage {
    QByteArray utf8;    // the page as UTF-8, without a byte-order mark
    QByteArray charset; // the encoding it was read in
};

// Reads a page's bytes in the charset it is served in, which wins over any
// the page itself declares. A byte-order mark wins over both, as it does in
// browsers; a UTF-8 one is dropped. An unknown charset reads as windows-1252,
// the web's default; bytes that do not decode become U+FFFD.
DecodedPage decodePage(const QByteArray& bytes, const QByteArray& charset);

} // namespace platform

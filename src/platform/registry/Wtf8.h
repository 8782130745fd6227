#pragma once

#include <QByteArray>

namespace platform {

// UTF-16LE code units to UTF-8 and back, a lone surrogate written as the
// three bytes UTF-8 would give its value (WTF-8): a damaged line of a UTF-16
// file comes back unchanged and still fails to read as UTF-8.
QByteArray utf16leToWtf8(const QByteArray& units);

// The reverse; a byte that starts no sequence becomes U+FFFD.
QByteArray wtf8ToUtf16le(const QByteArray& bytes);

} // namespace platform

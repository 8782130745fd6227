/*
 * Converts between raw UTF-16LE bytes and WTF-8, each direction in one pass over a pre-reserved
 * output. utf16leToWtf8 joins a valid surrogate pair into one code point and encodes any other
 * unit on its own, so a lone surrogate becomes three bytes. wtf8ToUtf16le reads those three bytes
 * back to the same unit, so such a unit survives the round trip.
 */
#include "platform/registry/Wtf8.h"

namespace platform {

QByteArray utf16leToWtf8(const QByteArray& units) {
    QByteArray out;
    out.reserve(units.size());
    // Unit i is bytes 2i (low) and 2i+1 (high). Because count rounds down, a trailing odd byte is
    // never read.
    const auto unitAt = [&](qsizetype i) {
        return char32_t(uchar(units[2 * i]) | (uchar(units[2 * i + 1]) << 8));
    };
    const qsizetype count = units.size() / 2;
    for (qsizetype i = 0; i < count; ++i) {
        char32_t c = unitAt(i);
        // Only a high unit followed by a low one is joined. D83D DE00 gives 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600, written F0 9F 98 80. A lone D800 falls through and is written ED A0
        // 80.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < count && unitAt(i + 1) >= 0xDC00 &&
            unitAt(i + 1) < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (unitAt(++i) - 0xDC00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

QByteArray wtf8ToUtf16le(const QByteArray& bytes) {
    QByteArray out;
    out.reserve(bytes.size() * 2);
    const auto unit = [&](char32_t u) {
        out += char(u & 0xFF);
        out += char(u >> 8);
    };
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar lead = uchar(bytes[i]);
        // Bytes 0x80 to 0xBF start no sequence and get length 0.
        const int length = lead < 0x80    ? 1
                           : lead >= 0xF0 ? 4
                           : lead >= 0xE0 ? 3
                           : lead >= 0xC0 ? 2
                                          : 0;
        char32_t c = length == 1   ? lead
                     : length == 2 ? lead & 0x1F
                     : length == 3 ? lead & 0x0F
                                   : lead & 0x07;
        bool whole = length > 0 && i + length <= bytes.size();
        for (int k = 1; whole && k < length; ++k) {
            const uchar next = uchar(bytes[i + k]);
            whole = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // A stray continuation byte, a sequence cut short by the end or by a byte other than
        // 10xxxxxx, or a value above U+10FFFF gives U+FFFD. Only one byte is skipped, so the next
        // byte is tried as a fresh lead.
        if (!whole || c > 0x10FFFF) {
            unit(0xFFFD);
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            // Splits as the forward direction joined: 0x1F600 gives D800 + 0x3D = D83D and DC00 +
            // 0x200 = DE00.
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
        i += length;
    }
    return out;
}

} // namespace platform

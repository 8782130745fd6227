#include "platform/htmlview/HanTextBreaks.h"

#include <cstring>
#include <string>
#include <string_view>

namespace platform {

namespace {

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f';
}

// Marks that close a phrase: the line never starts with one.
constexpr std::u32string_view kClosing =
    U"\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1A\uFF1B\uFF09\uFF3D\uFF5D\u300D\u300F\u3009"
    U"\u300B\u3011\u3015\u3017\u3019\u301B\u30FB\u00B7\u2026\u2025\u2019\u201D\u3005\u303B"
    U"\u00A0,.;:!?)]}%";
// Marks that open a phrase: the line never ends with one.
constexpr std::u32string_view kOpening =
    U"\uFF08\uFF3B\uFF5B\u300C\u300E\u3008\u300A\u3010\u3014\u3016\u3018\u301A\u2018\u201C"
    U"\u00A0([{";

bool isClosing(char32_t c) {
    return kClosing.find(c) != std::u32string_view::npos;
}

bool isOpening(char32_t c) {
    return kOpening.find(c) != std::u32string_view::npos;
}

// Han characters and the full-width marks written among them.
bool isWide(char32_t c) {
    return isIdeographic(c) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
}

// The next code point of s, advancing it; a broken sequence reads as U+FFFD.
char32_t nextCodePoint(const unsigned char*& s) {
    const unsigned char lead = *s++;
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return U'\uFFFD';
    }
    for (int i = 0; i < extra; ++i) {
        if ((*s & 0xC0) != 0x80)
            return U'\uFFFD';
        c = (c << 6) | (*s++ & 0x3F);
    }
    return c;
}

} // namespace

bool isIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) ||   // radicals
           (c >= 0x3040 && c <= 0x30FF) ||   // kana
           (c >= 0x3400 && c <= 0x4DBF) ||   // extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||   // unified ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||   // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
           (c >= 0x20000 && c <= 0x3FFFF) || // extensions B and beyond
           c == 0x3007;                      // 〇
}

void splitPageText(const char* utf8, const std::function<void(const char*)>& onWord,
                   const std::function<void(const char*)>& onSpace) {
    // Pieces are runs of the text's own bytes: where a word started, and
    // its last character.
    const auto* wordStart = reinterpret_cast<const unsigned char*>(utf8);
    char32_t last = 0;
    std::string piece;
    const auto emit = [&piece](const unsigned char* from, const unsigned char* to,
                               const std::function<void(const char*)>& sink) {
        piece.assign(reinterpret_cast<const char*>(from), size_t(to - from));
        sink(piece.c_str());
    };
    for (auto s = wordStart; *s;) {
        const unsigned char* at = s;
        const char32_t c = nextCodePoint(s);
        if (isSpace(c)) {
            if (at > wordStart)
                emit(wordStart, at, onWord);
            emit(at, s, onSpace);
            wordStart = s;
            last = 0;
            continue;
        }
        if (at > wordStart && (isWide(last) || isWide(c)) && !isClosing(c) && !isOpening(last)) {
            emit(wordStart, at, onWord);
            wordStart = at;
        }
        last = c;
    }
    const auto* end = wordStart + std::strlen(reinterpret_cast<const char*>(wordStart));
    if (end > wordStart)
        emit(wordStart, end, onWord);
}

} // namespace platform

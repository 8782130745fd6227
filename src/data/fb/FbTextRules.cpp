/*
 * Implements the text rules for clauses run over records in memory: parameters are cut to
 * kMaxTextChars characters and split into code points, UPPER maps each code point alone, LIKE
 * matches % and _, and = ignores trailing blanks. The functions share no state.
 */
#include "data/fb/FbTextRules.h"

#include <QList>

#include <unicode/uchar.h>

namespace fb {

QByteArray fitText(const QByteArray& utf8) {
    qsizetype chars = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        // A byte not of the form 10xxxxxx starts a character, so when the lead byte of character
        // 8192 is reached at index i the first i bytes are kept and no character is split.
        if ((uchar(utf8[i]) & 0xC0) != 0x80 && ++chars > kMaxTextChars)
            return utf8.left(i);
    }
    return utf8;
}

CodePoints parameterText(const QString& value) {
    // Goes through UTF-8 and back so that the cut falls where it does in what the engine receives,
    // then splits the result into code points.
    const QList<uint> points = QString::fromUtf8(fitText(value.toUtf8())).toUcs4();
    return CodePoints(points.begin(), points.end());
}

CodePoints upperText(const QString& value) {
    CodePoints out;
    out.reserve(size_t(value.size()));
    for (const uint c : value.toUcs4())
        out.push_back(char32_t(u_toupper(UChar32(c))));
    return out;
}

bool likeMatches(std::u32string_view value, std::u32string_view pattern) {
    // Greedy match with one backtrack point: the last % seen.
    size_t v = 0, p = 0;
    size_t starP = std::u32string_view::npos, starV = 0;
    while (v < value.size()) {
        if (p < pattern.size() && pattern[p] == U'%') {
            starP = p++;
            starV = v;
        } else if (p < pattern.size() && (pattern[p] == U'_' || pattern[p] == value[v])) {
            ++p;
            ++v;
        } else if (starP != std::u32string_view::npos) {
            p = starP + 1;
            v = ++starV;
        } else {
            return false;
        }
    }
    // Trailing % signs match the empty rest, so "ab%" matches "ab".
    while (p < pattern.size() && pattern[p] == U'%')
        ++p;
    return p == pattern.size();
}

bool equalsPadded(std::u32string_view a, std::u32string_view b) {
    const auto trimmed = [](std::u32string_view s) {
        const size_t end = s.find_last_not_of(U' ');
        // An empty or all-blank text trims to empty, so "" equals "   ".
        return end == std::u32string_view::npos ? s.substr(0, 0) : s.substr(0, end + 1);
    };
    return trimmed(a) == trimmed(b);
}

} // namespace fb

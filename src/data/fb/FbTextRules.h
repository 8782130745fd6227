#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

// Firebird 3's rules for UTF8 text under the default collation, for clauses
// evaluated over records held in memory. Text is a sequence of code points,
// as the engine compares it.
namespace fb {

using CodePoints = std::u32string;

// The longest text a parameter carries, in characters (a UTF8 VARCHAR holds
// 32,764 bytes).
inline constexpr qsizetype kMaxTextChars = 8191;

// At most kMaxTextChars characters of a UTF-8 text, cut between characters.
QByteArray fitText(const QByteArray& utf8);

// A text parameter as the engine receives it from FbQuery: UTF-8 from Qt's
// encoder, cut to kMaxTextChars characters.
CodePoints parameterText(const QString& value);

// UPPER(): each code point on its own through ICU's simple mapping (ß, ŉ and
// ﬁ stay, ς becomes Σ, i becomes I, never İ).
CodePoints upperText(const QString& value);

// LIKE without ESCAPE: % any run, _ exactly one code point, no blank padding.
bool likeMatches(std::u32string_view value, std::u32string_view pattern);

// =: the shorter side padded with blanks (U+0020).
bool equalsPadded(std::u32string_view a, std::u32string_view b);

} // namespace fb

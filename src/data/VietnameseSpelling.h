#pragma once

#include <QString>

// The dictionary's spelling of Vietnamese syllables, shared by the builder
// and the search.
namespace spelling {

// Turns one syllable spelled in Telex ("trwowngf", "quoocs") into Vietnamese
// ("trường", "quốc"), NFC, with the tone mark where the traditional spelling
// puts it (hỏa, thủy). Returns an empty text for what is not a syllable.
QString decodeTelex(const QString& telex);

// One Vietnamese syllable in the dictionary's spelling: lower case, NFC, the
// tone mark where decodeTelex puts it ("thuỷ" becomes "thủy") and i or y as
// dictionary/sources/readings/y-spelling.tsv prints it ("lí" becomes "lý").
// Text that is not one syllable comes back lower-cased and NFC only.
QString canonicalSyllable(const QString& syllable);

// Whether text is one Vietnamese syllable (any case, composed or not).
bool isSyllable(const QString& text);

// A search text brought to the dictionary's spelling syllable by syllable
// ("Hoà" becomes "hòa"), NFC. A word next to a wildcard (% or _) is a part
// of a syllable and stays as typed, and so does anything that is not a
// syllable (Han text, digits).
QString foldSearchText(const QString& text);

} // namespace spelling

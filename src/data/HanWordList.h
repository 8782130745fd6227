#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Every Han form of the dictionary joined into one text, and the question
// whether a character is known: it is when it occurs in that text followed by
// a line break. The answer comes from a table of the text's code points, built
// once (a bit per code point), so asking costs the same for ten words or ten thousand.
class HanWordList {
public:
    void setText(const QString& joinedHanForms);
    bool isEmpty() const { return list_.isEmpty(); }

    // The list as a string list of exactly one entry.
    const QStringList& list() const { return list_; }
    QString text() const { return list_.isEmpty() ? QString() : list_.first() + u'\n'; }

    // One character (a surrogate pair counts as one).
    bool isKnown(char32_t character) const {
        return character < codePoints_.size() && codePoints_[character];
    }
    // True when the text is a single character that is known.
    bool isKnown(const QString& character) const;

private:
    QStringList list_;
    std::vector<bool> codePoints_; // one bit per code point up to the largest
};

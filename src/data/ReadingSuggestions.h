#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The dictionary's readings found again from text typed without Vietnamese
// marks ("hoc"), in Telex ("hocj") or still being typed ("th"): what the
// search may have meant.
class ReadingSuggestions {
public:
    // Counts the readings of one headword (NAME_VIE: readings joined by ", ",
    // the most used first); common ones are the characters a reader meets
    // (those with senses); uses is how often the works of the dictionary
    // write it, credited to its first reading, the one they are read with.
    void addHeadword(const QString& nameVie, bool common, int uses = 0);
    // Orders each group of readings that look alike without marks: the
    // readings most used in the works first, then those of the most common
    // headwords, then of the most headwords.
    void finish();
    bool isEmpty() const { return byBareForm_.isEmpty(); }

    // Readings that text may have meant, best first: the Telex reading of
    // text when it is one, then every reading that reads as text once the
    // marks are gone, then the readings that begin so, the most common
    // first. Never text itself; nothing for text that already carries
    // Vietnamese marks, is not one syllable, or holds anything but letters.
    QStringList suggest(const QString& text) const;

    // A syllable without its marks: lower case, no tone or vowel marks, đ as d.
    static QString bareForm(const QString& syllable);

private:
    struct Count {
        qint64 uses = 0;
        int common = 0;
        int all = 0;
    };
    bool moreCommon(const QString& a, const QString& b) const;

    QHash<QString, Count> headwords_;        // reading → headwords that have it
    QHash<QString, QStringList> byBareForm_; // bare form → readings, best first
    QStringList bareForms_;                  // the keys of byBareForm_, sorted
};

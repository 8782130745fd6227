#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The dictionary's readings found again from text typed without Vietnamese
// marks ("hoc") or in Telex ("hocj"): what a search that found nothing may
// have meant.
class ReadingSuggestions {
public:
    // Counts the readings of one headword (NAME_VIE: readings joined by ", ");
    // common ones are the characters a reader meets (those with senses).
    void addHeadword(const QString& nameVie, bool common);
    // Orders each group of readings that look alike without marks: the
    // readings of the most common headwords first, then of the most headwords.
    void finish();
    bool isEmpty() const { return byBareForm_.isEmpty(); }

    // Readings that text may have meant, best first: the Telex reading of
    // text when it is one, then every reading that reads as text once the
    // marks are gone. Nothing for text that already carries Vietnamese marks,
    // is not one syllable, or holds anything but letters.
    QStringList suggest(const QString& text) const;

    // A syllable without its marks: lower case, no tone or vowel marks, đ as d.
    static QString bareForm(const QString& syllable);

private:
    struct Count {
        int common = 0;
        int all = 0;
    };
    QHash<QString, Count> headwords_;        // reading → headwords that have it
    QHash<QString, QStringList> byBareForm_; // bare form → readings, best first
};

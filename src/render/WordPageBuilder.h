#pragma once

#include "settings/SettingsTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class EntryPageBuilder;

// A compound word and what its page shows of each of its characters.
struct WordPageContent {
    struct Character {
        QString han;
        QString reading;    // its syllable in the word
        QStringList senses; // its first senses
    };
    QString han;
    QString reading;
    QString meaning;
    std::vector<Character> characters;
};

// Makes the page of a compound word: the word large with its reading and
// meaning, then each of its characters, a link, with its reading and first
// senses. In the entry page's style, and through the page file as the entry
// page's senses are.
class WordPageBuilder {
public:
    explicit WordPageBuilder(const EntryPageBuilder& entryPages);

    // The whole page, UTF-8, every line ended by CR LF. Throws when a part
    // cannot pass through the page file.
    QByteArray build(const WordPageContent& word, const PageSettings& settings) const;

private:
    const EntryPageBuilder& entryPages_;
};

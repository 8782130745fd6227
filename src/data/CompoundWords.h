#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace fb {
class FbTransaction;
}

// The compound words of the dictionary (學生 học sinh: học trò), read once
// with one statement, and found by their reading or their Han text with no
// statement per keystroke.
class CompoundWords {
public:
    struct Word {
        QString han;
        QString reading; // its syllables in the dictionary's spelling
        QString meaning;
    };

    void load(fb::FbTransaction& transaction);
    bool isEmpty() const { return words_.empty(); }
    int size() const { return int(words_.size()); }
    const Word& at(int index) const { return words_[size_t(index)].word; }

    // The words text names, as indexes: a reading of two or more syllables
    // (spaces or hyphens between them, tone marks optional: "thong nhat",
    // "thống-nhất") or a Han text of two or more characters. Those that
    // match it whole first, then those that begin with it (the last
    // syllable or character may be cut short), each in the senses' order.
    std::vector<int> find(const QString& text) const;

    // The word written han and read reading (in the dictionary's spelling),
    // or -1.
    int indexOf(const QString& han, const QString& reading) const;

    // Whether text could name a word: two or more syllables, or two or more
    // Han characters.
    static bool looksLikeAWord(const QString& text);

private:
    struct Entry {
        Word word;
        QStringList folded; // each syllable in the dictionary's spelling
        QStringList bare;   // each syllable without marks
    };
    std::vector<Entry> words_;
    QHash<QString, int> byHanAndReading_; // "學生 học sinh"
};

#pragma once

#include "data/WorkLineIndex.h"
#include "settings/SettingsTypes.h"

#include <QByteArray>
#include <QString>
#include <vector>

class HanWordList;
class PageFile;

// The fields of a word record that its entry page shows.
struct EntryWord {
    QByteArray content; // CONTENT_VIE: the numbered sense lines
    int bothu = 0;      // radical number
    int sonet = 0;      // stroke count
    QString boHan;      // the radical's Han form
    QString boViet;     // the radical's Vietnamese name
    QString nameHan;
    QString nameViet;
    // The lines of the bundled works that write the word, the first few,
    // and how many there are in all. None: the page ends with the senses.
    std::vector<WorkLineUse> usedIn;
    int usedInTotal = 0;
    // In a compound's sense line the reading links to the word's page.
    // Off: the lines stay plain.
    bool linkCompounds = false;
};

// Makes the entry page of a word: the header with the radical, the stroke
// count, the large Han form and its reading, then one block per numbered
// sense, in which every character the dictionary knows is a link, then the
// lines of the works that write it. Each sense passes through the page file
// on its way into the page.
class EntryPageBuilder {
public:
    EntryPageBuilder(const HanWordList& known, const PageFile& pageFile);

    // The whole page, UTF-8, every line ended by CR LF. Throws when a sense
    // cannot pass through the page file.
    QByteArray build(const EntryWord& word, const PageSettings& settings) const;

    // One sense made into its linked fragment and read back from the page
    // file: the byte-order mark, the linked text in UTF-8 and CR LF.
    QByteArray linkSense(const QByteArray& text, const PageSettings& settings) const;

private:
    const HanWordList& known_;
    const PageFile& pageFile_;
};

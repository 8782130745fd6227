#pragma once

#include "settings/SettingsTypes.h"

#include <QByteArray>
#include <QString>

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
};

// Makes the entry page of a word: the header with the radical, the stroke
// count, the large Han form and its reading, then one block per numbered
// sense, in which every character the dictionary knows is a link. Each sense
// passes through the page file on its way into the page.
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

#pragma once

#include "settings/SettingsTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The three stored texts of a sample work, as their bytes (UTF-8).
struct SampleTexts {
    QByteArray han;         // HAN_SAM
    QByteArray reading;     // PHIENAM_SAM
    QByteArray translation; // DICHVIET_SAM
};

// A character to mark in one line of the Han text (from 0); none by default.
struct SampleMark {
    int line = -1;
    QString character;
};

// Makes the page of a sample work: the Han text in the page's Han colour and
// size, then, each when asked for, its reading and its translation, one
// trimmed line of the stored text per page line.
class SamplePageBuilder {
public:
    // The whole page, UTF-8 without a byte-order mark, every line ended by
    // CR LF.
    static QByteArray build(const SampleTexts& texts, bool withReading, bool withTranslation,
                            const PageSettings& settings, const SampleMark& mark = {});

    // A stored text cut at its line breaks (CR LF, CR or LF): no last empty
    // line after a final break, none at all for an empty text. Each line
    // keeps its bytes, less those at or below 0x20 at its two ends.
    static QList<QByteArray> lines(const QByteArray& text);
};

#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// The program's own links in its pages, to things it shows itself: a
// compound's word page, a line of the works, every line that writes a
// character. No Han character stands in an address (the character links
// would take it): characters go as their code points.
struct PageLink {
    enum class Kind { None, Word, Line, AllLines };
    Kind kind = Kind::None;
    int first = 0;        // the work; the character's code point
    int second = 0;       // the line, for a line
    QString han, reading; // the compound, for a word

    static QString word(const QString& han, const QString& reading);
    static QString line(int work, int line);
    static QString allLines(char32_t character);
    // What a followed address names; Kind::None for any other.
    static PageLink parse(const QUrl& url);
    // The character of an every-line link.
    QString character() const;
};

// What a page's window does with each kind of our links.
struct PageLinkHandlers {
    std::function<void(const QString& han, const QString& reading)> word;
    std::function<void(int work, int line)> line;
    std::function<void(const QString& character)> allLines;
};

// Hands a followed address to the handler of its kind; any other link is
// left where it is.
void followPageLink(const QUrl& url, const PageLinkHandlers& handlers);

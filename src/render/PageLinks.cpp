#include "render/PageLinks.h"

#include <QStringList>

namespace {

const QString kScheme = QStringLiteral("zentavo");

} // namespace

QString PageLink::word(const QString& han, const QString& reading) {
    QStringList codes;
    for (uint c : han.toUcs4())
        codes << QString::number(c);
    return QStringLiteral("zentavo:word/%1/%2")
        .arg(codes.join(u'.'), QString::fromLatin1(QUrl::toPercentEncoding(reading)));
}

QString PageLink::line(int work, int line) {
    return QStringLiteral("zentavo:line/%1/%2").arg(work).arg(line);
}

QString PageLink::allLines(char32_t character) {
    return QStringLiteral("zentavo:lines/%1").arg(uint(character));
}

QString PageLink::character() const {
    const char32_t c = char32_t(first);
    return QString::fromUcs4(&c, 1);
}

PageLink PageLink::parse(const QUrl& url) {
    if (url.scheme() != kScheme)
        return {};
    const QStringList parts = url.path(QUrl::FullyEncoded).split(u'/');
    bool ok1 = false, ok2 = false;
    const int first = parts.value(1).toInt(&ok1);
    const int second = parts.value(2).toInt(&ok2);
    if (parts.size() == 3 && parts[0] == QStringLiteral("word")) {
        PageLink link{Kind::Word, 0, 0, {}, QUrl::fromPercentEncoding(parts[2].toLatin1())};
        for (const QString& code : parts[1].split(u'.')) {
            bool ok = false;
            const char32_t c = code.toUInt(&ok);
            if (!ok)
                return {};
            link.han += QString::fromUcs4(&c, 1);
        }
        return link;
    }
    if (parts.size() == 3 && ok1 && ok2 && parts[0] == QStringLiteral("line"))
        return {Kind::Line, first, second, {}, {}};
    if (parts.size() == 2 && ok1 && parts[0] == QStringLiteral("lines"))
        return {Kind::AllLines, first, 0, {}, {}};
    return {};
}

void followPageLink(const QUrl& url, const PageLinkHandlers& handlers) {
    const PageLink link = PageLink::parse(url);
    switch (link.kind) {
    case PageLink::Kind::Word:
        handlers.word(link.han, link.reading);
        break;
    case PageLink::Kind::Line:
        handlers.line(link.first, link.second);
        break;
    case PageLink::Kind::AllLines:
        handlers.allLines(link.character());
        break;
    case PageLink::Kind::None:
        break;
    }
}

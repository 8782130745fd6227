#include "render/PageLinks.h"

#include <QStringList>

namespace {

const QString kScheme = QStringLiteral("zentavo");

} // namespace

QString PageLink::word(int compound) {
    return QStringLiteral("zentavo:word/%1").arg(compound);
}

QString PageLink::line(int work, int line) {
    return QStringLiteral("zentavo:line/%1/%2").arg(work).arg(line);
}

QString PageLink::allLines(char32_t character) {
    return QStringLiteral("zentavo:lines/%1").arg(uint(character));
}

PageLink PageLink::parse(const QUrl& url) {
    if (url.scheme() != kScheme)
        return {};
    const QStringList parts = url.path().split(u'/');
    bool ok1 = false, ok2 = false;
    const int first = parts.value(1).toInt(&ok1);
    const int second = parts.value(2).toInt(&ok2);
    if (parts.size() == 2 && ok1 && parts[0] == QStringLiteral("word"))
        return {Kind::Word, first, 0};
    if (parts.size() == 3 && ok1 && ok2 && parts[0] == QStringLiteral("line"))
        return {Kind::Line, first, second};
    if (parts.size() == 2 && ok1 && parts[0] == QStringLiteral("lines"))
        return {Kind::AllLines, first, 0};
    return {};
}

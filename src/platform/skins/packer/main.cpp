// zentavo-skinpack: writes the skin package from the skin sources.
//   zentavo-skinpack <skins folder> <package file>
// The folder holds skins.list (the package order), template.qss and one
// <name>.skin per skin.

#include "platform/skins/packer/SkinSource.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>
#include <cstdio>

namespace {

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SkinSourceError{path + QStringLiteral(": ") + file.errorString()};
    return QString::fromUtf8(file.readAll());
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: zentavo-skinpack <skins folder> <package file>\n");
        return 2;
    }
    const QString folder = args[1];
    try {
        const QString styleTemplate = readText(folder + QStringLiteral("/template.qss"));
        std::vector<platform::Skin> skins;
        QSet<QString> seen;
        for (QString line : readText(folder + QStringLiteral("/skins.list")).split(u'\n')) {
            line = line.trimmed();
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const QString file = folder + u'/' + line + QStringLiteral(".skin");
            const SkinSource source = parseSkinSource(readText(file), file);
            if (source.name != line)
                throw SkinSourceError{file + QStringLiteral(": named ") + source.name};
            if (seen.contains(source.name.toLower()))
                throw SkinSourceError{file + QStringLiteral(": listed twice")};
            seen.insert(source.name.toLower());
            skins.push_back(composeSkin(source, styleTemplate));
        }
        if (skins.empty())
            throw SkinSourceError{QStringLiteral("skins.list names no skin")};
        QSaveFile out(args[2]);
        if (!out.open(QIODevice::WriteOnly))
            throw SkinSourceError{args[2] + QStringLiteral(": ") + out.errorString()};
        platform::writeSkinPackage(out, skins);
        if (!out.commit())
            throw SkinSourceError{args[2] + QStringLiteral(": ") + out.errorString()};
    } catch (const SkinSourceError& e) {
        std::fprintf(stderr, "zentavo-skinpack: %s\n", qPrintable(e.message));
        return 1;
    }
    return 0;
}

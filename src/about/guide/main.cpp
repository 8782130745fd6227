// zentavo-guidepdf: prints the user guide's HTML to a PDF during the build,
// without a display.
#include "GuidePrinter.h"

#include <QByteArray>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageSize>
#include <cstdio>

namespace {

const QByteArray kFolderOption = "--program-folder";

// The folder given on the command line, read before the application exists.
QString programFolder(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == kFolderOption && i + 1 < argc)
            return QString::fromLocal8Bit(argv[i + 1]);
        if (arg.startsWith(kFolderOption + '='))
            return QString::fromLocal8Bit(arg.mid(kFolderOption.size() + 1));
    }
    return {};
}

} // namespace

int main(int argc, char* argv[]) {
    // The program's font configuration, so that the guide draws Han text in
    // the faces the program uses; fontconfig reads it once, when the
    // application starts.
    const QString folder = programFolder(argc, argv);
    if (!folder.isEmpty() && !qEnvironmentVariableIsSet("FONTCONFIG_FILE")) {
        const QString fonts = QDir(folder).absoluteFilePath(QStringLiteral("fonts.conf"));
        if (!QFileInfo(fonts).isFile()) {
            std::fprintf(stderr, "zentavo-guidepdf: no file %s\n", qPrintable(fonts));
            return 1;
        }
        qputenv("FONTCONFIG_FILE", QFile::encodeName(fonts));
    }
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prints the Zentavo user guide to PDF."));
    parser.addHelpOption();
    const QCommandLineOption input(QStringLiteral("input"), QStringLiteral("the guide's HTML"),
                                   QStringLiteral("file"));
    const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("the PDF to write"),
                                    QStringLiteral("file"));
    const QCommandLineOption fontsFolder(QStringLiteral("program-folder"),
                                         QStringLiteral("folder with the program's fonts.conf"),
                                         QStringLiteral("folder"));
    parser.addOptions({input, output, fontsFolder});
    parser.process(app);
    if (!parser.isSet(input) || !parser.isSet(output)) {
        std::fputs("zentavo-guidepdf: --input and --output are required\n", stderr);
        return 2;
    }
    const QString htmlFile = QFileInfo(parser.value(input)).absoluteFilePath();
    if (!QFileInfo(htmlFile).isFile()) {
        std::fprintf(stderr, "zentavo-guidepdf: no file %s\n", qPrintable(htmlFile));
        return 1;
    }

    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 16, 18, 18),
                         QPageLayout::Millimeter);
    const QString failure =
        printGuide(htmlFile, QFileInfo(parser.value(output)).absoluteFilePath(), a4);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "zentavo-guidepdf: %s\n", qPrintable(failure));
        return 1;
    }
    return 0;
}

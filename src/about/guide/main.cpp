// zentavo-guidepdf: prints the user guide's HTML to a PDF during the build,
// without a display.
#include "GuidePrinter.h"
#include "app/ProcessEnvironment.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMarginsF>
#include <QPageSize>
#include <QTimer>
#include <cstdio>

namespace {

// Long enough for a slow, shared build machine; a hung engine still ends.
constexpr int kTimeoutMs = 180'000;

} // namespace

int main(int argc, char* argv[]) {
    // Read before the application exists, which the process set-up must precede.
    QString programFolder;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--program-folder")
            programFolder =
                QFileInfo(QString::fromLocal8Bit(argv[i + 1])).absoluteFilePath() + u'/';
    // The program's font configuration, so the guide draws Han text with the
    // faces the program uses; as root the engine runs without its sandbox.
    prepareProcessEnvironment(programFolder);
    // Without a display there is no GL context; the engine would print its
    // whole set-up to say so, in every build.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prints the Zentavo user guide to PDF."));
    parser.addHelpOption();
    const QCommandLineOption input(QStringLiteral("input"), QStringLiteral("the guide's HTML"),
                                   QStringLiteral("file"));
    const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("the PDF to write"),
                                    QStringLiteral("file"));
    const QCommandLineOption folder(QStringLiteral("program-folder"),
                                    QStringLiteral("folder with the program's fonts.conf"),
                                    QStringLiteral("folder"));
    parser.addOptions({input, output, folder});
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

    int status = 1;
    GuidePrinter printer;
    QObject::connect(&printer, &GuidePrinter::finished, &app, [&](const QString& failure) {
        if (failure.isEmpty())
            status = 0;
        else
            std::fprintf(stderr, "zentavo-guidepdf: %s\n", qPrintable(failure));
        app.quit();
    });
    QTimer::singleShot(kTimeoutMs, &app, [&] {
        std::fprintf(stderr, "zentavo-guidepdf: gave up after %d s\n", kTimeoutMs / 1000);
        app.quit();
    });
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 16, 18, 18),
                         QPageLayout::Millimeter);
    printer.print(htmlFile, QFileInfo(parser.value(output)).absoluteFilePath(), a4);
    app.exec();
    return status;
}

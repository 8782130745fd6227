#include "app/Startup.h"

#include "about/AboutWindow.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/ProcessEnvironment.h"
#include "app/QtTranslations.h"
#include "data/DictionaryDM.h"
#include "platform/ProgramFolder.h"
#include "settings/InterfaceDM.h"

#include <QFont>
#include <QStringList>
#include <QTimer>
#include <QtGlobal>
#include <cstdio>

bool displayAvailable() {
    // A platform chosen by the caller (offscreen, a test's) needs no display.
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

const std::vector<std::pair<QString, QStringList>>& windowsFaces() {
    // The interface names Windows faces; they map to installed ones.
    static const std::vector<std::pair<QString, QStringList>> faces = {
        {QStringLiteral("Segoe UI"),
         {QStringLiteral("Noto Sans"), QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Segoe UI Semibold"),
         {QStringLiteral("Noto Sans"), QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Tahoma"),
         {QStringLiteral("Noto Sans"), QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Arial Narrow"),
         {QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans")}},
        {QStringLiteral("Times New Roman"),
         {QStringLiteral("Liberation Serif"), QStringLiteral("Noto Serif")}},
    };
    return faces;
}

void registerFontSubstitutes() {
    for (const auto& [face, substitutes] : windowsFaces())
        QFont::insertSubstitutions(face, substitutes);
}

int runZentavo(int argc, char* argv[], const MainWindowShown& shown) {
    if (const std::optional<int> answered = answerInformationRequest(argc, argv))
        return *answered;
    const QString searchText = searchTextOf(argc, argv);
    if (!displayAvailable()) {
        std::fputs("zentavo: no display to open a window on (DISPLAY is not set)\n", stderr);
        return 1;
    }
    maskFloatingPointExceptions();
    prepareProcessEnvironment(programFolder());
    ZentavoApplication app(argc, argv);
    app.setWindowIcon(programIcon());
    installQtTranslations(programFolder());
    registerFontSubstitutes();

    TfrmDictionaryDM dictionaryDM;
    try {
        dictionaryDM.DataModuleCreate();
    } catch (const DatabaseOpenError& e) {
        // No window of ours: one line says why the run ends (a reason from
        // Firebird as Firebird formats it, each further message on a line of
        // its own after a "-"), then the run asks to be started again with
        // administrator rights (never from a run that already has them or
        // was itself started that way).
        std::fprintf(stderr, "zentavo: %s\n", e.what());
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        dictionaryDM.RunAsAdmin(nullptr, programFolder() + QStringLiteral("zentavo"), QString());
        app.exec();
        return 1;
    }
    TInterfaceDM interface;
    setInterfaceDM(&interface);
    TfrmMain mainWindow(dictionaryDM);
    if (!searchText.isEmpty())
        mainWindow.lookUp(searchText);
    mainWindow.show();
    if (shown)
        shown(mainWindow);
    const int code = app.exec();
    setInterfaceDM(nullptr);
    return code;
}

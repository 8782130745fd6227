#pragma once

// The main of test programs that show windows: the process is prepared as the
// program prepares itself (page scheme, the built program folder's font
// configuration, Qt's Vietnamese texts, the substitutes of the Windows face
// names), then the tests run as under QTEST_MAIN.
#include "app/ProcessEnvironment.h"
#include "app/QtTranslations.h"
#include "app/Startup.h"

#include <QApplication>
#include <QTest>

#define ZENTAVO_TEST_MAIN(TestObject)                                                              \
    int main(int argc, char* argv[]) {                                                             \
        prepareProcessEnvironment(QStringLiteral(ZENTAVO_BIN_DIR "/"));                            \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        installQtTranslations(QStringLiteral(ZENTAVO_BIN_DIR "/"));                                \
        registerFontSubstitutes();                                                                 \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

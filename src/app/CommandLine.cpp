#include "app/CommandLine.h"

#include "app/Version.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char kHelp[] = "Cách dùng: zentavo [tùy chọn] [chữ hoặc âm cần tra]\n"
                         "Zentavo, từ điển chữ Hán Việt.\n"
                         "\n"
                         "  chữ hoặc âm cần tra  mở ra với chữ Hán hoặc âm Hán Việt ấy đã tra,\n"
                         "                       ví dụ: zentavo 水  hoặc  zentavo \"thủy\"\n"
                         "\n"
                         "Tùy chọn:\n"
                         "  -h, --help       in ra lời hướng dẫn này rồi thoát\n"
                         "  -v, --version    in ra phiên bản rồi thoát\n";

// Qt's own options, which the application object takes for itself; those
// in the first list take the next argument as their value.
constexpr const char* kQtOptionsWithValue[] = {"-platform",        "-platformpluginpath",
                                               "-platformtheme",   "-plugin",
                                               "-qwindowgeometry", "-qwindowtitle",
                                               "-qwindowicon",     "-display",
                                               "-geometry",        "-style",
                                               "-stylesheet",      "-session",
                                               "-qmljsdebugger"};
constexpr const char* kQtFlags[] = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};

bool isOneOf(const char* argument, const char* shortName, const char* longName) {
    return std::strcmp(argument, shortName) == 0 || std::strcmp(argument, longName) == 0;
}

// How many arguments a Qt option at argv[i] takes (itself included), or 0.
int qtOptionLength(const char* argument) {
    // Qt reads "--style" as "-style", and "-style=x" as one argument.
    const char* name = argument[1] == '-' ? argument + 1 : argument;
    const size_t length = std::strcspn(name, "=");
    for (const char* option : kQtOptionsWithValue)
        if (std::strlen(option) == length && std::strncmp(name, option, length) == 0)
            return name[length] == '=' ? 1 : 2;
    for (const char* option : kQtFlags)
        if (std::strcmp(name, option) == 0)
            return 1;
    return 0;
}

} // namespace

std::optional<int> answerInformationRequest(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (isOneOf(argv[i], "-h", "--help")) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (isOneOf(argv[i], "-v", "--version")) {
            std::printf("Zentavo %s\n", qPrintable(programVersion()));
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-' || argv[i][1] == '\0')
            continue;
        if (const int taken = qtOptionLength(argv[i])) {
            i += taken - 1;
            continue;
        }
        std::fprintf(stderr,
                     "zentavo: không có tùy chọn \"%s\".\n"
                     "Gõ \"zentavo --help\" để xem các tùy chọn.\n",
                     argv[i]);
        return 2;
    }
    return std::nullopt;
}

QString searchTextOf(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-' && argv[i][1] != '\0') {
            if (const int taken = qtOptionLength(argv[i]))
                i += taken - 1;
            continue;
        }
        return QString::fromLocal8Bit(argv[i]).trimmed();
    }
    return {};
}

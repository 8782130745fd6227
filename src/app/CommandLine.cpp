#include "app/CommandLine.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char kHelp[] = "Cách dùng: zentavo [tùy chọn]\n"
                         "Zentavo, từ điển chữ Hán Việt.\n"
                         "\n"
                         "Tùy chọn:\n"
                         "  -h, --help       in ra lời hướng dẫn này rồi thoát\n"
                         "  -v, --version    in ra phiên bản rồi thoát\n";

bool isOneOf(const char* argument, const char* shortName, const char* longName) {
    return std::strcmp(argument, shortName) == 0 || std::strcmp(argument, longName) == 0;
}

} // namespace

std::optional<int> answerInformationRequest(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (isOneOf(argv[i], "-h", "--help")) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (isOneOf(argv[i], "-v", "--version")) {
            std::printf("Zentavo %s\n", ZENTAVO_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

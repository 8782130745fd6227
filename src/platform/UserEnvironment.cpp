/*
 * Keeps a process-wide record of the user's value for each variable the program sets, taken at the
 * first setting, and swaps those values in around a call that starts a program for the user. Only
 * variables that went through setOwnVariable are swapped.
 */
#include "platform/UserEnvironment.h"

#include <QString>
#include <map>
#include <optional>
#include <string>

namespace platform {

namespace {
// Each variable we set, with the user's value (none: it was not set).
std::map<std::string, std::optional<QByteArray>>& usersValues() {
    static std::map<std::string, std::optional<QByteArray>> values;
    return values;
}

void put(const std::string& name, const std::optional<QByteArray>& value) {
    if (value)
        qputenv(name.c_str(), *value);
    else
        qunsetenv(name.c_str());
}
} // namespace

void setOwnVariable(const char* name, const QByteArray& value) {
    auto& values = usersValues();
    // Only the first call for a name records a value; a later call would record the program's own
    // value instead of the user's.
    if (!values.count(name))
        values[name] =
            qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    qputenv(name, value);
}

void withUserEnvironment(const std::function<void()>& start) {
    std::map<std::string, std::optional<QByteArray>> ours;
    for (const auto& [name, users] : usersValues()) {
        // The program's current values are saved so they can be put back after start; a variable
        // that was unset is put back by unsetting it.
        ours[name] = qEnvironmentVariableIsSet(name.c_str()) ? std::optional(qgetenv(name.c_str()))
                                                             : std::nullopt;
        put(name, users);
    }
    start();
    for (const auto& [name, value] : ours)
        put(name, value);
}

} // namespace platform

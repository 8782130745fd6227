#pragma once

#include <QByteArray>
#include <functional>

namespace platform {

// Sets a variable of this process's environment for the program's own use
// (its fonts.conf, the embedded engine's folders), remembering what the user
// had, so that programs started for the user do not inherit it.
void setOwnVariable(const char* name, const QByteArray& value);

// Runs start (which starts a program for the user: a viewer, a browser)
// with the user's own values of those variables in place, then puts the
// program's back.
void withUserEnvironment(const std::function<void()>& start);

} // namespace platform

#pragma once

#include <QString>

// What the process must settle before the application object exists: the
// program folder's font configuration, which maps the Windows face names the
// interface and the pages ask for to installed faces and draws Han text in
// its traditional Chinese forms; fonts and colours handed down to child
// widgets under a skin's style sheet as without one.
void prepareProcessEnvironment(const QString& programFolder);

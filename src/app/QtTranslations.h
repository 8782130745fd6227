#pragma once

#include <QString>

// Qt's own texts (the menus of text boxes and scroll bars, the colour dialog,
// the standard buttons) in Vietnamese, as the rest of the interface, whatever
// the desktop's language: from qt_vi.qm in the program folder. Without that
// file they stay in English. Call once the application object exists.
bool installQtTranslations(const QString& programFolder);

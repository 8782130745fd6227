#pragma once

#include "platform/skins/SkinPackage.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace platform::skins {

// The name every skinnable control refers to: the one slot that loading a
// skin fills.
inline const QString kUserSkinName = QStringLiteral("UserSkin");

// Appends the names of the package's skins to names, in package order.
// Throws SkinPackageError when the file cannot be opened or read.
void listSkinNames(const QString& packagePath, QStringList& names);

// Loads the named skin (letter case aside; an empty name loads the first)
// into the user skin slot. False when no skin has that name. Throws
// SkinPackageError when the file cannot be opened or read.
bool loadUserSkin(const QString& packagePath, const QString& name);

// The slot's skin, once one was loaded.
const std::optional<Skin>& userSkin();

// Draws every window, open now or later, with the user skin: the
// application's palette and style sheet, then a repaint of all windows.
void switchToUserSkin();

} // namespace platform::skins

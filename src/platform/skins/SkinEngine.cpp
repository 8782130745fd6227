/*
 * Keeps one loaded skin in a process-wide slot and applies it to the application. loadUserSkin
 * fills the slot from a package. switchToUserSkin, called after it, installs SkinStyle, then the
 * palette, then the style sheet; before any load it does nothing.
 */
#include "platform/skins/SkinEngine.h"

#include "platform/skins/SkinStyle.h"

#include <QApplication>
#include <QWidget>

namespace platform::skins {

namespace {
std::optional<Skin>& slot() {
    static std::optional<Skin> skin;
    return skin;
}
} // namespace

void listSkinNames(const QString& packagePath, QStringList& names) {
    for (const Skin& skin : readSkinPackage(packagePath))
        names << skin.name;
}

bool loadUserSkin(const QString& packagePath, const QString& name) {
    std::vector<Skin> skins = readSkinPackage(packagePath);
    if (name.isEmpty()) {
        // readSkinPackage throws on a package with no skins, so front() has a skin here.
        slot() = std::move(skins.front());
        return true;
    }
    // When names repeat, the first case-insensitive match wins. The slot is left untouched when
    // none matches.
    for (Skin& skin : skins)
        if (skin.name.compare(name, Qt::CaseInsensitive) == 0) {
            slot() = std::move(skin);
            return true;
        }
    return false;
}

const std::optional<Skin>& userSkin() {
    return slot();
}

void switchToUserSkin() {
    if (!slot())
        return;
    static bool styled = false; // once: the style sheet wraps whatever style is set
    if (!styled) {
        // QApplication takes ownership of the style it is given.
        QApplication::setStyle(new SkinStyle);
        styled = true;
    }
    QApplication::setPalette(slot()->palette);
    qApp->setStyleSheet(slot()->styleSheet);
    for (QWidget* window : QApplication::topLevelWidgets())
        window->update();
}

} // namespace platform::skins

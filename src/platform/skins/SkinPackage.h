#pragma once

#include <QPalette>
#include <QString>
#include <vector>

class QByteArray;
class QIODevice;

namespace platform {

// One named skin: the palette every window is drawn with and the style sheet
// that shapes the controls.
struct Skin {
    QString name;
    QPalette palette;
    QString styleSheet;
};

// Why a package could not be read: the file could not be opened, or it is
// not a skin package of ours, or it is cut short. The text is for the user.
struct SkinPackageError {
    QString message;
};

// The skin package is a UTF-8 text file, written at build time and only read
// by the program:
//
//   Zentavo skin package 1
//   skin <name>
//   color <group> <role> #RRGGBB      (QPalette's enum names)
//   style <n>                         (then n lines of style sheet)
//   end
//
// with one skin block per skin, in package order.
std::vector<Skin> readSkinPackage(const QString& path);
std::vector<Skin> parseSkinPackage(const QByteArray& bytes, const QString& path);
void writeSkinPackage(QIODevice& out, const std::vector<Skin>& skins);

} // namespace platform

#pragma once

#include <QColor>

namespace platform::skins {

// A blend of two colours: share 0 is a, 1 is b.
QColor mix(const QColor& a, const QColor& b, double share);

// How far apart two colours read, as the accessibility guidelines measure it:
// 1:1 for the same colour, 21:1 for black on white.
double contrast(const QColor& a, const QColor& b);

// The least a part of a control must stand out from what lies around it to be
// seen (a check box on its ground); text needs more.
constexpr double kLeastControlContrast = 3.0;

} // namespace platform::skins

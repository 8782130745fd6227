/*
 * Colour arithmetic for skins: a per-channel linear blend, and the contrast ratio built on the
 * relative luminance of sRGB colours.
 */
#include "platform/skins/SkinColours.h"

#include <algorithm>
#include <cmath>

namespace platform::skins {

namespace {
double luminance(const QColor& c) {
    const auto channel = [](double v) {
        // Undoes the sRGB curve, so white gives luminance 1 and black 0. Their contrast is then (1
        // + 0.05) / (0 + 0.05) = 21.
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
} // namespace

QColor mix(const QColor& a, const QColor& b, double share) {
    // Blends red, green and blue only. The result is opaque whatever the inputs' alpha.
    return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share),
                            float(a.greenF() * (1 - share) + b.greenF() * share),
                            float(a.blueF() * (1 - share) + b.blueF() * share));
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace platform::skins

#pragma once

#include <QProxyStyle>

namespace platform::skins {

// The style every skin is drawn over (Fusion), with what a style sheet cannot
// say: a check box drawn in the skin's own colours wherever it sits, its
// frame in the text colour, so it is seen ticked or not on a black window as
// on a dark bar.
class SkinStyle : public QProxyStyle {
public:
    SkinStyle();
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace platform::skins

/*
 * A Fusion-based proxy style that draws check box indicators itself and hands every other
 * primitive to Fusion. drawCheckBox paints a frame, a fill, and a tick or partial bar from the
 * application palette's Text, Base and Highlight colours.
 */
#include "platform/skins/SkinStyle.h"

#include "platform/skins/SkinColours.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

namespace platform::skins {

namespace {

void drawCheckBox(const QStyleOption& option, QPainter& painter) {
    // The skin's palette, not the option's: on a bar the option carries the
    // bar's gradient, whose single colour is black.
    const QPalette palette = QApplication::palette();
    const QPalette::ColorGroup group =
        option.state.testFlag(QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled;
    const QColor text = palette.color(group, QPalette::Text);
    const QColor base = palette.color(group, QPalette::Base);
    const bool keyboardFocus = option.state.testFlag(QStyle::State_HasFocus) &&
                               option.state.testFlag(QStyle::State_KeyboardFocusChange);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel inset puts the one-pixel frame on pixel centres, so it stays sharp with
    // antialiasing on.
    const QRectF box = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    // Keyboard focus frames the box in Highlight. Focus gained by mouse keeps the text-coloured
    // frame.
    painter.setPen(QPen(keyboardFocus ? palette.color(group, QPalette::Highlight) : text, 1));
    // While pressed, the inside moves 20% toward the text colour.
    painter.setBrush(option.state.testFlag(QStyle::State_Sunken) ? mix(base, text, 0.2) : base);
    painter.drawRect(box);

    // The mark area is the box less 22% of its width and height on each side.
    const QRectF mark = box.adjusted(box.width() * 0.22, box.height() * 0.22, -box.width() * 0.22,
                                     -box.height() * 0.22);
    if (option.state.testFlag(QStyle::State_NoChange)) {
        // Partly checked shows a filled bar across the middle 40% of the mark's height.
        painter.fillRect(mark.adjusted(0, mark.height() * 0.3, 0, -mark.height() * 0.3), text);
    } else if (option.state.testFlag(QStyle::State_On)) {
        QPainterPath tick;
        tick.moveTo(mark.left(), mark.top() + mark.height() * 0.55);
        tick.lineTo(mark.left() + mark.width() * 0.38, mark.bottom());
        tick.lineTo(mark.right(), mark.top());
        // The tick thickens with the box: a 14-pixel box gets 14 / 7 = 2, and the width never
        // falls below 1.5.
        painter.setPen(QPen(text, std::max(1.5, option.rect.width() / 7.0), Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    }
    painter.restore();
}

} // namespace

SkinStyle::SkinStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {
}

void SkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    if (element == PE_IndicatorCheckBox)
        drawCheckBox(*option, *painter);
    else
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace platform::skins

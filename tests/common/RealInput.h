#pragma once

// The real pointer and keyboard: xdotool moves the X server's own pointer
// and types through it, so events reach the program as a user's do, in the
// order a user produces them.
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace testing {

inline bool xdotool(const QStringList& arguments) {
    const bool ok = QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
    QTest::qWait(30); // let the events arrive
    return ok;
}

// Moves the pointer to a point of a widget (widget coordinates).
inline bool pointAt(const QWidget* widget, const QPoint& at) {
    const QPoint global = widget->mapToGlobal(at);
    return xdotool(
        {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
}

inline int buttonNumber(Qt::MouseButton button) {
    return button == Qt::RightButton ? 3 : button == Qt::MiddleButton ? 2 : 1;
}

// Moves the pointer there, then presses and releases the button.
inline bool clickAt(const QWidget* widget, const QPoint& at,
                    Qt::MouseButton button = Qt::LeftButton) {
    return pointAt(widget, at) &&
           xdotool({QStringLiteral("click"), QString::number(buttonNumber(button))});
}

// Clicks twice in quick succession, as a double click.
inline bool doubleClickAt(const QWidget* widget, const QPoint& at) {
    return pointAt(widget, at) &&
           xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                    QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")});
}

// Presses the left button at one point, moves to another with the button
// held, and lets go there.
inline bool dragFrom(const QWidget* widget, const QPoint& from, const QPoint& to) {
    const QPoint middle = (from + to) / 2;
    const QPoint end = widget->mapToGlobal(to), half = widget->mapToGlobal(middle);
    return pointAt(widget, from) && xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}) &&
           xdotool({QStringLiteral("mousemove"), QString::number(half.x()),
                    QString::number(half.y())}) &&
           xdotool(
               {QStringLiteral("mousemove"), QString::number(end.x()), QString::number(end.y())}) &&
           xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

// Turns the wheel by one notch under the pointer: up or down.
inline bool wheel(bool up) {
    return xdotool({QStringLiteral("click"), up ? QStringLiteral("4") : QStringLiteral("5")});
}

// Presses and releases keys by their X names ("Down", "Return", "ctrl+a").
inline bool keys(const QStringList& names) {
    return xdotool(
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} +
        names);
}

// Types text as a keyboard would.
inline bool typeText(const QString& text) {
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

} // namespace testing

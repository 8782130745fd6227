#pragma once

#include <QFont>

class QObject;

// The interface font that goes with every skin: "Segoe UI", 10 points,
// antialiased, built afresh each time it is given.
QFont interfaceFont();

// Gives one component the interface font, by the component's kind: panels,
// grids, memos, push buttons, edits, drop-down lists, tool bars and popup
// menus take it; anything else (layout containers, look-up boxes, the page
// view, splitters, items on a bar, non-visual parts) is left as it is.
void SetInterfaceFont(QObject* component);

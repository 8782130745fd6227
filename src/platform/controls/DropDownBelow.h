#pragma once

#include <QComboBox>

namespace platform {

// Opens the box's list below it, at most rows tall. Styles that open the
// list over the box (covering the screen) ignore the row count.
inline void dropDownBelow(QComboBox* box, int rows) {
    box->setMaxVisibleItems(rows);
    box->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
}

} // namespace platform

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <variant>

// A registry value as the settings routines pass it around.
using RegData = std::variant<QString, qint32, QByteArray>;

// What pages are drawn with.
struct PageSettings {
    quint32 bgColor = 0;
    quint32 hanColor = 0;
    qint32 hanSize = 0;
    QString fontName;
};

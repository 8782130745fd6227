#pragma once

#include "platform/skins/SkinPackage.h"

#include <QHash>
#include <QString>

// A skin as it is written by hand: a few named colours ("window: #DFE9F5").
// The build turns each into a complete palette and a style sheet made from
// one shared template, so every skin styles the same controls.
struct SkinSource {
    QString name;
    QHash<QString, QString> values;
};

struct SkinSourceError {
    QString message;
};

SkinSource parseSkinSource(const QString& text, const QString& file);
platform::Skin composeSkin(const SkinSource& source, const QString& styleTemplate);

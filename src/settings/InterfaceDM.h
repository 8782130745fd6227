#pragma once

#include "platform/grid/HintBalloon.h"

#include <QFont>
#include <QString>

// The shared look of every window's layout containers.
struct LayoutLookAndFeel {
    int controlOffsetHorizontal = 2;
    int controlOffsetVertical = 0;
    int itemOffset = 2;
    int rootItemAreaOffsetHorizontal = 2;
    int rootItemAreaOffsetVertical = 2;
    bool nativeDrawing = false;
    QString skinName;
    QFont groupCaptionFont;
    QFont itemCaptionFont;
};

// The interface data module: looks shared by every window, such as the
// application-wide hint style (a window's own style takes precedence).
class TInterfaceDM {
public:
    TInterfaceDM();

    LayoutLookAndFeel SkinLookAndFeel;
    platform::HintBalloon::Style hintStyle;
    // The look of controls that set none of their own.
    QString defaultSkinName;
};

// Masks every floating-point exception for the rest of the run, as the
// interface code expects before any window exists.
void maskFloatingPointExceptions();

// The one instance, created at start-up after the dictionary data module.
TInterfaceDM* interfaceDM();
void setInterfaceDM(TInterfaceDM* dm);

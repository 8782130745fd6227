#include "settings/InterfaceDM.h"

#include "platform/skins/SkinEngine.h"

#include <cfenv>
#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace {
TInterfaceDM* g_interfaceDM = nullptr;
}

TInterfaceDM::TInterfaceDM() {
    SkinLookAndFeel.skinName = platform::skins::kUserSkinName;
    SkinLookAndFeel.groupCaptionFont = QFont(QStringLiteral("Tahoma"), 8);
    SkinLookAndFeel.itemCaptionFont = QFont(QStringLiteral("Tahoma"), 8);
    defaultSkinName = platform::skins::kUserSkinName;
    hintStyle.font = QFont(QStringLiteral("Segoe UI"), 10);
    hintStyle.cornerRadius = 6;
}

TInterfaceDM* interfaceDM() {
    return g_interfaceDM;
}

void setInterfaceDM(TInterfaceDM* dm) {
    g_interfaceDM = dm;
}

void maskFloatingPointExceptions() {
    fedisableexcept(FE_ALL_EXCEPT);
#if defined(__x86_64__) || defined(__i386__)
    // The denormal-operand mask has no <cfenv> name.
    _mm_setcsr(_mm_getcsr() | 0x1F80);
#endif
}

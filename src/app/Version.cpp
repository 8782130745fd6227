#include "app/Version.h"

QString programVersion() {
    return QStringLiteral(ZENTAVO_VERSION);
}

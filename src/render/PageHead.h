#pragma once

#include "settings/SettingsTypes.h"

#include <QByteArray>

// Page lines end with CR LF.
inline const QByteArray kPageLineEnd = "\r\n";

// The opening lines the entry page and the sample page share, each ended by
// CR LF: the document type, the style block, the BODY line in the page's
// background colour (white when the colour text cannot be made), the head
// after it with the UTF-8 meta line, and the font line of the page font.
QByteArray pageHead(const PageSettings& settings);

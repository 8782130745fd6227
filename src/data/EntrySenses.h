#pragma once

#include <QByteArray>
#include <QStringList>

// The senses of an entry's content (CONTENT_VIE: numbered lines), without
// their numbers: the Vietnamese senses, leaving out the lines that name a
// form, the compounds and the facts (readings, radical, code, English).
// An entry without Vietnamese senses gives its English gloss line, as it
// stands, or nothing.
QStringList entrySenses(const QByteArray& content, int most);

#pragma once

#include "WorkFiles.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <vector>

namespace builder {

// A text converted from simplified to traditional characters takes one form
// where another word was meant: 幹 for 干 or 乾, 徵 for 征, 鍾 for 鐘, 鹹 for 咸,
// 后 for 後, 慾 for 欲, and 發 for 髮 after a word of the hair. Every such form a work
// writes must have been read and listed as right, by its place
// ("tang300/265.txt:17") and the form, in works/reviewed-forms.tsv.

// The places listed: "tang300/265.txt:17 幹", one per line of the file
// ("place<TAB>form<TAB>why"; # begins a note).
QSet<QString> readReviewedForms(const QString& file, const QByteArray& content);

// Throws, naming the work's file and line and what the form may stand for,
// for the first such form not listed. folder is the works' folder, from
// which the places are counted.
void checkConvertedForms(const std::vector<Work>& works, const QString& folder,
                         const QSet<QString>& reviewed);

} // namespace builder

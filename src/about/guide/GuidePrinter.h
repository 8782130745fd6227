#pragma once

#include <QPageLayout>
#include <QString>

// Prints the guide's HTML to a PDF file with Qt's own rich text engine: pages
// of the given layout, each main section opening a page, the contents giving
// the page of each section, and the page's number at its foot. Returns an
// empty text on success, else the reason; the file is written whole or not at
// all.
QString printGuide(const QString& htmlFile, const QString& pdfFile, const QPageLayout& layout);

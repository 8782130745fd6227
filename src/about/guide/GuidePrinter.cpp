#include "GuidePrinter.h"

#include "GuideDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextOption>
#include <QTextTable>
#include <QUrl>
#include <cmath>

namespace {

// What the stylesheet asks of a block beyond what its CSS can say, through
// -qt-user-state; guide.css names them too.
enum BlockRole {
    KeptWithNext = 1,   // on the page of the block after it
    SectionHeading = 2, // the same, and ruled beneath
    ContentsEntry = 3,  // followed by the page of the section it links to
};

// One device pixel is one CSS px, the unit of the stylesheet's lengths.
constexpr int kResolution = 96;
// A picture leaves room on its page for its caption and some text.
constexpr qreal kPictureMaxHeightMm = 105;
const QColor kTextColour(0x1a, 0x1a, 0x1a);
const QColor kRuleColour(0x7a, 0x10, 0x10);
const QColor kFootColour(0x66, 0x66, 0x66);

qreal fromMm(qreal mm) {
    return mm / 25.4 * kResolution;
}

bool keptWithNext(const QTextBlock& block) {
    return block.userState() == KeptWithNext || block.userState() == SectionHeading;
}

// The laid-out document cut into pages of the text area's height.
class Pages {
public:
    Pages(QTextDocument& doc, qreal height)
        : doc_(doc)
        , height_(height) {}

    qreal height() const { return height_; }

    // Lays the whole document out again, which the measures below read, and
    // gives the number of pages. After a change of format the engine lays
    // out again only part of the document, and can leave blocks after the
    // change without lines, which then print as nothing.
    int layOut() const {
        doc_.setPageSize(doc_.pageSize());
        return doc_.pageCount();
    }

    // The page, from 0, that holds a line of a laid-out block.
    int of(const QTextBlock& block, int line) const {
        return int(std::floor(top(block, line) / height_));
    }

    int lastLine(const QTextBlock& block) const { return block.layout()->lineCount() - 1; }

private:
    qreal top(const QTextBlock& block, int line) const {
        const QTextLayout* layout = block.layout();
        // The block's place in the document, whatever frame or cell holds it.
        const QRectF placed = doc_.documentLayout()->blockBoundingRect(block);
        return placed.top() - layout->boundingRect().top() + layout->lineAt(line).y();
    }

    QTextDocument& doc_;
    qreal height_;
};

void mergeCharFormat(QTextDocument& doc, int position, int length, const QTextCharFormat& format) {
    QTextCursor cursor(&doc);
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    cursor.setCharFormat(format);
}

struct Picture {
    int position;
    QTextImageFormat format;
    QSizeF size; // of the width the HTML asks for, else the picture's own
};

QList<Picture> picturesOf(GuideDocument& doc) {
    QList<Picture> pictures;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            const QTextImageFormat format = fragment.charFormat().toImageFormat();
            // Read now, so that a picture that is not there fails the build
            // rather than printing as a blank.
            const QImage image =
                doc.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
            if (image.isNull())
                continue;
            QSizeF size = image.size();
            if (format.width() > 0)
                size = QSizeF(format.width(), format.width() * image.height() / image.width());
            for (int i = 0; i < fragment.length(); ++i)
                pictures << Picture{fragment.position() + i, format, size};
        }
    }
    return pictures;
}

// Each picture at the size the HTML asks, or its own, but no wider than the
// line it stands on and no taller than leaves room for its caption.
void fitPictures(QTextDocument& doc, const Pages& pages, QList<Picture> pictures) {
    // Small first, so that no picture widens the table cell that holds it.
    for (Picture& picture : pictures) {
        picture.format.setWidth(1);
        picture.format.setHeight(1);
        mergeCharFormat(doc, picture.position, 1, picture.format);
    }
    pages.layOut();
    const qreal maxHeight = fromMm(kPictureMaxHeightMm);
    for (Picture& picture : pictures) {
        const QTextBlock block = doc.findBlock(picture.position);
        const QTextLine line =
            block.layout()->lineForTextPosition(picture.position - block.position());
        const qreal scale =
            std::min({1.0, line.width() / picture.size.width(), maxHeight / picture.size.height()});
        picture.format.setWidth(picture.size.width() * scale);
        picture.format.setHeight(picture.size.height() * scale);
        mergeCharFormat(doc, picture.position, 1, picture.format);
    }
}

// A block of the main flow, or a table there, which moves as one.
struct Unit {
    QTextBlock block;
    QTextTable* table = nullptr;
    int firstPage = -1;
    int lastPage = -1;
};

QList<Unit> unitsOf(QTextDocument& doc, const Pages& pages) {
    QList<Unit> units;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        Unit unit;
        QTextBlock first = it.currentBlock();
        QTextBlock last = first;
        if (QTextFrame* frame = it.currentFrame()) {
            unit.table = qobject_cast<QTextTable*>(frame);
            first = doc.findBlock(frame->firstPosition());
            last = doc.findBlock(frame->lastPosition());
        } else {
            unit.block = first;
        }
        if (first.layout()->lineCount() > 0 && last.layout()->lineCount() > 0) {
            unit.firstPage = pages.of(first, 0);
            unit.lastPage = pages.of(last, pages.lastLine(last));
        }
        units << unit;
    }
    return units;
}

// Headings and pictures stay on the page of what follows them, and neither
// tables nor paragraphs are cut by the foot of a page: where either would
// happen, the run of blocks that belong together goes over to the next page.
// The engine would draw a paragraph's last line on a page at the head of the
// next one too, out of sight but in the PDF's text, where a viewer finds and
// copies it. The guide's paragraphs are short; one longer than a page stays
// cut.
void keepTogether(QTextDocument& doc, const Pages& pages) {
    for (;;) {
        pages.layOut();
        const QList<Unit> units = unitsOf(doc, pages);
        auto keepsWithNext = [&](qsizetype i) {
            return units[i].block.isValid() && keptWithNext(units[i].block);
        };
        auto startsPage = [&](qsizetype i) {
            const QTextFormat::PageBreakFlags policy =
                units[i].table ? units[i].table->format().pageBreakPolicy()
                               : units[i].block.blockFormat().pageBreakPolicy();
            return i == 0 || units[i].firstPage > units[i - 1].lastPage ||
                   policy & QTextFormat::PageBreak_AlwaysBefore;
        };
        qsizetype moved = -1;
        for (qsizetype i = 0; i < units.size() && moved < 0; ++i) {
            const Unit& unit = units[i];
            if (unit.firstPage < 0)
                continue;
            const bool cut = unit.lastPage > unit.firstPage;
            const bool parted =
                keepsWithNext(i) && i + 1 < units.size() && units[i + 1].firstPage > unit.lastPage;
            if (!cut && !parted)
                continue;
            qsizetype start = i;
            while (start > 0 && keepsWithNext(start - 1))
                --start;
            // A run already first on its page is longer than the page: it
            // stays as it is.
            if (!startsPage(start))
                moved = start;
        }
        if (moved < 0)
            return;
        if (QTextTable* table = units[moved].table) {
            QTextTableFormat format = table->format();
            format.setPageBreakPolicy(format.pageBreakPolicy() |
                                      QTextFormat::PageBreak_AlwaysBefore);
            table->setFormat(format);
        } else {
            QTextBlockFormat format;
            format.setPageBreakPolicy(units[moved].block.blockFormat().pageBreakPolicy() |
                                      QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(units[moved].block).mergeBlockFormat(format);
        }
    }
}

// The engine sizes the text of h1 to h6 from the default font whatever the
// stylesheet says; the stylesheet's sizes win here.
void useStylesheetFontSizes(QTextDocument& doc) {
    QList<QTextFragment> sized;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().hasProperty(QTextFormat::FontPointSize) &&
                it.fragment().charFormat().hasProperty(QTextFormat::FontSizeAdjustment))
                sized << it.fragment();
    for (const QTextFragment& fragment : sized) {
        QTextCharFormat format = fragment.charFormat();
        format.clearProperty(QTextFormat::FontSizeAdjustment);
        mergeCharFormat(doc, fragment.position(), fragment.length(), format);
    }
}

void ruleSectionHeadings(QTextDocument& doc) {
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.userState() != SectionHeading)
            continue;
        QTextBlockFormat format;
        format.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                           QTextLength(QTextLength::PercentageLength, 100));
        QTextCursor(block).mergeBlockFormat(format);
    }
}

struct Link {
    int position;
    int length;
    QTextCharFormat format;
    QString target; // the anchor it leads to, without its '#'
};

QList<Link> linksWithin(const QTextDocument& doc) {
    QList<Link> links;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = fragment.charFormat().anchorHref();
            if (href.startsWith(u'#'))
                links << Link{fragment.position(), fragment.length(), fragment.charFormat(),
                              href.mid(1)};
        }
    return links;
}

QHash<QString, QTextBlock> anchorsOf(const QTextDocument& doc) {
    QHash<QString, QTextBlock> anchors;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            for (const QString& name : it.fragment().charFormat().anchorNames())
                anchors.insert(name, block);
    return anchors;
}

// Paper has no links: each entry of the contents gets the page of its section
// instead, and the links within the guide become plain text.
QString numberContents(QTextDocument& doc, const Pages& pages) {
    const QList<Link> links = linksWithin(doc);
    const QHash<QString, QTextBlock> anchors = anchorsOf(doc);
    for (const Link& link : links)
        if (!anchors.contains(link.target))
            return QStringLiteral("a link to #%1, which the guide does not have").arg(link.target);
    for (Link link : links) {
        link.format.setAnchor(false);
        link.format.clearProperty(QTextFormat::AnchorHref);
        mergeCharFormat(doc, link.position, link.length, link.format);
    }

    struct Entry {
        QTextBlock block;
        QTextBlock section;
    };
    QList<Entry> entries;
    for (const Link& link : links) {
        const QTextBlock entry = doc.findBlock(link.position);
        if (entry.userState() == ContentsEntry &&
            (entries.isEmpty() || entries.last().block != entry))
            entries.append({entry, anchors.value(link.target)});
    }
    pages.layOut();
    for (const Entry& entry : entries) {
        QTextCursor cursor(entry.block);
        cursor.movePosition(QTextCursor::EndOfBlock);
        QTextCharFormat format = cursor.charFormat();
        format.setAnchor(false);
        format.clearProperty(QTextFormat::AnchorHref);
        // The number set against the right edge of the entry's line.
        QTextBlockFormat block;
        block.setTabPositions(
            {QTextOption::Tab(entry.block.layout()->lineAt(0).width(), QTextOption::RightTab)});
        cursor.insertText(QStringLiteral("\t%1").arg(pages.of(entry.section, 0) + 1), format);
        cursor.mergeBlockFormat(block);
    }

    // The numbers go on the contents' own page; should they push a section
    // on to another page, they would be wrong.
    pages.layOut();
    for (const Entry& entry : entries)
        if (!entry.block.text().endsWith(u'\t' + QString::number(pages.of(entry.section, 0) + 1)))
            return QStringLiteral("the contents moved the section of \"%1\" to another page")
                .arg(entry.block.text());
    return {};
}

void paintFoot(QPainter& painter, const Pages& pages, qreal width, int page) {
    painter.save();
    QFont font(QStringLiteral("Noto Sans"));
    font.setPointSizeF(9);
    painter.setFont(font);
    painter.setPen(kFootColour);
    // In the bottom margin, a little below the text.
    const QRectF foot(0, pages.height() + fromMm(6), width, fromMm(8));
    painter.drawText(foot, Qt::AlignHCenter | Qt::AlignTop, QString::number(page + 1));
    painter.restore();
}

QString paint(QTextDocument& doc, const Pages& pages, QPdfWriter& writer, qreal width) {
    QPainter painter;
    if (!painter.begin(&writer))
        return QStringLiteral("cannot start the PDF");
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, kTextColour);
    // The colour of the rule beneath a section's heading.
    context.palette.setColor(QPalette::WindowText, kRuleColour);
    const int count = pages.layOut();
    for (int page = 0; page < count; ++page) {
        if (page > 0 && !writer.newPage())
            return QStringLiteral("cannot start page %1").arg(page + 1);
        const QRectF view(0, page * pages.height(), width, pages.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        // The engine draws a line that starts exactly at the page's foot on
        // this page too, out of sight but in the PDF's text: a pixel short of
        // the foot, it draws it on its own page only.
        context.clip = view.adjusted(0, 0, 0, -1);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        // The cover goes without a number.
        if (page > 0)
            paintFoot(painter, pages, width, page);
    }
    if (!painter.end())
        return QStringLiteral("cannot finish the PDF");
    return {};
}

} // namespace

QString printGuide(const QString& htmlFile, const QString& pdfFile, const QPageLayout& layout) {
    QFile html(htmlFile);
    if (!html.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(htmlFile, html.errorString());

    // Written whole or not at all: a cut file must not pass for the guide.
    QSaveFile file(pdfFile);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1: %2").arg(pdfFile, file.errorString());
    QPdfWriter writer(&file);
    writer.setResolution(kResolution);
    if (!writer.setPageLayout(layout))
        return QStringLiteral("the printer refuses the page layout");
    // Whole pixels: the engine puts page k at k times the page's height as
    // it stores it, in 64ths of a pixel, and so must the printer.
    const QSizeF paintable = layout.paintRect(QPageLayout::Inch).size() * kResolution;
    const QSizeF text(std::floor(paintable.width()), std::floor(paintable.height()));

    GuideDocument doc(QFileInfo(htmlFile).absolutePath());
    // Laid out for the PDF, with the glyphs' own advances rather than those
    // hinted for a screen.
    doc.documentLayout()->setPaintDevice(&writer);
    doc.setUseDesignMetrics(true);
    doc.setDocumentMargin(0);
    doc.setPageSize(text);
    doc.setHtml(QString::fromUtf8(html.readAll()));
    const QList<Picture> pictures = picturesOf(doc);
    if (!doc.failures().isEmpty())
        return doc.failures().join(QStringLiteral("; "));
    const QString title = doc.metaInformation(QTextDocument::DocumentTitle);
    if (title.isEmpty())
        return QStringLiteral("%1 has no title").arg(htmlFile);

    const Pages pages(doc, text.height());
    useStylesheetFontSizes(doc);
    fitPictures(doc, pages, pictures);
    ruleSectionHeadings(doc);
    keepTogether(doc, pages);
    if (const QString failure = numberContents(doc, pages); !failure.isEmpty())
        return failure;
    // Whatever drawing asked for that was not read before.
    if (!doc.failures().isEmpty())
        return doc.failures().join(QStringLiteral("; "));

    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Zentavo"));
    if (const QString failure = paint(doc, pages, writer, text.width()); !failure.isEmpty())
        return failure;
    if (!doc.failures().isEmpty())
        return doc.failures().join(QStringLiteral("; "));
    if (!file.commit())
        return QStringLiteral("cannot write %1: %2").arg(pdfFile, file.errorString());
    return {};
}

// The printed user guide as a reader gets it: a PDF of A4 pages, each main
// section on a page of its own and named with its page in the contents, its
// Vietnamese text with every mark kept, drawn in the faces the guide names,
// no line cut by the foot of a page, with every picture of the guide and its
// title in the file's own data. And the printer itself, which reads the
// guide's own folder only and fails rather than write a guide without a part.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPageSize>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kGuidePdf = QStringLiteral(ZENTAVO_BIN_DIR "/UserGuide.pdf");
const QString kGuideDir = QStringLiteral(ZENTAVO_GUIDE_DIR);

// The page the guide is printed on: A4 less its margins, in points.
constexpr qreal kMm = 72 / 25.4;
const QRectF kTextArea(18 * kMm, 16 * kMm, (210 - 36) * kMm, (297 - 16 - 18) * kMm);
// How far a glyph's box may stray past the text area's edge (rounding).
constexpr qreal kSlack = 1.5;

QString normalized(const QString& text) {
    return text.normalized(QString::NormalizationForm_C).simplified();
}

QString guideHtml() {
    QFile html(kGuideDir + QStringLiteral("/index.html"));
    return html.open(QIODevice::ReadOnly) ? QString::fromUtf8(html.readAll()) : QString();
}

// The main sections: their entry in the contents and the heading that opens them.
const QList<QPair<QString, QString>> kSections = {
    {QStringLiteral("Zentavo dùng để làm gì"), QStringLiteral("1. Zentavo dùng để làm gì")},
    {QStringLiteral("Cửa sổ chính"), QStringLiteral("2. Cửa sổ chính")},
    {QStringLiteral("Tra chữ"), QStringLiteral("3. Tra chữ")},
    {QStringLiteral("Ba cách xem danh sách chữ"), QStringLiteral("4. Ba cách xem danh sách chữ")},
    {QStringLiteral("Trang nội dung của một chữ"), QStringLiteral("5. Trang nội dung của một chữ")},
    {QStringLiteral("Các chữ đã xem"), QStringLiteral("6. Các chữ đã xem")},
    {QStringLiteral("Phiên âm một đoạn chữ Hán"), QStringLiteral("7. Phiên âm một đoạn chữ Hán")},
    {QStringLiteral("Tìm hiểu chữ Hán qua tác phẩm"),
     QStringLiteral("8. Tìm hiểu chữ Hán qua tác phẩm")},
    {QStringLiteral("Tùy chọn và giao diện"), QStringLiteral("9. Tùy chọn và giao diện")},
    {QStringLiteral("Cửa sổ Giới thiệu"), QStringLiteral("10. Cửa sổ Giới thiệu")},
};

} // namespace

class TestUserGuide : public QObject {
    Q_OBJECT

    QPdfDocument pdf_;
    QByteArray bytes_;
    QStringList pageTexts_;

    // The page a heading opens, from 0: where it is drawn near the top of
    // the page, not where it stands in the page's text, as a picture beside
    // the text may come first there. -1 if none; where it was seen otherwise.
    int pageOpenedBy(const QString& heading, QStringList* seen = nullptr) {
        for (int page = 0; page < pdf_.pageCount(); ++page) {
            // The page's own text, so that an index is a character of the page.
            const QString text = pdf_.getAllText(page).text();
            const qsizetype at = text.indexOf(heading);
            if (at < 0)
                continue;
            const QRectF box =
                pdf_.getSelectionAtIndex(page, int(at), int(heading.size())).boundingRectangle();
            if (box.isValid() && box.top() < pdf_.pagePointSize(page).height() * 0.2)
                return page;
            if (seen)
                *seen << QStringLiteral("page %1 at %2 pt").arg(page + 1).arg(box.top());
        }
        return -1;
    }

    // The characters of a page drawn within a box, to name what is astray.
    QString textWithin(int page, const QString& text, const QRectF& box) {
        QString within;
        for (int i = 0; i < text.size(); ++i)
            if (box.intersects(pdf_.getSelectionAtIndex(page, i, 1).boundingRectangle()))
                within += text.at(i);
        return within.simplified();
    }

private slots:
    void initTestCase() {
        QFile file(kGuidePdf);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(kGuidePdf));
        bytes_ = file.readAll();
        QCOMPARE(pdf_.load(kGuidePdf), QPdfDocument::Error::None);
        for (int page = 0; page < pdf_.pageCount(); ++page)
            pageTexts_ << normalized(pdf_.getAllText(page).text());
    }

    // At least one A4 page per section of the source: each main section
    // starts a page, and the cover holds the title and the contents.
    void isPdfOfSeveralPages() {
        QVERIFY(bytes_.startsWith("%PDF-"));
        const qsizetype sections = guideHtml().count(QStringLiteral("class=\"section\""));
        QVERIFY(sections >= 5);
        QVERIFY2(
            pdf_.pageCount() >= sections,
            qPrintable(
                QStringLiteral("%1 pages for %2 sections").arg(pdf_.pageCount()).arg(sections)));
        const QSizeF a4 = QPageSize(QPageSize::A4).sizePoints();
        for (int page = 0; page < pdf_.pageCount(); ++page) {
            const QSizeF size = pdf_.pagePointSize(page);
            QVERIFY2(qAbs(size.width() - a4.width()) < 1 && qAbs(size.height() - a4.height()) < 1,
                     qPrintable(QStringLiteral("page %1 is %2 x %3 pt")
                                    .arg(page + 1)
                                    .arg(size.width())
                                    .arg(size.height())));
        }
    }

    // The text a reader finds, marks and all, at the top of a page.
    void headingOpensPage_data() {
        QTest::addColumn<QString>("heading");
        QTest::newRow("title") << QStringLiteral("Hướng dẫn sử dụng Zentavo");
        for (const auto& [entry, heading] : kSections)
            QTest::newRow(qPrintable(heading)) << heading;
    }

    void headingOpensPage() {
        QFETCH(QString, heading);
        QStringList seen;
        QVERIFY2(pageOpenedBy(heading, &seen) >= 0,
                 qPrintable(QStringLiteral("\"%1\" at the top of no page; found on: %2")
                                .arg(heading, seen.isEmpty() ? QStringLiteral("none")
                                                             : seen.join(QStringLiteral(", ")))));
    }

    // The contents on the cover name every section.
    void coverListsSections() {
        QVERIFY(!pageTexts_.isEmpty());
        const QString cover = pageTexts_.first();
        QVERIFY2(cover.contains(QStringLiteral("Mục lục")), qPrintable(cover));
        for (const auto& [entry, heading] : kSections)
            QVERIFY2(cover.contains(entry), qPrintable(entry));
    }

    // Paper has no links: the contents give the page each section opens,
    // as the reader counts the pages, the cover first.
    void contentsNamePage_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("heading");
        for (const auto& [entry, heading] : kSections)
            QTest::newRow(qPrintable(entry)) << entry << heading;
    }

    void contentsNamePage() {
        QFETCH(QString, entry);
        QFETCH(QString, heading);
        QVERIFY(!pageTexts_.isEmpty());
        const QRegularExpressionMatch named =
            QRegularExpression(QRegularExpression::escape(entry) + QStringLiteral("\\s*(\\d+)"))
                .match(pageTexts_.first());
        QVERIFY2(named.hasMatch(), qPrintable(pageTexts_.first()));
        const int page = pageOpenedBy(heading);
        QVERIFY(page >= 0);
        QCOMPARE(named.captured(1).toInt(), page + 1);
    }

    // A line of text is never cut by the foot of a page, part of it at the
    // foot of one page and the rest at the top of the next: all the text of
    // a page lies within its text area, but for the page's number below it,
    // which the cover goes without.
    void linesStayOnTheirPage() {
        QVERIFY(pdf_.pageCount() > 0);
        const QRectF inside = kTextArea.adjusted(-kSlack, -kSlack, kSlack, kSlack);
        QStringList astray;
        for (int page = 0; page < pdf_.pageCount(); ++page) {
            const QString text = pdf_.getAllText(page).text();
            QRectF foot;
            if (page > 0) {
                const QString number = QString::number(page + 1);
                for (qsizetype at = text.indexOf(number); at >= 0 && foot.isNull();
                     at = text.indexOf(number, at + 1)) {
                    const QRectF box = pdf_.getSelectionAtIndex(page, int(at), int(number.size()))
                                           .boundingRectangle();
                    if (box.top() > inside.bottom())
                        foot = box.adjusted(-kSlack, -kSlack, kSlack, kSlack);
                }
                if (foot.isNull())
                    astray
                        << QStringLiteral("page %1 has not its number at its foot").arg(page + 1);
            }
            const QList<QPolygonF> bounds =
                pdf_.getSelectionAtIndex(page, 0, int(text.size())).bounds();
            QVERIFY(!bounds.isEmpty());
            for (const QPolygonF& bound : bounds) {
                const QRectF box = bound.boundingRect();
                if (!inside.contains(box) && !foot.contains(box))
                    astray << QStringLiteral("page %1, \"%2\" at %3,%4 to %5,%6 pt")
                                  .arg(page + 1)
                                  .arg(textWithin(page, text, box))
                                  .arg(box.left())
                                  .arg(box.top())
                                  .arg(box.right())
                                  .arg(box.bottom());
            }
        }
        QVERIFY2(astray.isEmpty(), qPrintable(astray.join(u'\n')));
    }

    // The file names the guide and its maker, as a reader's viewer shows them.
    void namesItself_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        const QRegularExpressionMatch title =
            QRegularExpression(QStringLiteral("<title>([^<]+)</title>")).match(guideHtml());
        QVERIFY(title.hasMatch());
        QTest::newRow("title") << int(QPdfDocument::MetaDataField::Title) << title.captured(1);
        QTest::newRow("creator") << int(QPdfDocument::MetaDataField::Creator)
                                 << QStringLiteral("Zentavo");
    }

    void namesItself() {
        QFETCH(int, field);
        QFETCH(QString, value);
        QVERIFY(!value.isEmpty());
        QCOMPARE(pdf_.metaData(QPdfDocument::MetaDataField(field)).toString(), value);
    }

    // Han text in the traditional Chinese faces (without them fontconfig
    // would take the Japanese forms), Vietnamese in Noto Serif and Sans.
    void embedsFaces_data() {
        QTest::addColumn<QString>("face");
        QTest::newRow("Vietnamese text") << QStringLiteral("NotoSerif-Regular");
        QTest::newRow("headings") << QStringLiteral("NotoSans-Bold");
        QTest::newRow("Han text") << QStringLiteral("NotoSerifCJKtc-Regular");
    }

    void embedsFaces() {
        QFETCH(QString, face);
        // Every embedded face has a descriptor naming it, whatever kind of
        // font object the printer made of it.
        static const QRegularExpression fontName(
            QStringLiteral("/FontName\\s*/(?:[A-Z]{6}\\+)?([A-Za-z0-9-]+)"));
        QSet<QString> faces;
        for (const QRegularExpressionMatch& m : fontName.globalMatch(QString::fromLatin1(bytes_)))
            faces << m.captured(1);
        QVERIFY2(faces.contains(face),
                 qPrintable(QStringList(faces.begin(), faces.end()).join(QStringLiteral(", "))));
    }

    // Every picture of the guide is in the PDF at its own size: as many
    // images of that size as the guide has pictures of it.
    void holdsPicture_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("sameSize");
        const QDir images(kGuideDir + QStringLiteral("/images"));
        const QStringList files = images.entryList({QStringLiteral("*.png")}, QDir::Files);
        QVERIFY(!files.isEmpty());
        QHash<QSize, int> sizes;
        for (const QString& name : files)
            ++sizes[QImage(images.filePath(name)).size()];
        for (const QString& name : files)
            QTest::newRow(qPrintable(name))
                << images.filePath(name) << sizes.value(QImage(images.filePath(name)).size());
    }

    void holdsPicture() {
        QFETCH(QString, file);
        QFETCH(int, sameSize);
        const QImage picture(file);
        QVERIFY(!picture.isNull());
        static const QRegularExpression imageObject(
            QStringLiteral("/Subtype\\s*/Image\\s*/Width\\s+(\\d+)\\s*/Height\\s+(\\d+)"));
        int found = 0;
        QStringList sizes;
        for (const QRegularExpressionMatch& m :
             imageObject.globalMatch(QString::fromLatin1(bytes_))) {
            if (m.captured(1).toInt() == picture.width() &&
                m.captured(2).toInt() == picture.height())
                ++found;
            sizes << m.captured(1) + u'x' + m.captured(2);
        }
        QVERIFY2(found >= sameSize,
                 qPrintable(QStringLiteral("%1 of %2 images %3x%4; the PDF's images: %5")
                                .arg(found)
                                .arg(sameSize)
                                .arg(picture.width())
                                .arg(picture.height())
                                .arg(sizes.join(QStringLiteral(", ")))));
    }

    // The printer run on a small guide of its own: it takes what lies in the
    // guide's folder, and fails, naming it, on anything else or on a
    // picture it cannot draw, leaving the PDF of the last good run as it was.
    void readsOnlyItsFolder_data() {
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("named"); // in the failure; none if it prints
        QTest::newRow("own picture") << QString() << QStringLiteral("images/good.png") << QString();
        QTest::newRow("remote picture")
            << QString() << QStringLiteral("https://example.com/good.png")
            << QStringLiteral("https://example.com/good.png");
        QTest::newRow("picture beside the folder")
            << QString() << QStringLiteral("../beside.png") << QStringLiteral("beside.png");
        QTest::newRow("missing picture")
            << QString() << QStringLiteral("images/gone.png") << QStringLiteral("gone.png");
        QTest::newRow("damaged picture")
            << QString() << QStringLiteral("images/damaged.png") << QStringLiteral("damaged.png");
        QTest::newRow("remote stylesheet")
            << QStringLiteral(
                   "<link rel=\"stylesheet\" type=\"text/css\" href=\"http://example.com/a.css\">")
            << QStringLiteral("images/good.png") << QStringLiteral("http://example.com/a.css");
    }

    void readsOnlyItsFolder() {
        QFETCH(QString, head);
        QFETCH(QString, picture);
        QFETCH(QString, named);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir dir(root.path());
        QVERIFY(dir.mkpath(QStringLiteral("guide/images")));
        QImage drawn(40, 30, QImage::Format_RGB32);
        drawn.fill(Qt::darkRed);
        QVERIFY(drawn.save(dir.filePath(QStringLiteral("guide/images/good.png"))));
        QVERIFY(drawn.save(dir.filePath(QStringLiteral("beside.png"))));
        QFile damaged(dir.filePath(QStringLiteral("guide/images/damaged.png")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + "not the rest of a picture");
        damaged.close();
        QFile html(dir.filePath(QStringLiteral("guide/index.html")));
        QVERIFY(html.open(QIODevice::WriteOnly));
        html.write(QStringLiteral("<html><head><title>Thử</title>%1</head><body>"
                                  "<p>Chữ Hán 漢 <img src=\"%2\"></p></body></html>")
                       .arg(head, picture)
                       .toUtf8());
        html.close();
        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        const QByteArray lastGood = "%PDF- of the last good run";
        QFile before(pdf);
        QVERIFY(before.open(QIODevice::WriteOnly));
        before.write(lastGood);
        before.close();

        QProcess printer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        printer.setProcessEnvironment(env);
        printer.start(QStringLiteral(ZENTAVO_GUIDEPDF),
                      {QStringLiteral("--input"), html.fileName(), QStringLiteral("--output"), pdf,
                       QStringLiteral("--program-folder"), QStringLiteral(ZENTAVO_BIN_DIR)});
        QVERIFY(printer.waitForFinished(60'000));
        const QString failure = QString::fromUtf8(printer.readAllStandardError());
        QFile after(pdf);
        QVERIFY(after.open(QIODevice::ReadOnly));
        const QByteArray written = after.readAll();
        if (named.isEmpty()) {
            QVERIFY2(printer.exitStatus() == QProcess::NormalExit && printer.exitCode() == 0,
                     qPrintable(failure));
            QVERIFY(written.startsWith("%PDF-"));
            QVERIFY(written != lastGood);
        } else {
            QVERIFY(printer.exitStatus() == QProcess::NormalExit);
            QCOMPARE_NE(printer.exitCode(), 0);
            QVERIFY2(failure.contains(named), qPrintable(failure));
            QCOMPARE(written, lastGood);
        }
    }
};

QTEST_MAIN(TestUserGuide)
#include "tst_userguide.moc"

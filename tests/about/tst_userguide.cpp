// The printed user guide as a reader gets it: a PDF of several pages, each
// main section on a page of its own, its Vietnamese text with every mark
// kept, drawn in the faces the guide names, with every picture of the guide.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <QSize>
#include <QTest>

namespace {

const QString kGuidePdf = QStringLiteral(ZENTAVO_BIN_DIR "/UserGuide.pdf");
const QString kGuideDir = QStringLiteral(ZENTAVO_GUIDE_DIR);

QString normalized(const QString& text) {
    return text.normalized(QString::NormalizationForm_C).simplified();
}

} // namespace

class TestUserGuide : public QObject {
    Q_OBJECT

    QPdfDocument pdf_;
    QByteArray bytes_;
    QStringList pageTexts_;

private slots:
    void initTestCase() {
        QFile file(kGuidePdf);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(kGuidePdf));
        bytes_ = file.readAll();
        QCOMPARE(pdf_.load(kGuidePdf), QPdfDocument::Error::None);
        for (int page = 0; page < pdf_.pageCount(); ++page)
            pageTexts_ << normalized(pdf_.getAllText(page).text());
    }

    // At least one page per section of the source: each main section
    // starts a page, and the cover holds the title and the contents.
    void isPdfOfSeveralPages() {
        QVERIFY(bytes_.startsWith("%PDF-"));
        QFile html(kGuideDir + QStringLiteral("/index.html"));
        QVERIFY(html.open(QIODevice::ReadOnly));
        const qsizetype sections =
            QString::fromUtf8(html.readAll()).count(QStringLiteral("<section"));
        QVERIFY(sections >= 5);
        QVERIFY2(
            pdf_.pageCount() >= sections,
            qPrintable(
                QStringLiteral("%1 pages for %2 sections").arg(pdf_.pageCount()).arg(sections)));
    }

    // The text a reader finds, marks and all, at the top of a page.
    void headingOpensPage_data() {
        QTest::addColumn<QString>("heading");
        QTest::newRow("title") << QStringLiteral("Hướng dẫn sử dụng Zentavo");
        QTest::newRow("purpose") << QStringLiteral("1. Zentavo dùng để làm gì");
        QTest::newRow("search") << QStringLiteral("3. Tra chữ");
        QTest::newRow("views") << QStringLiteral("4. Ba cách xem danh sách chữ");
        QTest::newRow("entry") << QStringLiteral("5. Trang nội dung của một chữ");
        QTest::newRow("viewed") << QStringLiteral("6. Các chữ đã xem");
        QTest::newRow("transliteration") << QStringLiteral("7. Phiên âm một đoạn chữ Hán");
        QTest::newRow("options") << QStringLiteral("9. Tùy chọn và giao diện");
    }

    void headingOpensPage() {
        QFETCH(QString, heading);
        QStringList seen;
        for (int page = 0; page < pdf_.pageCount(); ++page) {
            // The page's own text, so that an index is a character of the page.
            const QString text = pdf_.getAllText(page).text();
            const qsizetype at = text.indexOf(heading);
            if (at < 0)
                continue;
            // Where it is drawn, not where it stands in the text: a picture
            // beside the text may come first in the page's text.
            const QRectF box =
                pdf_.getSelectionAtIndex(page, int(at), int(heading.size())).boundingRectangle();
            const qreal top = pdf_.pagePointSize(page).height() * 0.2;
            if (box.isValid() && box.top() < top)
                return;
            seen << QStringLiteral("page %1 at %2 pt").arg(page + 1).arg(box.top());
        }
        QFAIL(qPrintable(QStringLiteral("\"%1\" at the top of no page; found on: %2")
                             .arg(heading, seen.isEmpty() ? QStringLiteral("none")
                                                          : seen.join(QStringLiteral(", ")))));
    }

    // The contents on the cover name every section.
    void coverListsSections() {
        QVERIFY(!pageTexts_.isEmpty());
        const QString cover = pageTexts_.first();
        QVERIFY2(cover.contains(QStringLiteral("Mục lục")), qPrintable(cover));
        for (const QString& entry :
             {QStringLiteral("Tra chữ"), QStringLiteral("Các chữ đã xem"),
              QStringLiteral("Tìm hiểu chữ Hán qua tác phẩm"), QStringLiteral("Cửa sổ Giới thiệu")})
            QVERIFY2(cover.contains(entry), qPrintable(entry));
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
};

QTEST_MAIN(TestUserGuide)
#include "tst_userguide.moc"

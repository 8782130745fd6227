#include "DictionaryFixture.h"
#include "HtmlViewDriver.h"
#include "ZentavoTestMain.h"
#include "data/DictionaryDM.h"
#include "data/WordStatements.h"
#include "data/fb/FbQuery.h"
#include "platform/htmlview/HtmlView.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QRawFont>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextLayout>

using namespace testing;

namespace {

// Whether font (with the faces it falls back on) lacks a glyph for some
// character of text.
bool lacksGlyphs(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns())
        if (run.glyphIndexes().contains(0))
            return true;
    return false;
}

// The characters of text that no face the program uses can draw.
QStringList missingGlyphs(const QString& text, const QFont& font) {
    QStringList missing;
    if (!lacksGlyphs(text, font))
        return missing;
    for (uint c : text.toUcs4()) {
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        if (lacksGlyphs(one, font))
            missing << one;
    }
    return missing;
}

// The faces that draw each character of text.
QStringList facesOf(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns())
        faces << run.rawFont().familyName();
    return faces;
}

QFont listHanFont() {
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSize(20);
    return font;
}

QFont hintFont() {
    QFont font(QStringLiteral("Arial Narrow"));
    font.setPixelSize(48);
    return font;
}

} // namespace

class TestHanGlyphs : public QObject {
    Q_OBJECT

    // Forms that Japanese and traditional Chinese faces draw differently.
    const QString kTellingForms = QString::fromUtf8("令直骨角");

private slots:
    void everyHeadwordHasAGlyph_data() {
        QTest::addColumn<QFont>("font");
        QTest::newRow("the list's Han column") << listHanFont();
        QTest::newRow("the hint balloon") << hintFont();
        QTest::newRow("the page font") << QFont(QStringLiteral("Segoe UI"));
        QTest::newRow("the Options' other page font") << QFont(QStringLiteral("Times New Roman"));
    }

    void everyHeadwordHasAGlyph() {
        QFETCH(QFont, font);
        QTemporaryDir registry;
        qputenv("ZENTAVO_REGISTRY_DIR", registry.path().toUtf8());
        TfrmDictionaryDM dm(builtProgramFolder());
        dm.DataModuleCreate();
        fb::FbQuery& words = dm.qryListWords();
        QString all;
        int count = 0;
        for (words.open(); words.isOpen(); words.next(), ++count)
            all += words.asString(QStringLiteral("NAME_HAN"));
        QVERIFY(count > 15000);
        const QStringList missing = missingGlyphs(all, font);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 without a glyph: %2")
                                                   .arg(missing.size())
                                                   .arg(missing.mid(0, 20).join(u' '))));
    }

    void hanTextTakesTheTraditionalChineseFace_data() { everyHeadwordHasAGlyph_data(); }

    void hanTextTakesTheTraditionalChineseFace() {
        QFETCH(QFont, font);
        const QStringList faces = facesOf(kTellingForms, font);
        QCOMPARE(faces.size(), 1);
        QVERIFY2(faces.first().startsWith(QLatin1String("Noto S")) &&
                     faces.first().endsWith(QLatin1String("CJK TC")),
                 qPrintable(faces.first()));
    }

    // A page in the page font draws Han text as the traditional Chinese face
    // does, not as the Japanese. The faces' lines differ in height, so the
    // glyphs are compared where their ink is.
    void pagesDrawTheTraditionalChineseForms() {
        platform::HtmlView view;
        view.resize(700, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const auto shot = [&view](const QByteArray& face) {
            const QByteArray page = "<!DOCTYPE html><HTML><BODY style=\"margin:10px\">"
                                    "<font face=\"" +
                                    face + "\" size=\"7\">" + QByteArray("令直骨角") +
                                    "</font></BODY></HTML>";
            if (!loadAndWait(&view, page))
                return QImage();
            QTest::qWait(300);
            const QPoint origin = view.mapToGlobal(QPoint(0, 0));
            const QImage image =
                view.screen()
                    ->grabWindow(0, origin.x(), origin.y(), view.width(), view.height())
                    .toImage();
            QRect ink;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y).lightness() < 128)
                        ink |= QRect(x, y, 1, 1);
            return image.copy(ink);
        };
        const QImage ours = shot("Segoe UI");
        const QImage chinese = shot("Noto Sans CJK TC");
        const QImage japanese = shot("Noto Sans CJK JP");
        QVERIFY(!ours.isNull() && ours.width() > 4 * 40);
        QVERIFY(chinese != japanese); // the forms do differ
        QVERIFY(ours == chinese);
    }
};

ZENTAVO_TEST_MAIN(TestHanGlyphs)
#include "tst_hanglyphs.moc"

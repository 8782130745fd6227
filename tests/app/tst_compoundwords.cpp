#include "HtmlViewDriver.h"
#include "MainWindowFixture.h"
#include "RealInput.h"
#include "ZentavoTestMain.h"
#include "app/CompoundWordList.h"
#include "app/MainWindow.h"
#include "data/WordQuery.h"
#include "platform/grid/GridView.h"
#include "render/ContentPane.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using platform::HtmlView;
using namespace testing;

// The "Từ ghép" section under the word list and the word page, in the real
// window with the real keyboard and pointer.
class TestCompoundWords : public QObject {
    Q_OBJECT

    MainWindowFixture window_;

    TfrmMain& f() { return *window_.form; }
    HtmlView* view() { return f().contentPane->ebContentWord; }
    platform::GridView* words() { return f().compoundWordList->list; }

    // Types text into the emptied search box: the real keyboard for plain
    // letters; marked letters and Han characters arrive as an input method
    // commits them, a key event carrying the text.
    bool typeIntoSearchBox(const QString& text) {
        f().edSearchWord->setFocus();
        if (!keys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}))
            return false;
        bool plain = true;
        for (QChar c : text)
            plain = plain && c.unicode() < 0x80;
        if (plain)
            return typeText(text);
        for (uint cp : text.toUcs4()) {
            const QString key = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
            QTest::sendKeyEvent(QTest::Press, f().edSearchWord, Qt::Key_unknown, key,
                                Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, f().edSearchWord, Qt::Key_unknown, key,
                                Qt::NoModifier);
        }
        return true;
    }

    // The row of the section holding han, or -1.
    int rowOf(const QString& han) {
        const QAbstractItemModel* model = words()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == han)
                return row;
        return -1;
    }

    // Whether the rectangle of the list's viewport shows anything but its
    // background: glyphs drawn.
    bool drawsSomething(const QRect& area) {
        const QImage image = words()->viewport()->grab(area).toImage();
        const QRgb background = image.pixel(0, 0);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != background)
                    return true;
        return false;
    }

    // Clicks the row of han with the real pointer and waits for the page.
    bool chooseWord(const QString& han) {
        const int row = rowOf(han);
        if (row < 0)
            return false;
        QSignalSpy loaded(view(), &HtmlView::loadFinished);
        const QRect cell = words()->visualRect(words()->model()->index(row, 1));
        return clickAt(words()->viewport(), cell.center()) && arrived(loaded, 3000);
    }

private slots:
    void init() { QVERIFY(window_.open()); }
    void cleanup() { window_.close(); }

    // Two syllables or more, with or without marks, spaces or hyphens, or
    // the Han text: the section shows the word, drawn, the exact match first.
    void wordsFoundByTheirReading_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("no marks") << QStringLiteral("thong nhat");
        QTest::newRow("marks") << QStringLiteral("thống nhất");
        QTest::newRow("hyphen") << QStringLiteral("thống-nhất");
        QTest::newRow("last syllable cut short") << QStringLiteral("thong nha");
        QTest::newRow("Han text") << QStringLiteral("統一");
    }
    void wordsFoundByTheirReading() {
        QFETCH(QString, text);
        QVERIFY(typeIntoSearchBox(text));
        QTRY_VERIFY(f().compoundWordList->isVisible());
        QCOMPARE(f().compoundWordList->caption->text(), QStringLiteral("Từ ghép"));
        QTRY_COMPARE(words()->model()->index(0, 0).data().toString(), QStringLiteral("統一"));
        const QString reading = words()->model()->index(0, 1).data().toString();
        QVERIFY2(reading.startsWith(QStringLiteral("thống nhất: ")), qPrintable(reading));
        const QRect han = words()->visualRect(words()->model()->index(0, 0));
        QVERIFY(words()->viewport()->rect().contains(han));
        QVERIFY(drawsSomething(han));
        // The character list keeps to its own rule: no one character is
        // read or written so.
        QCOMPARE(f().qryWords->rowCount(), 0);
    }

    // A single syllable, a single character, another view: no section.
    void noSectionForOneSyllableOrAnotherView() {
        QVERIFY(typeIntoSearchBox(QStringLiteral("thong nhat")));
        QTRY_VERIFY(f().compoundWordList->isVisible());
        QVERIFY(keys({QStringLiteral("BackSpace"), QStringLiteral("BackSpace"),
                      QStringLiteral("BackSpace"), QStringLiteral("BackSpace"),
                      QStringLiteral("BackSpace")}));
        QTRY_COMPARE(f().edSearchWord->text(), QStringLiteral("thong"));
        QTRY_VERIFY(!f().compoundWordList->isVisible());
        QVERIFY(typeIntoSearchBox(QStringLiteral("統")));
        QTRY_COMPARE(f().qryWords->current()->nameHan, QStringLiteral("統"));
        QVERIFY(!f().compoundWordList->isVisible());
        QVERIFY(typeIntoSearchBox(QStringLiteral("thong nhat")));
        QTRY_VERIFY(f().compoundWordList->isVisible());
        f().acSonet->trigger();
        QTRY_VERIFY(!f().compoundWordList->isVisible());
    }

    // Choosing a word shows its page; a click on one of its characters there
    // shows that character's entry, by the usual rule.
    void wordPageThenItsCharacter() {
        QVERIFY(typeIntoSearchBox(QStringLiteral("thong nhat")));
        QTRY_VERIFY(rowOf(QStringLiteral("統一")) >= 0);
        QVERIFY(chooseWord(QStringLiteral("統一")));
        const QByteArray page = view()->pageBytes();
        QVERIFY(page.contains("<font size=\"7\">統一</font> <font size=\"5\">thống nhất</font>"));
        QVERIFY(page.contains("Mối tơ"));      // 統's first sense
        QVERIFY(page.contains("Một, số một")); // 一's
        // Still the word page once the list's wait has run out.
        QTest::qWait(ContentPane::kEndScrollMs + 200);
        QCOMPARE(view()->pageBytes(), page);

        const int n = indexOfText(view(), "a.tooltip > font", QStringLiteral("統"));
        QVERIFY(n >= 0);
        QSignalSpy loaded(view(), &HtmlView::loadFinished);
        QVERIFY(clickAt(inputTarget(view()), elementCentre(view(), "a.tooltip > font", n)));
        QTRY_COMPARE(f().edSearchWord->text(), QStringLiteral("統"));
        QTRY_VERIFY_WITH_TIMEOUT(view()->pageBytes().contains("<font size=\"7\">統</font>"), 3000);
    }

    // The keyboard chooses too: Tab past the character list into the
    // section, then Enter.
    void enterChoosesTheCurrentWord() {
        QVERIFY(typeIntoSearchBox(QStringLiteral("thong nhat")));
        QTRY_VERIFY(rowOf(QStringLiteral("統一")) == 0);
        QVERIFY(keys({QStringLiteral("Tab"), QStringLiteral("Tab")}));
        QTRY_COMPARE(QApplication::focusWidget(), words());
        QSignalSpy loaded(view(), &HtmlView::loadFinished);
        QVERIFY(keys({QStringLiteral("Home"), QStringLiteral("Return")}));
        QVERIFY(arrived(loaded, 3000));
        QVERIFY(view()->pageBytes().contains("<font size=\"7\">統一</font>"));
    }
};

ZENTAVO_TEST_MAIN(TestCompoundWords)
#include "tst_compoundwords.moc"

#include "DictionaryFixture.h"
#include "HtmlViewDriver.h"
#include "RealInput.h"
#include "ZentavoTestMain.h"
#include "app/MainWindow.h"
#include "data/DictionaryDM.h"
#include "data/WordQuery.h"
#include "render/ContentPane.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using platform::HtmlView;
using namespace testing;

class TestContentPane : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> registry_;
    std::unique_ptr<TfrmDictionaryDM> dm_;
    std::unique_ptr<TfrmMain> form_;

    TfrmMain& f() { return *form_; }
    HtmlView* view() { return form_->contentPane->ebContentWord; }

    // Shows the page of a word through the search box, as a user would. The
    // pages clicked in are of 㐀, outside the list the senses cover: a short
    // page whose link to 丘 stays in view.
    void showWord(const QString& han) {
        QSignalSpy loaded(view(), &HtmlView::loadFinished);
        f().edSearchWord->setText(han);
        QVERIFY(loaded.wait(5000));
        QTest::qWait(150);
        QCOMPARE(f().qryWords->current()->nameHan, han);
    }

    // The n-th linked character whose text is ch.
    QPoint linkedCharacter(const QString& ch) {
        const int n = indexOfText(view(), "a.tooltip > font", ch);
        return n < 0 ? QPoint(-1, -1) : elementCentre(view(), "a.tooltip > font", n);
    }

    // A link whose enlarged copy, once shown, lies over another linked
    // character further down: the centres of both, in view coordinates, the
    // text of the one beneath, and the copy's box.
    struct Overlap {
        QPoint hovered, beneath;
        QString beneathText;
        QRect copy;
        QColor beneathColour;
    };
    Overlap findOverlap() {
        const QList<QRect> characters = view()->elementBoxes("a.tooltip > font");
        const QList<QRect> copies = view()->elementBoxes("a.tooltip .tooltiptext");
        for (int i = 0; i < characters.size() && i < copies.size(); ++i) {
            const QString own = view()->elementText("a.tooltip > font", i).trimmed();
            const QRect tip = copies[i].adjusted(4, 4, -4, -4);
            for (int j = i + 1; j < characters.size(); ++j) {
                const QString text = view()->elementText("a.tooltip > font", j).trimmed();
                if (text != own && characters[j].top() >= copies[i].top() &&
                    tip.contains(characters[j].center()))
                    return {characters[i].center(), characters[j].center(), text, copies[i],
                            view()->elementColor("a.tooltip > font", j)};
            }
        }
        return {};
    }

private slots:
    void init() {
        registry_ = std::make_unique<QTemporaryDir>();
        qputenv("ZENTAVO_REGISTRY_DIR", registry_->path().toUtf8());
        dm_ = std::make_unique<TfrmDictionaryDM>(builtProgramFolder());
        dm_->DataModuleCreate();
        form_ = std::make_unique<TfrmMain>(*dm_);
        QSignalSpy loaded(view(), &HtmlView::loadFinished);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QVERIFY(arrived(loaded, 10'000)); // the first word's page, after the wait
        QTest::qWait(150);
    }

    void cleanup() {
        form_.reset();
        dm_.reset();
    }

    void firstPageIsShownAndRecorded() {
        const WordRecord* word = f().qryWords->current();
        QVERIFY(word);
        QCOMPARE(view()->pageBytes(), dm_->vHTMLString);
        QVERIFY(
            dm_->vHTMLString.contains("<font size=\"7\">" + word->nameHan.toUtf8() + "</font>"));
        QCOMPARE(dm_->mdViewedWords.rowCount(), 1);
        QCOMPARE(dm_->mdViewedWords.rows().front().nameHan, word->nameHan);
        QCOMPARE(view()->elementText("font[size=\"7\"]"), word->nameHan);
    }

    void aSlowFirstShowStillShowsAPage() {
        cleanup();
        dm_ = std::make_unique<TfrmDictionaryDM>(builtProgramFolder());
        dm_->DataModuleCreate();
        form_ = std::make_unique<TfrmMain>(*dm_);
        QTest::qWait(ContentPane::kEndScrollMs + 200); // the wait runs out before the show
        QVERIFY(view()->pageBytes().isEmpty());
        QSignalSpy loaded(view(), &HtmlView::loadFinished);
        form_->show();
        QVERIFY(arrived(loaded, 10'000));
        QVERIFY(view()->pageBytes().contains("<font size=\"7\">"));
    }

    void movingQuicklyBuildsOnlyTheLastPage() {
        QSignalSpy loaded(view(), &HtmlView::loadFinished);
        QWidget* list = f().gtvWords;
        list->setFocus();
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(list, Qt::Key_Down);
            QTest::qWait(40);
        }
        QCOMPARE(f().qryWords->currentRow(), 10);
        QVERIFY(loaded.wait(3000));
        QTest::qWait(600);
        QCOMPARE(loaded.size(), 1);
        const QString han = f().qryWords->current()->nameHan;
        QVERIFY(view()->pageBytes().contains("<font size=\"7\">" + han.toUtf8() + "</font>"));
        QCOMPARE(dm_->mdViewedWords.rows().front().nameHan, han);
        QCOMPARE(dm_->mdViewedWords.rowCount(), 2);
    }

    void leftClickOnAKnownCharacterGoesToIt() {
        showWord(QString::fromUtf8("㐀"));
        const QPoint at = linkedCharacter(QString::fromUtf8("丘"));
        QVERIFY(at.x() >= 0);
        f().acSonet->trigger(); // from another view, too
        press(view(), at, Qt::LeftButton);
        QTRY_COMPARE(f().edSearchWord->text(), QString::fromUtf8("丘"));
        QCOMPARE(f().vTypeView, 1);
        QVERIFY(f().bViewAll->isChecked());
        QCOMPARE(f().qryWords->current()->nameHan, QString::fromUtf8("丘"));
        // (the press on a link also ends a refused navigation: wait for the page)
        QTRY_VERIFY_WITH_TIMEOUT(view()->pageBytes().contains("<font size=\"7\">丘</font>"), 3000);
        QCOMPARE(dm_->mdViewedWords.rows().front().nameHan, QString::fromUtf8("丘"));
    }

    void rightClickOnlyOpensTheMenu() {
        showWord(QString::fromUtf8("㐀"));
        const QPoint at = linkedCharacter(QString::fromUtf8("丘"));
        const int viewed = dm_->mdViewedWords.rowCount();
        press(view(), at, Qt::RightButton);
        QTRY_VERIFY(f().contentPane->ppContent->isVisible());
        f().contentPane->ppContent->hide();
        QTest::qWait(400);
        QCOMPARE(f().edSearchWord->text(), QString::fromUtf8("㐀"));
        QCOMPARE(dm_->mdViewedWords.rowCount(), viewed);
        QCOMPARE(f().contentPane->ppContent->actions().size(), 3);
        QCOMPARE(f().contentPane->ppContent->actions().at(0)->text(),
                 QString("Xem chữ đã chọn..."));
        QCOMPARE(f().contentPane->ppContent->actions().at(1)->text(), QString("Chọn tất cả"));
        QCOMPARE(f().contentPane->ppContent->actions().at(2)->text(), QString("Sao chép"));
    }

    void clickOnTheCurrentWordRebuildsItsPage() {
        showWord(QString::fromUtf8("㐀"));
        const int viewed = dm_->mdViewedWords.rowCount();
        QSignalSpy loaded(view(), &HtmlView::loadFinished);
        press(view(), elementCentre(view(), "font[size=\"7\"]"), Qt::RightButton);
        QVERIFY(arrived(loaded, 3000));
        QCOMPARE(dm_->mdViewedWords.rowCount(), viewed);
        QCOMPARE(f().edSearchWord->text(), QString::fromUtf8("㐀"));
        f().contentPane->ppContent->hide();
    }

    void selectAllThenCopy() {
        QTest::qWait(50);
        QVERIFY(!f().contentPane->acCopy->isEnabled()); // nothing selected yet
        QVERIFY(f().contentPane->acGotoWord->isEnabled());
        f().contentPane->acSelectAll->trigger();
        QTRY_VERIFY(f().contentPane->acCopy->isEnabled());
        QVERIFY(!f().contentPane->acGotoWord->isEnabled()); // the selection holds blanks
        QApplication::clipboard()->clear();
        f().contentPane->acCopy->trigger();
        QTRY_VERIFY(QApplication::clipboard()->text().contains(QString::fromUtf8("Bộ thủ:")));
        QVERIFY(QApplication::clipboard()->text().contains(QString::fromUtf8("Mã Unicode: U+")));
    }

    void theEnlargedCopyNeverTakesTheClick() {
        // Two senses, one character each: the enlarged copy of the first
        // covers the second.
        dm_->SaveHTMLFormatted("1. 山\r\n2. 水", 46, 3, "山", "sơn", "山", "sơn");
        QVERIFY(loadAndWait(view(), dm_->vHTMLString));
        const Overlap overlap = findOverlap();
        QCOMPARE(overlap.beneathText, QString::fromUtf8("水"));
        QWidget* surface = inputTarget(view());
        // The pointer rests on a character: its enlarged copy shows, in its
        // grey, where nothing grey was drawn before.
        const auto copyIsDrawn = [&] {
            const QPoint corner = view()->viewport()->mapToGlobal(overlap.copy.topLeft());
            const QImage shot = view()
                                    ->screen()
                                    ->grabWindow(0, corner.x(), corner.y(), overlap.copy.width(),
                                                 overlap.copy.height())
                                    .toImage();
            return shot.pixelColor(overlap.copy.width() / 2, 2) == QColor(0x69, 0x69, 0x69);
        };
        // The character beneath, in its own colour, until the copy covers it.
        const auto beneathIsDrawn = [&] {
            const QPoint corner = view()->viewport()->mapToGlobal(overlap.beneath - QPoint(6, 6));
            const QImage shot =
                view()->screen()->grabWindow(0, corner.x(), corner.y(), 12, 12).toImage();
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    if (std::abs(c.red() - overlap.beneathColour.red()) +
                            std::abs(c.green() - overlap.beneathColour.green()) +
                            std::abs(c.blue() - overlap.beneathColour.blue()) <
                        30)
                        return true;
                }
            return false;
        };
        QVERIFY(!copyIsDrawn());
        QVERIFY(beneathIsDrawn());
        QVERIFY(pointAt(surface, overlap.hovered));
        QTRY_VERIFY(view()->elementVisible("a.tooltip:hover .tooltiptext"));
        QTRY_VERIFY(copyIsDrawn());
        QVERIFY(!beneathIsDrawn());
        // Then it moves down onto the character under the copy and clicks.
        QVERIFY(clickAt(surface, overlap.beneath));
        QTRY_COMPARE(f().edSearchWord->text(), overlap.beneathText);
    }

    void copiedTextHoldsNoByteOrderMark() {
        showWord(QString::fromUtf8("國"));
        QVERIFY(dm_->vHTMLString.contains("\xEF\xBB\xBF")); // the page keeps its bytes
        QWidget* surface = inputTarget(view());
        QMenu* menu = f().contentPane->ppContent;
        const auto choose = [&](QAction* action) {
            QVERIFY(clickAt(surface, QPoint(surface->width() - 30, surface->height() - 30),
                            Qt::RightButton));
            QTRY_VERIFY(menu->isVisible());
            QTest::qWait(QApplication::doubleClickInterval());
            QTRY_VERIFY(action->isEnabled());
            QVERIFY(clickAt(menu, menu->actionGeometry(action).center()));
            QTRY_VERIFY(!menu->isVisible());
        };
        choose(f().contentPane->acSelectAll);
        QTRY_VERIFY(view()->selectedText().contains(QString::fromUtf8("Bộ thủ:")));
        QApplication::clipboard()->clear();
        choose(f().contentPane->acCopy);
        QTRY_VERIFY(QApplication::clipboard()->text().contains(QString::fromUtf8("Bộ thủ:")));
        QTest::qWait(300);
        const QString copied = QApplication::clipboard()->text();
        QVERIFY(copied.contains(QString::fromUtf8("國")));
        QVERIFY(!copied.contains(QChar(0xFEFF)));
        QVERIFY(!QApplication::clipboard()->mimeData()->html().contains(QChar(0xFEFF)));
    }

    // A word taken with a double click, then "Xem chữ đã chọn..." from the
    // page's menu: the list looks that word up.
    void goToTheWordSelectedInThePage() {
        showWord(QString::fromUtf8("㐀"));
        QWidget* surface = inputTarget(view());
        const QRect reading = view()->elementBoxes("font[size=\"5\"]").value(1);
        QCOMPARE(view()->elementText("font[size=\"5\"]", 1), QString::fromUtf8("khâu, khưu"));
        const QPoint onKhau(reading.left() + 8, reading.center().y());
        QVERIFY(doubleClickAt(surface, onKhau));
        QTRY_COMPARE(view()->selectedText(), QString::fromUtf8("khâu"));
        QMenu* menu = f().contentPane->ppContent;
        QVERIFY(clickAt(surface, onKhau, Qt::RightButton));
        QTRY_VERIFY(menu->isVisible());
        QTest::qWait(QApplication::doubleClickInterval());
        QTRY_VERIFY(f().contentPane->acGotoWord->isEnabled());
        QVERIFY(clickAt(menu, menu->actionGeometry(f().contentPane->acGotoWord).center()));
        QTRY_COMPARE(f().edSearchWord->text(), QString::fromUtf8("khâu"));
        QCOMPARE(f().vTypeView, 1);
        QTRY_VERIFY(f().qryWords->rowCount() > 0);
        QVERIFY(f().qryWords->current()->nameVie.contains(QString::fromUtf8("khâu")));
    }

    void goToAnEmptySelectionListsEverything() {
        f().edSearchWord->setText(QString::fromUtf8("國"));
        f().contentPane->acGotoWord->trigger();
        QCOMPARE(f().edSearchWord->text(), QString());
        QCOMPARE(f().vTypeView, 1);
        QVERIFY(f().qryWords->rowCount() > 10000);
    }
};

ZENTAVO_TEST_MAIN(TestContentPane)
#include "tst_contentpane.moc"

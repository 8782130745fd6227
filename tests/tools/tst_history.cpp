#include "HtmlViewDriver.h"
#include "MainWindowFixture.h"
#include "RealInput.h"
#include "ZentavoTestMain.h"
#include "data/ViewedWords.h"
#include "platform/grid/GridView.h"
#include "tools/HistoryWindow.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

using namespace testing;

class TestHistory : public QObject {
    Q_OBJECT

    MainWindowFixture app_;
    QPointer<TfrmHistory> history_;

    ViewedWords& viewed() { return app_.dm->mdViewedWords; }
    QStringList rows() {
        QStringList out;
        for (const ViewedWords::Row& r : viewed().rows())
            out << r.nameHan;
        return out;
    }
    // The Han form in the large header of the page the history shows.
    QString pageWord() {
        return history_->ebContentViewed->elementText(QStringLiteral("font[size=\"7\"]"));
    }

    // Opens the history window through its command and waits for its page.
    bool openHistory() {
        app_.form->acHistoryViewedExecute();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* h = qobject_cast<TfrmHistory*>(w))
                history_ = h;
        if (!history_ || !QTest::qWaitForWindowExposed(history_))
            return false;
        QSignalSpy loaded(history_->ebContentViewed, &platform::HtmlView::loadFinished);
        return !history_->ebContentViewed->pageBytes().isEmpty() || loaded.wait(5000);
    }

    QPoint linked(const QString& ch) {
        const int n = indexOfText(history_->ebContentViewed, "a.tooltip > font", ch);
        return n < 0 ? QPoint(-1, -1)
                     : elementCentre(history_->ebContentViewed, "a.tooltip > font", n);
    }

    // What the confirmation box showed, and the answer given with a real click
    // on one of its buttons. The box runs its own event loop while it is up,
    // so the answer is given from a timer inside that loop.
    struct Box {
        QString title, text, buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    } box_;
    void answerBoxWith(const QString& button) {
        box_ = {};
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, poll, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll->deleteLater();
            box_ = {box->windowTitle(), box->text(), {}, box->icon()};
            for (QAbstractButton* b : box->buttons()) {
                box_.buttons += b->text().remove(u'&') + u' ';
                if (b->text().remove(u'&') == button)
                    clickAt(b, b->rect().center());
            }
        });
        poll->start(100);
    }

private slots:
    void init() {
        QVERIFY(app_.open());
        QVERIFY(app_.look(QString::fromUtf8("㐀")));
        QVERIFY(app_.look(QString::fromUtf8("水")));
        QCOMPARE(rows(), (QStringList{"水", "㐀", app_.dm->mdViewedWords.rows().back().nameHan}));
        QVERIFY(openHistory());
    }
    void cleanup() {
        delete history_;
        app_.close();
    }

    void showsTheCurrentRowAndFollowsTheMainWindow() {
        // The main window left the word viewed before current.
        QCOMPARE(viewed().currentRow(), 1);
        QTRY_COMPARE(pageWord(), QString::fromUtf8("㐀"));
        QCOMPARE(history_->gtvViewedWords->currentIndex().row(), 1);
        QCOMPARE(history_->windowTitle(), QString("Các chữ đã xem..."));
        // A word viewed in the main window appears at the top at once.
        QVERIFY(app_.look(QString::fromUtf8("火")));
        QCOMPARE(history_->gtvViewedWords->model()->index(0, 0).data().toString(),
                 QString::fromUtf8("火"));
        QVERIFY(history_->gtvViewedWords->visualRect(history_->gtvViewedWords->model()->index(0, 0))
                    .top() >= 0);
        // Picking a row with the pointer moves the table's current row and shows it.
        const QModelIndex third = history_->gtvViewedWords->model()->index(2, 0);
        QVERIFY(clickAt(history_->gtvViewedWords->viewport(),
                        history_->gtvViewedWords->visualRect(third).center()));
        QTRY_COMPARE(viewed().currentRow(), 2);
        QTRY_COMPARE(pageWord(), QString::fromUtf8("㐀"));
    }

    // Rows picked with the pointer, then moved through with the arrow keys:
    // the page shows the current row after every move.
    void thePageFollowsTheKeyboard() {
        auto* list = history_->gtvViewedWords;
        const QStringList words = rows(); // 水, 㐀, and the first word of the start
        QVERIFY(clickAt(list->viewport(), list->visualRect(list->model()->index(0, 0)).center()));
        QTRY_COMPARE(pageWord(), words[0]);
        for (const auto& [key, row] : {std::pair{"Down", 1}, {"Down", 2}, {"Up", 1}, {"Up", 0}}) {
            QVERIFY(keys({QString::fromLatin1(key)}));
            QTRY_COMPARE(list->currentIndex().row(), row);
            QTRY_COMPARE(pageWord(), words[row]);
            QCOMPARE(viewed().currentRow(), row);
        }
    }

    void clicksInThePage_data() {
        // In the page of 㐀: a short page (no senses of ours) whose link to 丘
        // stays in view.
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("rowsAfter");
        QTest::newRow("a headword, left: added and shown")
            << "丘" << int(Qt::LeftButton) << QStringList{"丘", "水", "㐀"};
        QTest::newRow("a headword, right: added")
            << "丘" << int(Qt::RightButton) << QStringList{"丘", "水", "㐀"};
    }

    void clicksInThePage() {
        QFETCH(QString, character);
        QFETCH(int, button);
        QFETCH(QStringList, rowsAfter);
        QTRY_COMPARE(pageWord(), QString::fromUtf8("㐀"));
        const QPoint at = linked(character);
        QVERIFY(at.x() >= 0);
        // The view's input surface can be made anew with a page: ask each time.
        QVERIFY(clickAt(inputTarget(history_->ebContentViewed), at, Qt::MouseButton(button)));
        QTRY_COMPARE(rows().mid(0, 3), rowsAfter);
        QCOMPARE(viewed().currentRow(), 0);
        if (button == Qt::LeftButton)
            QTRY_COMPARE(pageWord(), character);
        // The same character again adds nothing.
        const int count = viewed().rowCount();
        QVERIFY(clickAt(inputTarget(history_->ebContentViewed), linked(character), Qt::LeftButton));
        QTest::qWait(300);
        QCOMPARE(viewed().rowCount(), count);
    }

    void clicksBesideAHeadwordChangeNothing() {
        QTRY_COMPARE(pageWord(), QString::fromUtf8("㐀"));
        const QStringList before = rows();
        // Vietnamese text, then empty space at the bottom of the page.
        QVERIFY(clickAt(inputTarget(history_->ebContentViewed),
                        elementCentre(history_->ebContentViewed, "font[size=\"5\"]", 1)));
        QWidget* surface = inputTarget(history_->ebContentViewed);
        QVERIFY(clickAt(surface, QPoint(surface->width() / 2, surface->height() - 10)));
        QTest::qWait(300);
        QCOMPARE(rows(), before);
        QCOMPARE(pageWord(), QString::fromUtf8("㐀"));
    }

    void clearingAsksFirst() {
        auto* list = history_->gtvViewedWords;
        const auto clearAnswering = [&](const QString& answer) {
            QVERIFY(clickAt(list->viewport(), QPoint(20, 20), Qt::RightButton));
            QTRY_VERIFY(history_->ppViewed->isVisible());
            QTest::qWait(QApplication::doubleClickInterval());
            answerBoxWith(answer);
            QVERIFY(clickAt(history_->ppViewed,
                            history_->ppViewed->actionGeometry(history_->acClearViewed).center()));
            QTRY_VERIFY(!box_.title.isEmpty());
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QCOMPARE(box_.title, QString("Thông báo"));
            QCOMPARE(box_.text, QString("Xóa toàn bộ lịch sử đã xem?"));
            QCOMPARE(box_.icon, QMessageBox::Question);
            QCOMPARE(box_.buttons, QString("Có Không "));
        };
        clearAnswering("Không");
        QCOMPARE(rows().size(), 3);
        clearAnswering("Có");
        QTRY_COMPARE(viewed().rowCount(), 0);
        QCOMPARE(list->emptyText(), QString("Không có chữ nào !"));
        QTRY_COMPARE(history_->ebContentViewed->pageText(), QString());
        // The main window hides its command at the next idle moment.
        QTRY_VERIFY(!app_.form->bHistory->isVisible());
        // Closed and opened again, the window shows the rows the table holds.
        QVERIFY(app_.look(QString::fromUtf8("木")));
        QVERIFY(app_.look(QString::fromUtf8("金")));
        history_->close();
        QTRY_VERIFY(history_.isNull());
        QVERIFY(openHistory());
        QCOMPARE(history_->gtvViewedWords->model()->rowCount(), 2);
    }
};

ZENTAVO_TEST_MAIN(TestHistory)
#include "tst_history.moc"

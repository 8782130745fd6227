// The main window's command set: its commands with their captions and
// images, the tool bar with the "Hệ thống" menu, and the commands that open
// the study windows.
#include "about/AboutWindow.h"
#include "app/MainWindow.h"
#include "app/OptionsDialog.h"
#include "app/StudyWindows.h"
#include "data/DictionaryDM.h"
#include "platform/IdleUpdates.h"
#include "platform/grid/GridView.h"
#include "tools/HistoryWindow.h"
#include "tools/SampleWorksWindow.h"
#include "tools/TransliterationWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QSizePolicy>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int kToolBarHeight = 28;

} // namespace

QList<QIcon> TfrmMain::commandImages() {
    // The images live in the core library's resources, which a static
    // library does not register by itself.
    Q_INIT_RESOURCE(icons);
    QList<QIcon> images;
    for (const char* name : {"expand", "collapse", "view-all", "radical", "strokes",
                             "transliteration", "viewed-words"})
        images << QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
    return images;
}

void TfrmMain::createActions() {
    ilDict = commandImages();
    const auto action = [this](const QString& text, int image) {
        auto* a = new QAction(text, this);
        if (image >= 0)
            a->setIcon(ilDict.at(image));
        aclDict << a;
        addAction(a);
        return a;
    };
    acViewAll = action(QStringLiteral("  &Tất cả  "), 2);
    acBothu = action(QStringLiteral("  &Bộ thủ  "), 3);
    acSonet = action(QStringLiteral("  &Số nét  "), 4);
    // The bar shows a caption as it stands, blanks and access key included.
    for (QAction* a : {acViewAll, acBothu, acSonet})
        a->setIconText(a->text());
    acPhienAmHanViet = action(QStringLiteral("Phiên âm Hán - Việt"), 5);
    acPhienAmHanViet->setIconText(QStringLiteral("  &Phiên âm Hán - Việt  "));
    acHistoryViewed = action(QStringLiteral("Chữ đã xem"), 6);
    acHistoryViewed->setIconText(QStringLiteral("  &Chữ đã xem  "));
    acHistoryViewed->setVisible(false); // until two words have been viewed
    acSamples = action(QStringLiteral("Tìm hiểu chữ Hán"), -1);
    acSamples->setIconText(QStringLiteral("Tìm &hiểu chữ Hán"));
    acOptions = action(QStringLiteral("Tùy chọn"), -1);
    acUserGuide = action(QStringLiteral("Hướng dẫn sử dụng"), -1);
    acAbout = action(QStringLiteral("Giới thiệu"), -1);
    acExpand = action(QStringLiteral("Mở rộng"), 0);
    acCollapse = action(QStringLiteral("Thu gọn"), 1);
    acClearSearchWord = action(QString(), -1); // the eraser of the search box shows its own glyph
    acClearSearchWord->setIcon(QIcon(QStringLiteral(":/icons/eraser.svg")));
    acClearSearchWord->setToolTip(QStringLiteral("Xóa chữ tìm"));
    acClearSearchWord->setVisible(false); // the box starts empty

    for (QAction* a : {acViewAll, acBothu, acSonet})
        a->setCheckable(true);
    // No shortcuts on the commands: the bar's buttons answer the access keys
    // of their captions (Alt and the letter after "&"), and only while they
    // are shown.

    connect(acViewAll, &QAction::triggered, this, [this] { switchView(1); });
    connect(acBothu, &QAction::triggered, this, [this] { switchView(2); });
    connect(acSonet, &QAction::triggered, this, [this] { switchView(3); });
    connect(acExpand, &QAction::triggered, this, [this] { gtvWords->expandAll(); });
    connect(acCollapse, &QAction::triggered, this, [this] { gtvWords->collapseAll(); });
    connect(acClearSearchWord, &QAction::triggered, this, [this] { edSearchWord->clear(); });
    connect(acHistoryViewed, &QAction::triggered, this, [this] { acHistoryViewedExecute(); });
    connect(acPhienAmHanViet, &QAction::triggered, this, [this] { acPhienAmHanVietExecute(); });
    connect(acSamples, &QAction::triggered, this, [this] { acSamplesExecute(); });
    connect(acOptions, &QAction::triggered, this, [this] { acOptionsExecute(); });
    connect(acUserGuide, &QAction::triggered, this, [this] { acUserGuideExecute(); });
    connect(acAbout, &QAction::triggered, this, [this] { acAboutExecute(); });
    idle_->add([this] { acHistoryViewedUpdate(); });
}

void TfrmMain::createKeyboardCommands() {
    // Back to the search box from anywhere, its text selected for a new one.
    const auto toSearchBox = [this] {
        if (vTypeView != 1)
            acViewAll->trigger();
        edSearchWord->setFocus(Qt::ShortcutFocusReason);
        edSearchWord->selectAll();
    };
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::Key_F3)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, toSearchBox);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this), &QShortcut::activated, this,
            &QWidget::close);
    edSearchWord->installEventFilter(this);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edSearchWord && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Escape:
            edSearchWord->clear();
            return true;
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Nothing found: the readings offered instead, first link first.
            if (qryWords->rowCount() > 0 || !gtvWords->focusNote())
                gtvWords->setFocus(Qt::OtherFocusReason);
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::createToolBar() {
    bmDictBar1 = new QToolBar(QStringLiteral("Zentavo"), this);
    bmDictBar1->setObjectName(QStringLiteral("bmDictBar1"));
    bmDictBar1->setMovable(false);
    bmDictBar1->setFloatable(false);
    bmDictBar1->setContextMenuPolicy(Qt::PreventContextMenu); // cannot be closed
    bmDictBar1->setFixedHeight(kToolBarHeight);
    bmDictBar1->setToolButtonStyle(Qt::ToolButtonTextOnly); // captions only
    const auto button = [this](QAction* a) {
        bmDictBar1->addAction(a);
        return qobject_cast<QToolButton*>(bmDictBar1->widgetForAction(a));
    };
    bViewAll = button(acViewAll);
    bBoThuView = button(acBothu);
    bSoNetView = button(acSonet);
    bmDictBar1->addSeparator();
    bPhienAm = button(acPhienAmHanViet);
    bmDictBar1->addSeparator();
    bHistory = button(acHistoryViewed);
    // Hidden with its button, or two separators would stand side by side.
    QAction* historySeparator = bmDictBar1->addSeparator();
    historySeparator->setVisible(acHistoryViewed->isVisible());
    connect(acHistoryViewed, &QAction::visibleChanged, historySeparator, [this, historySeparator] {
        historySeparator->setVisible(acHistoryViewed->isVisible());
    });
    bSamples = button(acSamples);
    bmDictBar1->addSeparator();

    // "Hệ thống" sits at the right end of the bar.
    auto* spacer = new QWidget(bmDictBar1);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bmDictBar1->addWidget(spacer);
    pmSystem = new QMenu(this);
    pmInterface = pmSystem->addMenu(QStringLiteral("Giao diện"));
    createSkinPicker();
    pmSystem->addAction(acOptions);
    pmSystem->addSeparator();
    pmSystem->addAction(acUserGuide);
    pmSystem->addSeparator();
    pmSystem->addAction(acAbout);
    bsiSystem = new QToolButton(bmDictBar1);
    bsiSystem->setObjectName(QStringLiteral("bsiSystem"));
    bsiSystem->setText(QStringLiteral("Hệ thống"));
    bsiSystem->setMenu(pmSystem);
    bsiSystem->setPopupMode(QToolButton::InstantPopup);
    bsiSystem->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bmDictBar1->addWidget(bsiSystem);
    // The menu holds the pointer while open, so the button never hears that
    // it left: without this it keeps its hover look until touched again.
    connect(pmSystem, &QMenu::aboutToHide, bsiSystem, [this] {
        QTimer::singleShot(0, bsiSystem, [this] {
            if (bsiSystem->rect().contains(bsiSystem->mapFromGlobal(QCursor::pos())))
                return;
            bsiSystem->setAttribute(Qt::WA_UnderMouse, false);
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(bsiSystem, &leave);
            bsiSystem->update();
        });
    });
    addToolBar(Qt::TopToolBarArea, bmDictBar1);
}

void TfrmMain::acHistoryViewedExecute() {
    openStudyWindow(QStringLiteral("frmHistory"), [this] {
        auto* history = new TfrmHistory(dm, this);
        connect(history, &TfrmHistory::workLineRequested, this,
                [this](int work, int line, const QString& ch) { showWorkLine(work, line, ch); });
        connect(history, &TfrmHistory::allWorkLinesRequested, this,
                [this](const QString& ch) { showAllWorkLines(ch); });
        return history;
    });
}

void TfrmMain::acUserGuideExecute() {
    openUserGuide(this);
}

void TfrmMain::acAboutExecute() {
    // Made afresh each time, so the page is loaded afresh; its result is not looked at.
    TfrmGioithieu about(this);
    about.exec();
}

void TfrmMain::acPhienAmHanVietExecute() {
    openStudyWindow(QStringLiteral("frmPhienAmHanViet"),
                    [this] { return new TfrmPhienAmHanViet(dm, this); });
}

void TfrmMain::acSamplesExecute() {
    openStudyWindow(QStringLiteral("frmSampleHanViet"),
                    [this] { return new TfrmSampleHanViet(dm, this); });
}

void TfrmMain::acOptionsExecute() {
    // A fresh dialog each time, gone when it closes; after OK the page is
    // built again with the new look.
    TfrmOptions options(dm, this);
    if (options.exec() == TfrmOptions::mrOk)
        ShowContentWord();
}

void TfrmMain::acHistoryViewedUpdate() {
    acHistoryViewed->setVisible(dm.mdViewedWords.rowCount() > 1);
}

#include "about/GuideViewer.h"

#include "platform/OwnedWindow.h"
#include "platform/ProgramFolder.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfSelection>
#include <QPdfView>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

const QString kObjectName = QStringLiteral("frmGuideViewer");
constexpr int kWidth = 760;
constexpr int kHeightShare = 85; // per cent of the screen's height

} // namespace

TfrmGuideViewer* TfrmGuideViewer::showFor(QWidget* owner) {
    auto* viewer = owner
                       ? owner->findChild<TfrmGuideViewer*>(kObjectName, Qt::FindDirectChildrenOnly)
                       : nullptr;
    if (!viewer)
        viewer = new TfrmGuideViewer(owner);
    viewer->show();
    if (viewer->isMinimized())
        viewer->showNormal();
    platform::setWindowOwner(viewer, owner);
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

TfrmGuideViewer::TfrmGuideViewer(QWidget* owner)
    : QWidget(owner, Qt::Window) {
    setObjectName(kObjectName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Hướng dẫn sử dụng"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    document_ = new QPdfDocument(this);
    pdfView = new QPdfView(this);
    pdfView->setObjectName(QStringLiteral("pdfView"));
    pdfView->setPageMode(QPdfView::PageMode::MultiPage);
    pdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    pdfView->setDocument(document_);
    layout->addWidget(pdfView, 1);
    lbMissing = new QLabel(this);
    lbMissing->setObjectName(QStringLiteral("lbMissing"));
    lbMissing->setAlignment(Qt::AlignCenter);
    lbMissing->setWordWrap(true);
    lbMissing->setMargin(24);
    layout->addWidget(lbMissing, 1);

    const QString path = programFolder() + QStringLiteral("UserGuide.pdf");
    document_->load(path);
    const bool loaded = isLoaded();
    pdfView->setVisible(loaded);
    lbMissing->setVisible(!loaded);
    if (!loaded)
        lbMissing->setText(QStringLiteral("Không mở được tệp hướng dẫn \"%1\".\n\nHãy cài lại "
                                          "chương trình để có lại tệp này.")
                               .arg(path));

    // Esc closes it, as a reader's window does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);

    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, kWidth, 600);
    resize(std::min(kWidth, area.width()), area.height() * kHeightShare / 100);
    move(area.center() - rect().center());
}

TfrmGuideViewer::~TfrmGuideViewer() = default;

bool TfrmGuideViewer::isLoaded() const {
    return document_->status() == QPdfDocument::Status::Ready && document_->pageCount() > 0;
}

bool TfrmGuideViewer::showSection(const QString& heading) {
    // The heading on a line of its own; the contents list it with its page.
    const QRegularExpression alone(QRegularExpression::escape(heading) +
                                   QStringLiteral("[ \\t]*(\\r?\\n|$)"));
    for (int page = 0; isLoaded() && page < document_->pageCount(); ++page) {
        const QString text = document_->getAllText(page).text();
        const qsizetype at = text.indexOf(alone);
        if (at < 0)
            continue;
        const QPdfSelection found =
            document_->getSelectionAtIndex(page, int(at), int(heading.size()));
        pdfView->pageNavigator()->jump(page, found.boundingRectangle().topLeft());
        return true;
    }
    return false;
}

#include "GuidePrinter.h"

#include "LocalOnlyInterceptor.h"

#include <QSaveFile>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

// The addresses of pictures the page could not draw (missing, damaged).
const QString kBrokenPicturesScript =
    QStringLiteral("Array.from(document.images)"
                   ".filter(function (i) { return !i.complete || i.naturalWidth === 0; })"
                   ".map(function (i) { return i.src; })");

} // namespace

GuidePrinter::GuidePrinter(QObject* parent)
    : QObject(parent)
    // Off the record: the build leaves no cache or profile in the user's home.
    , profile_(new QWebEngineProfile(this))
    , interceptor_(new LocalOnlyInterceptor(this))
    , page_(new QWebEnginePage(profile_, this)) {
    profile_->setUrlRequestInterceptor(interceptor_);
    QWebEngineSettings* settings = page_->settings();
    // Remote requests are let through to the interceptor, which blocks and
    // names them; the engine's own refusal would drop them without a word.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);
    connect(page_, &QWebEnginePage::loadFinished, this, &GuidePrinter::onLoaded);
}

GuidePrinter::~GuidePrinter() {
    // The page must go before the profile it was made with.
    delete page_;
}

void GuidePrinter::print(const QString& htmlFile, const QString& pdfFile,
                         const QPageLayout& layout) {
    htmlFile_ = htmlFile;
    pdfFile_ = pdfFile;
    layout_ = layout;
    page_->load(QUrl::fromLocalFile(htmlFile));
}

void GuidePrinter::onLoaded(bool ok) {
    if (!ok) {
        emit finished(QStringLiteral("cannot load %1").arg(htmlFile_));
        return;
    }
    if (!interceptor_->blocked().isEmpty()) {
        QStringList addresses;
        for (const QUrl& url : interceptor_->blocked())
            addresses << url.toString();
        emit finished(QStringLiteral("the guide asks for addresses that are not local files: %1")
                          .arg(addresses.join(QStringLiteral(", "))));
        return;
    }
    checkPictures();
}

void GuidePrinter::checkPictures() {
    page_->runJavaScript(kBrokenPicturesScript, [this](const QVariant& result) {
        const QStringList broken = result.toStringList();
        if (!result.isValid()) {
            emit finished(QStringLiteral("cannot check the pictures of %1").arg(htmlFile_));
            return;
        }
        if (!broken.isEmpty()) {
            emit finished(QStringLiteral("pictures that cannot be drawn: %1")
                              .arg(broken.join(QStringLiteral(", "))));
            return;
        }
        page_->printToPdf([this](const QByteArray& pdf) { writePdf(pdf); }, layout_);
    });
}

void GuidePrinter::writePdf(const QByteArray& pdf) {
    if (!pdf.startsWith("%PDF-")) {
        emit finished(QStringLiteral("printing gave no PDF (%1 bytes)").arg(pdf.size()));
        return;
    }
    // Written whole or not at all: a cut file must not pass for the guide.
    QSaveFile file(pdfFile_);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
        emit finished(QStringLiteral("cannot write %1: %2").arg(pdfFile_, file.errorString()));
        return;
    }
    emit finished(QString());
}

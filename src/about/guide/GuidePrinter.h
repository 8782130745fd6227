#pragma once

#include <QObject>
#include <QPageLayout>
#include <QString>

class QWebEnginePage;
class QWebEngineProfile;
class LocalOnlyInterceptor;

// Loads the guide's HTML in a page without a window and prints it to a PDF
// file. finished() carries an empty text on success, else the reason.
class GuidePrinter : public QObject {
    Q_OBJECT
public:
    explicit GuidePrinter(QObject* parent = nullptr);
    ~GuidePrinter() override;

    void print(const QString& htmlFile, const QString& pdfFile, const QPageLayout& layout);

signals:
    void finished(const QString& failure);

private:
    void onLoaded(bool ok);
    void checkPictures();
    void writePdf(const QByteArray& pdf);

    QWebEngineProfile* profile_;
    LocalOnlyInterceptor* interceptor_;
    QWebEnginePage* page_;
    QString htmlFile_;
    QString pdfFile_;
    QPageLayout layout_;
};

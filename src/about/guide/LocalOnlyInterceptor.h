#pragma once

#include <QList>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

// Lets the guide's page reach its own files only: any other address is
// blocked and kept, so that the build can name it and fail.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    const QList<QUrl>& blocked() const { return blocked_; }

private:
    QList<QUrl> blocked_;
};

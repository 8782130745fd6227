#pragma once

#include <QDir>
#include <QStringList>
#include <QTextDocument>

// The guide's HTML as a text document that reads its pictures and its
// stylesheet from the guide's own folder and nowhere else. Whatever it was
// refused, or could not read, is kept so that the build can name it and fail.
class GuideDocument : public QTextDocument {
public:
    explicit GuideDocument(const QString& folder);

    const QStringList& failures() const { return failures_; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void fail(const QString& failure);
    QString fileOf(const QUrl& url);

    QDir folder_;
    QStringList failures_;
};

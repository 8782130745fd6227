#include "GuideDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QUrl>

GuideDocument::GuideDocument(const QString& folder)
    : folder_(QFileInfo(folder).canonicalFilePath()) {
    setBaseUrl(QUrl::fromLocalFile(folder_.path() + u'/'));
}

void GuideDocument::fail(const QString& failure) {
    // Layout asks again for what it did not get: each failure is told once.
    if (!failures_.contains(failure))
        failures_ << failure;
}

QString GuideDocument::fileOf(const QUrl& url) {
    if (!url.isLocalFile() || !url.host().isEmpty()) {
        fail(QStringLiteral("refused %1: not a local file").arg(url.toString()));
        return {};
    }
    const QFileInfo file(url.toLocalFile());
    if (!file.isFile()) {
        fail(QStringLiteral("no file %1").arg(file.filePath()));
        return {};
    }
    // Canonical, so that neither "../" nor a link leads out of the folder.
    const QString path = file.canonicalFilePath();
    if (!path.startsWith(folder_.path() + u'/')) {
        fail(QStringLiteral("refused %1: outside the guide's folder").arg(file.filePath()));
        return {};
    }
    return path;
}

QVariant GuideDocument::loadResource(int type, const QUrl& name) {
    const QUrl url = baseUrl().resolved(name);
    QVariant resource;
    if (type == ImageResource) {
        const QString path = fileOf(url);
        if (path.isEmpty())
            return {};
        QImageReader reader(path);
        const QImage picture = reader.read();
        if (picture.isNull()) {
            fail(QStringLiteral("cannot read the picture %1: %2")
                     .arg(folder_.relativeFilePath(path), reader.errorString()));
            return {};
        }
        resource = picture;
    } else if (type == StyleSheetResource) {
        const QString path = fileOf(url);
        if (path.isEmpty())
            return {};
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("cannot read the stylesheet %1: %2")
                     .arg(folder_.relativeFilePath(path), file.errorString()));
            return {};
        }
        resource = QString::fromUtf8(file.readAll());
    } else {
        fail(QStringLiteral("the guide asks for a kind of resource it cannot have: %1")
                 .arg(url.toString()));
        return {};
    }
    // Kept, so that layout and painting do not read the file again.
    addResource(type, url, resource);
    return resource;
}

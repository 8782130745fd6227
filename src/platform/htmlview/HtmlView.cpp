#include "platform/htmlview/HtmlView.h"

#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QMutex>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace platform {

namespace {

const QByteArray kScheme = "zentavo";
constexpr QChar kByteOrderMark(0xFEFF);
// How long a copy may take to reach the clipboard.
constexpr int kCopyWaitMs = 2000;

struct StoredPage {
    int serial = 0;
    QByteArray bytes;
    QByteArray charset;
};

// The pages of all views, by view: only the page a view shows now is served.
struct PageStore {
    QMutex mutex;
    QHash<int, StoredPage> pages; // by view id
    int nextId = 1;
};

PageStore& store() {
    static PageStore s;
    return s;
}

class PageSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        // zentavo:page/<view>/<serial>
        const QStringList parts = job->requestUrl().path().split(u'/');
        StoredPage page;
        bool found = false;
        if (parts.size() == 3 && parts[0] == QLatin1String("page")) {
            QMutexLocker lock(&store().mutex);
            const auto it = store().pages.constFind(parts[1].toInt());
            if (it != store().pages.constEnd() && it->serial == parts[2].toInt()) {
                page = *it;
                found = true;
            }
        }
        if (!found) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto* buffer = new QBuffer(job);
        buffer->setData(page.bytes);
        job->reply("text/html;charset=" + page.charset, buffer);
    }
};

// Nothing leaves for the network: only our own pages and inline data load.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QString scheme = info.requestUrl().scheme();
        if (scheme == QLatin1String(kScheme) || scheme == QLatin1String("data"))
            return;
        info.block(true);
    }
};

QWebEngineProfile* sharedProfile() {
    static QWebEngineProfile* profile = [] {
        auto* p = new QWebEngineProfile(QCoreApplication::instance()); // off the record
        p->installUrlSchemeHandler(kScheme, new PageSchemeHandler(p));
        p->setUrlRequestInterceptor(new LocalOnlyInterceptor(p));
        p->setHttpCacheType(QWebEngineProfile::NoCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        p->setSpellCheckEnabled(false);
        QWebEngineSettings* s = p->settings();
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
        s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
        s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
        s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
        return p;
    }();
    return profile;
}

// Runs in a world of its own (the page's scripts are off): reports presses
// with the word under the point. The caret nearest a point may lie beside
// it, so the character's own box must hold the point.
const char kPressScript[] = R"js(
(function () {
  function charBox(node, start, end) {
    var r = document.createRange();
    r.setStart(node, start);
    r.setEnd(node, end);
    return r.getClientRects();
  }
  function holds(rects, x, y) {
    for (var i = 0; i < rects.length; ++i) {
      var b = rects[i];
      if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom) return true;
    }
    return false;
  }
  function unitLength(text, at) {
    var c = text.charCodeAt(at);
    return (c >= 0xD800 && c <= 0xDBFF && at + 1 < text.length) ? 2 : 1;
  }
  function wordAt(x, y) {
    var range = document.caretRangeFromPoint(x, y);
    if (!range || range.startContainer.nodeType !== Node.TEXT_NODE) return '';
    var node = range.startContainer, text = node.data, offset = range.startOffset, at = -1;
    if (offset < text.length && holds(charBox(node, offset, offset + unitLength(text, offset)), x, y)) {
      at = offset;
    } else if (offset > 0) {
      var before = offset - 1;
      var lo = text.charCodeAt(before);
      if (lo >= 0xDC00 && lo <= 0xDFFF && before > 0) before -= 1;
      if (holds(charBox(node, before, offset), x, y)) at = before;
    }
    if (at < 0) return '';
    var segments = new Intl.Segmenter(undefined, { granularity: 'word' }).segment(text);
    var word = segments.containing(at);
    var found = word ? word.segment : text.charAt(at);
    return found.replace(/^[\s\u0000-\u0020\u00a0\ufeff]+|[\s\u0000-\u0020\u00a0\ufeff]+$/g, '');
  }
  new QWebChannel(qt.webChannelTransport, function (channel) {
    var bridge = channel.objects.bridge;
    document.addEventListener('mousedown', function (e) {
      if (e.button !== 0 && e.button !== 2) return;
      bridge.press(e.button, e.clientX, e.clientY, wordAt(e.clientX, e.clientY));
    }, true);
  });
})();
)js";

// The view's own functions, in its own world of each document.
//  darkPage: our pages are written for a light background. When the
//   background they end up with is dark (a dark skin's window colour), light
//   text keeps them readable; the page's bytes stay as they are.
//  replacePage: puts another page in place of this one without a new load
//   (a load costs a navigation and a new document). Only a page of the same
//   doctype and mode can take the place; anything else needs a real load.
//   Scripts of a parsed page never run.
const char kPageFunctions[] = R"js(
var zentavo = {
  darkPage: function () {
    var body = document.body;
    if (!body) return;
    var c = getComputedStyle(body).backgroundColor.match(/[\d.]+/g);
    if (!c || c.length < 3 || (c.length > 3 && Number(c[3]) === 0)) return;
    if ((0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]) / 255 >= 0.4) return;
    var s = document.createElement('style');
    s.id = 'zentavo-dark-page';
    s.textContent = 'body { color: #E8E8E8; } font[color="#990000"] { color: #FF8A80; } ' +
      'font[color="#000099"] { color: #9DB8FF; } hr { border-color: #808080; }';
    (document.head || body).appendChild(s);
  },
  mode: function (d) {
    var t = d.doctype;
    return d.compatMode + '|' + (t ? t.name + '|' + t.publicId + '|' + t.systemId : '');
  },
  replacePage: function (html) {
    try {
      var parsed = new DOMParser().parseFromString(html, 'text/html');
      if (zentavo.mode(parsed) !== zentavo.mode(document)) return false;
      document.replaceChild(document.adoptNode(parsed.documentElement), document.documentElement);
      getSelection().removeAllRanges();
      scrollTo(0, 0);
      zentavo.darkPage();
      return true;
    } catch (e) {
      return false;
    }
  }
};
)js";

QWebEngineScript script(const QString& name, const QString& source,
                        QWebEngineScript::InjectionPoint point) {
    QWebEngineScript s;
    s.setName(name);
    s.setSourceCode(source);
    s.setInjectionPoint(point);
    s.setWorldId(QWebEngineScript::ApplicationWorld);
    s.setRunsOnSubFrames(false);
    return s;
}

QString webChannelLibrary() {
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// The object the press script talks to.
class HtmlViewBridge : public QObject {
    Q_OBJECT
public:
    explicit HtmlViewBridge(HtmlView* view)
        : QObject(view)
        , view_(view) {}

public slots:
    void press(int button, double x, double y, const QString& word) {
        view_->reportPress(button, x, y, word);
    }

private:
    HtmlView* view_;
};

class HtmlPage : public QWebEnginePage {
public:
    HtmlPage(HtmlView* owner)
        : QWebEnginePage(sharedProfile(), owner)
        , owner_(owner) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (type == NavigationTypeReload || type == NavigationTypeBackForward)
            return false;
        // The page the owner set, once: a page that asks for itself again (a
        // refresh line, a form without a target) would reload for ever.
        if (isMainFrame && !expected_.isEmpty() && url == expected_ &&
            type != NavigationTypeLinkClicked) {
            expected_.clear();
            return true;
        }
        if (!isMainFrame)
            return false;
        bool cancel = true;
        emit owner_->beforeNavigate(url, &cancel);
        return !cancel;
    }

    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

public:
    QUrl expected_;

private:
    HtmlView* owner_;
};

HtmlView::HtmlView(QWidget* parent)
    : QWidget(parent)
    , view_(new QWebEngineView(this))
    , page_(new HtmlPage(this)) {
    {
        QMutexLocker lock(&store().mutex);
        id_ = store().nextId++;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setPage(page_);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit contextMenuRequested(view_->mapToGlobal(at)); });
    connect(page_, &QWebEnginePage::loadStarted, this, [this] { loading_ = true; });
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        loading_ = false;
        if (ok && page_->url() == current_)
            shownUrl_ = current_;
        // A press on a link starts a navigation of its own, which is refused;
        // a page set in the meantime can be dropped with it. Ask once more.
        if (!ok && !retried_ && page_->url() != current_ && !current_.isEmpty()) {
            retried_ = true;
            page_->expected_ = current_;
            page_->load(current_);
            return;
        }
        emit loadFinished(ok);
    });

    // Ctrl+N would ask for a new window: it does nothing here.
    auto* newWindow = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    newWindow->setContext(Qt::WidgetWithChildrenShortcut);

    auto* channel = new QWebChannel(this);
    channel->registerObject(QStringLiteral("bridge"), new HtmlViewBridge(this));
    page_->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
    page_->scripts().insert(script(QStringLiteral("webchannel"), webChannelLibrary(),
                                   QWebEngineScript::DocumentCreation));
    page_->scripts().insert(script(QStringLiteral("presses"), QString::fromUtf8(kPressScript),
                                   QWebEngineScript::DocumentReady));
    page_->scripts().insert(script(QStringLiteral("page-functions"),
                                   QString::fromUtf8(kPageFunctions),
                                   QWebEngineScript::DocumentCreation));
    page_->scripts().insert(script(QStringLiteral("dark-page"),
                                   QStringLiteral("zentavo.darkPage();"),
                                   QWebEngineScript::DocumentReady));
}

HtmlView::~HtmlView() {
    // Script results still on their way arrive as the page goes, while this
    // view is whole: they find it closing and do nothing.
    closing_ = true;
    delete page_;
    QMutexLocker lock(&store().mutex);
    store().pages.remove(id_);
}

void HtmlView::setPage(const QByteArray& page, const QByteArray& charset) {
    pageBytes_ = page;
    {
        QMutexLocker lock(&store().mutex);
        store().pages.insert(id_, {++serial_, page, charset});
    }
    if (!replaceInPlace(page, charset))
        load();
}

void HtmlView::load() {
    const QUrl url(
        QStringLiteral("%1:page/%2/%3").arg(QLatin1String(kScheme)).arg(id_).arg(serial_));
    page_->expected_ = url;
    current_ = url;
    retried_ = false;
    page_->load(url);
}

bool HtmlView::replaceInPlace(const QByteArray& page, const QByteArray& charset) {
    // Only into a page of ours that is shown and still, and only text the
    // view can read exactly as the engine would.
    if (loading_ || shownUrl_.isEmpty() || page_->url() != shownUrl_)
        return false;
    if (charset.compare("utf-8", Qt::CaseInsensitive) != 0)
        return false;
    QByteArrayView bytes(page);
    if (bytes.startsWith("\xef\xbb\xbf"))
        bytes = bytes.sliced(3); // the engine drops it too
    else if (bytes.startsWith("\xfe\xff") || bytes.startsWith("\xff\xfe"))
        return false; // a byte-order mark of another encoding wins over the header
    const QByteArray argument =
        QJsonDocument(QJsonArray{QString::fromUtf8(bytes)}).toJson(QJsonDocument::Compact);
    const int serial = serial_;
    page_->runJavaScript(
        QStringLiteral("zentavo.replacePage(%1[0])").arg(QString::fromUtf8(argument)),
        QWebEngineScript::ApplicationWorld, [this, serial](const QVariant& replaced) {
            if (closing_ || serial != serial_)
                return; // the view is going, or a later page is on its way
            if (replaced.toBool())
                emit loadFinished(true);
            else
                load();
        });
    return true;
}

QString HtmlView::selectedText() const {
    return page_->selectedText();
}

void HtmlView::selectAll() {
    // Editing commands go to the focused frame: the page must have the focus.
    view_->setFocus();
    page_->triggerAction(QWebEnginePage::SelectAll);
}

void HtmlView::copy() {
    // Each sense of a page starts with a byte-order mark; pasted elsewhere the
    // invisible character would break searches. The engine puts the
    // selection on the clipboard a moment later: clean what arrives.
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto* arrival = new QObject(this);
    connect(clipboard, &QClipboard::dataChanged, arrival, [clipboard, arrival] {
        arrival->deleteLater();
        const QMimeData* copied = clipboard->mimeData();
        if (!copied)
            return;
        const QString text = copied->text(), html = copied->html();
        if (!text.contains(kByteOrderMark) && !html.contains(kByteOrderMark))
            return;
        auto* cleaned = new QMimeData;
        cleaned->setText(QString(text).remove(kByteOrderMark));
        if (copied->hasHtml())
            cleaned->setHtml(QString(html).remove(kByteOrderMark));
        clipboard->setMimeData(cleaned);
    });
    QTimer::singleShot(kCopyWaitMs, arrival, &QObject::deleteLater);
    page_->triggerAction(QWebEnginePage::Copy);
}

void HtmlView::registerScheme() {
    // Pages are served from memory and reach nothing else: no local files,
    // no exemption from a content security policy.
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void HtmlView::reportPress(int button, double x, double y, const QString& word) {
    // CSS pixels times the zoom make view coordinates.
    const double zoom = page_->zoomFactor();
    emit mousePressed(button == 2 ? Qt::RightButton : Qt::LeftButton,
                      QPoint(qRound(x * zoom), qRound(y * zoom)), word);
}

} // namespace platform

#include "HtmlView.moc"

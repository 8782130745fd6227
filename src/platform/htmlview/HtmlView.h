#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QUrl>
#include <QWidget>

class QWebEngineView;

namespace platform {

class HtmlPage;

// The HTML view every window of the program uses. Pages come from memory
// (any size), never from a file or the network; the page's own scripts never
// run; the view opens no windows, reloads nothing and shows no menu of its
// own. It tells its owner of mouse presses (with the word under the point),
// of context-menu requests and of navigations it is about to make.
class HtmlView : public QWidget {
    Q_OBJECT
public:
    explicit HtmlView(QWidget* parent = nullptr);
    ~HtmlView() override;

    // Shows a page; loadFinished follows. It is served as text in charset,
    // which a header names before any the page itself declares. A page like
    // the one shown takes its place in the same document, without a load.
    void setPage(const QByteArray& page, const QByteArray& charset = "utf-8");
    QByteArray pageBytes() const { return pageBytes_; }

    QString selectedText() const;
    void selectAll();
    // Copies the selection; the text on the clipboard holds no byte-order mark.
    void copy();

    QWebEngineView* webView() const { return view_; }
    // Our page scheme; must be registered before the application object exists.
    static void registerScheme();

signals:
    void loadFinished(bool ok);
    // A press of the left or right button: the position in view coordinates
    // and the word under it (empty on no text).
    void mousePressed(Qt::MouseButton button, const QPoint& position, const QString& word);
    // The view would show a context menu here (screen coordinates); it shows none.
    void contextMenuRequested(const QPoint& globalPosition);
    // The page is about to go somewhere else (a link, a form); cancelled unless
    // a receiver clears *cancel.
    void beforeNavigate(const QUrl& url, bool* cancel);

private:
    friend class HtmlPage;
    friend class HtmlViewBridge;
    void reportPress(int button, double x, double y, const QString& word);
    void load();
    bool replaceInPlace(const QByteArray& page, const QByteArray& charset);

    QWebEngineView* view_;
    HtmlPage* page_;
    QByteArray pageBytes_;
    QUrl current_;  // of the page loaded last
    QUrl shownUrl_; // of the document shown, once loaded
    bool loading_ = false;
    bool closing_ = false;
    bool retried_ = false;
    int id_;
    int serial_ = 0;
};

} // namespace platform

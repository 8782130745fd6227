// The program's own start-up, ended once the first page is painted: a start
// repeated from many fresh program folders (bench/first-starts.sh) and the
// start-up tests that need a run that succeeds and ends by itself.
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "platform/htmlview/HtmlView.h"
#include "render/ContentPane.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int kFirstPageWaitMs = 120'000;

} // namespace

int main(int argc, char* argv[]) {
    return runZentavo(argc, argv, [](TfrmMain& window) {
        platform::HtmlView* view = window.contentPane->ebContentWord;
        QObject::connect(view, &platform::HtmlView::loadFinished, qApp, [view](bool ok) {
            view->viewport()->repaint(); // the page's first paint
            std::printf("first page %s\n", ok ? "loaded" : "failed");
            std::fflush(stdout);
            QCoreApplication::exit(ok ? 0 : 3);
        });
        // A start that never shows a page still ends, and says so.
        QTimer::singleShot(kFirstPageWaitMs, qApp, [] {
            std::printf("no first page\n");
            std::fflush(stdout);
            QCoreApplication::exit(4);
        });
    });
}

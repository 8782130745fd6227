// The program's own start-up, ended once the first page is painted: a start
// repeated from many fresh program folders (bench/first-starts.sh) and the
// start-up tests that need a run that succeeds and ends by itself.
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "data/WordQuery.h"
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
        QObject::connect(view, &platform::HtmlView::loadFinished, qApp, [view, &window](bool ok) {
            view->viewport()->repaint(); // the page's first paint
            // The word whose page it is: its Han form and its readings.
            const WordRecord* word = window.qryWords->current();
            std::printf("first page %s: %s | %s\n", ok ? "loaded" : "failed",
                        word ? qPrintable(word->nameHan) : "",
                        word ? qPrintable(word->nameVie) : "");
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

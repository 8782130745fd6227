// The skins: the main window made and its first page shown with a stored
// skin against without one, and a switch of skin with every window of the
// program open.
#include "app/MainWindow.h"
#include "data/DictionaryDM.h"
#include "platform/htmlview/HtmlView.h"
#include "platform/skins/SkinEngine.h"
#include "render/ContentPane.h"
#include "settings/InterfaceDM.h"

#include "GuiBenchmarkMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

TfrmDictionaryDM& dataModule() {
    static TfrmDictionaryDM* dm = [] {
        auto* d = new TfrmDictionaryDM(QStringLiteral(ZENTAVO_BIN_DIR "/"));
        d->DataModuleCreate();
        return d;
    }();
    return *dm;
}

// A settings store holding only the skin position.
void storeSkin(const QTemporaryDir& dir, int position) {
    qputenv("ZENTAVO_REGISTRY_DIR", dir.path().toUtf8());
    QFile f(dir.filePath(QStringLiteral("user.reg")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    f.write(QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                           "[HKEY_CURRENT_USER\\Software\\Quorbel\\Zentavo\\Options]\r\n"
                           "\"GlobalActiveStyle\"=dword:%1\r\n")
                .arg(position, 8, 16, QChar(u'0'))
                .toUtf8());
}

bool firstPageShown(TfrmMain& form) {
    QEventLoop loop;
    bool ok = false;
    QObject::connect(form.contentPane->ebContentWord, &platform::HtmlView::loadFinished, &loop,
                     [&](bool finished) {
                         ok = finished;
                         loop.quit();
                     });
    QTimer::singleShot(20'000, &loop, &QEventLoop::quit);
    form.show();
    loop.exec();
    return ok;
}

// Each iteration makes a main window with the given skin stored and runs
// until() on it; the setting up and the tearing down are not timed.
void timeMainWindows(benchmark::State& state, const std::function<bool(TfrmMain&)>& until) {
    QTemporaryDir registry;
    TInterfaceDM looks;
    setInterfaceDM(&looks);
    for (auto _ : state) {
        state.PauseTiming();
        storeSkin(registry, int(state.range(0)));
        qApp->setStyleSheet(QString());
        state.ResumeTiming();
        auto form = std::make_unique<TfrmMain>(dataModule());
        if (!until(*form))
            state.SkipWithError("the first page did not load");
        state.PauseTiming();
        form.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    setInterfaceDM(nullptr);
}

// From the main window's creation to its first page, skin 0 (none) or 30.
void BM_StartToFirstPage(benchmark::State& state) {
    timeMainWindows(state, firstPageShown);
}
BENCHMARK(BM_StartToFirstPage)
    ->Arg(0)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The main window made and shown once, without waiting for its page: what
// the skin adds to creation (listing, loading, applying, the font pass).
void BM_CreateMainWindow(benchmark::State& state) {
    timeMainWindows(state, [](TfrmMain& form) {
        form.show();
        QApplication::processEvents(); // polished and painted
        return true;
    });
}
BENCHMARK(BM_CreateMainWindow)
    ->Arg(0)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// The skin's own share of start-up: list the package, load the stored skin,
// apply it to the window already made (as creation does), and repaint.
void BM_SkinSetUp(benchmark::State& state) {
    QTemporaryDir registry;
    storeSkin(registry, 0);
    TInterfaceDM looks;
    setInterfaceDM(&looks);
    {
        TfrmMain form(dataModule());
        form.show();
        QApplication::processEvents();
        for (auto _ : state) {
            state.PauseTiming();
            qApp->setStyleSheet(QString());
            QApplication::processEvents();
            state.ResumeTiming();
            QStringList names;
            platform::skins::listSkinNames(form.skinPackagePath(), names);
            platform::skins::loadUserSkin(form.skinPackagePath(), names.at(29));
            platform::skins::switchToUserSkin();
            QApplication::processEvents();
        }
    }
    setInterfaceDM(nullptr);
}
BENCHMARK(BM_SkinSetUp)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// Reading alone: the package listed, then the stored skin found in it.
void BM_SkinPackageRead(benchmark::State& state) {
    const QString path = QStringLiteral(ZENTAVO_BIN_DIR "/AllSkins.skinres");
    for (auto _ : state) {
        QStringList names;
        platform::skins::listSkinNames(path, names);
        platform::skins::loadUserSkin(path, names.at(29));
    }
}
BENCHMARK(BM_SkinPackageRead)->Unit(benchmark::kMillisecond);

// Between two skins, each switch applied and every open window repainted.
void BM_SwitchSkinAllWindowsOpen(benchmark::State& state) {
    QTemporaryDir registry;
    storeSkin(registry, 30);
    TInterfaceDM looks;
    setInterfaceDM(&looks);
    {
        TfrmMain form(dataModule());
        if (!firstPageShown(form))
            state.SkipWithError("the first page did not load");
        form.acPhienAmHanViet->trigger();
        form.acSamples->trigger();
        QApplication::processEvents();
        int skin = 29;
        for (auto _ : state) {
            skin = skin == 29 ? 15 : 29; // Office2010Blue and Ink
            form.bcbInterface->setCurrentIndex(skin);
            QApplication::processEvents(); // every window repaints
        }
        state.counters["windows"] = double(QApplication::topLevelWidgets().size());
    }
    setInterfaceDM(nullptr);
}
BENCHMARK(BM_SwitchSkinAllWindowsOpen)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv);
}

// The main window on the real dictionary: a keystroke's reload (the search
// over the records in memory, the model reset, the redraw), the engine's
// search for comparison, and the one pass over the words at start.
#include "app/MainWindow.h"
#include "app/WordListModel.h"
#include "data/DictionaryDM.h"
#include "data/WordQuery.h"
#include "data/WordStatements.h"
#include "data/WordTable.h"
#include "data/fb/FbQuery.h"

#include "GuiBenchmarkMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

TfrmMain& window() {
    static QTemporaryDir registry;
    static TfrmDictionaryDM* dm = nullptr;
    static TfrmMain* form = nullptr;
    if (!form) {
        qputenv("ZENTAVO_REGISTRY_DIR", registry.path().toUtf8());
        dm = new TfrmDictionaryDM(QStringLiteral(ZENTAVO_BIN_DIR "/"));
        dm->DataModuleCreate();
        form = new TfrmMain(*dm);
        form->show();
        QApplication::processEvents();
    }
    return *form;
}

void setSearchText(TfrmMain& f, const QString& text) {
    f.vIsInit = true; // set the text without the change event; the caller reloads
    f.edSearchWord->setText(text);
    f.vIsInit = false;
}

// A keystroke that changes the list: from another result to this one, then
// the list redraws.
void reload(benchmark::State& state, const char* text) {
    TfrmMain& f = window();
    const QString other = QString::fromUtf8(*text ? "zzzq" : "nhất");
    for (auto _ : state) {
        state.PauseTiming();
        setSearchText(f, other);
        f.ReloadListWords();
        QApplication::processEvents();
        setSearchText(f, QString::fromUtf8(text));
        state.ResumeTiming();
        f.ReloadListWords();
        QApplication::processEvents(); // the list redraws
    }
    state.counters["rows"] = f.qryWords->rowCount();
}
BENCHMARK_CAPTURE(reload, empty, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reload, nhat, "nhất")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reload, percent, "%")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reload, underscore, "_")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reload, han, "水")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reload, a_prefix, "a%")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reload, nothing, "khongcochu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reload, long_text, "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%an")
    ->Unit(benchmark::kMillisecond);

// A keystroke that leaves the list as it is (a blank after the text).
void reloadUnchanged(benchmark::State& state, const char* text) {
    TfrmMain& f = window();
    setSearchText(f, QString::fromUtf8(text));
    f.ReloadListWords();
    for (auto _ : state) {
        f.ReloadListWords();
        QApplication::processEvents();
    }
    state.counters["rows"] = f.qryWords->rowCount();
}
BENCHMARK_CAPTURE(reloadUnchanged, nhat, "nhất ")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reloadUnchanged, percent, "% ")->Unit(benchmark::kMillisecond);

// What a keystroke cost when the engine ran the search: the rows, then the
// count of the same statement.
void engineSearch(benchmark::State& state, const char* text) {
    TfrmMain& f = window();
    fb::FbQuery q(f.dm.trDictionary());
    q.setSQL(words::kWordRecordSQL + QStringLiteral("\n where ") + words::kSearchClause);
    q.setOrderClause(words::kWordOrderClause);
    words::bindSearchText(q, QString::fromUtf8(text));
    for (auto _ : state) {
        q.open();
        benchmark::DoNotOptimize(readWordRecords(q).size());
        benchmark::DoNotOptimize(q.rowCount());
    }
}
BENCHMARK_CAPTURE(engineSearch, nhat, "nhất")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(engineSearch, percent, "%")->Unit(benchmark::kMillisecond);

// The same search over the records in memory.
void memorySearch(benchmark::State& state, const char* text) {
    TfrmMain& f = window();
    const WordTable& table = f.dm.wordTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(table.search(QString::fromUtf8(text)).size());
}
BENCHMARK_CAPTURE(memorySearch, nhat, "nhất")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(memorySearch, percent, "%")->Unit(benchmark::kMillisecond);

// The one pass at start: every word record read and prepared for the search.
void BM_WordTableLoad(benchmark::State& state) {
    TfrmMain& f = window();
    for (auto _ : state) {
        WordTable table;
        table.load(f.dm.trDictionary());
        benchmark::DoNotOptimize(table.records()->size());
    }
}
BENCHMARK(BM_WordTableLoad)->Unit(benchmark::kMillisecond);

// The Han word list made from those records at first show.
void BM_HanWordList(benchmark::State& state) {
    TfrmMain& f = window();
    for (auto _ : state) {
        QString all;
        for (const WordRecord& r : *f.dm.wordTable().records())
            all += r.nameHan;
        f.dm.vHanWordList.setText(all);
    }
}
BENCHMARK(BM_HanWordList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv);
}

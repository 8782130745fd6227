// The study windows on the real dictionary. Transliteration: one run over a
// full input box, 1,024 Han characters, through the button's own handler
// (busy cursor, lookups, the output written and drawn once). Sample works: a
// change of kind until the first work's page is laid out in the view, and a
// move in the list until the new page is.
#include "data/DictionaryDM.h"
#include "data/fb/FbQuery.h"
#include "platform/controls/LimitedPlainTextEdit.h"
#include "platform/grid/GridView.h"
#include "platform/htmlview/HtmlView.h"
#include "tools/SampleWorksWindow.h"
#include "tools/TransliterationWindow.h"

#include "GuiBenchmarkMain.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

TfrmDictionaryDM& dataModule() {
    static QTemporaryDir registry;
    static TfrmDictionaryDM* dm = nullptr;
    if (!dm) {
        qputenv("ZENTAVO_REGISTRY_DIR", registry.path().toUtf8());
        dm = new TfrmDictionaryDM(QStringLiteral(ZENTAVO_BIN_DIR "/"));
        dm->DataModuleCreate();
    }
    return *dm;
}

// Characters spread over the whole dictionary, one UTF-16 unit each.
QString hanText(int length) {
    fb::FbQuery& words = dataModule().qryListWords();
    QStringList all;
    words.open();
    const int nameHan = words.fieldIndex(QStringLiteral("NAME_HAN"));
    for (; words.isOpen(); words.next()) {
        const QString han = words.asString(nameHan);
        if (han.size() == 1)
            all << han;
    }
    QString text;
    const qsizetype step = std::max<qsizetype>(1, all.size() / length);
    for (qsizetype i = 0; text.size() < length; i = (i + step) % all.size())
        text += all.at(i);
    return text;
}

void BM_Transliterate1024(benchmark::State& state) {
    TfrmPhienAmHanViet form(dataModule());
    form.mmHan->setPlainText(hanText(TfrmPhienAmHanViet::kMaxHanLength));
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        form.btnPhienAmClick();
        QApplication::processEvents(); // the output box draws
    }
    state.counters["input"] = double(form.mmHan->toPlainText().size());
    state.counters["output"] = double(form.mmViet->toPlainText().size());
}
BENCHMARK(BM_Transliterate1024)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// Runs step, then the events until the view has loaded the page it set.
template <class Step> bool pageLoaded(platform::HtmlView* view, Step step) {
    QEventLoop loop;
    bool ok = false;
    const auto done =
        QObject::connect(view, &platform::HtmlView::loadFinished, &loop, [&](bool finished) {
            ok = finished;
            loop.quit();
        });
    QTimer::singleShot(20'000, &loop, &QEventLoop::quit);
    step();
    loop.exec();
    QObject::disconnect(done);
    return ok;
}

// Between the first kind (the dictionary's Tang poems) and the second, so
// each change loads a list and shows a first page.
void BM_SampleKindChange(benchmark::State& state) {
    TfrmSampleHanViet form(dataModule());
    if (!pageLoaded(form.ebContentSamples, [&] { form.show(); }))
        state.SkipWithError("the first page did not load");
    const int works = form.gtvSamples->model()->rowCount();
    int kind = 0;
    for (auto _ : state) {
        kind = 1 - kind;
        if (!pageLoaded(form.ebContentSamples, [&] { form.bcSampleType->setCurrentIndex(kind); }))
            state.SkipWithError("a page did not load");
    }
    state.counters["works of the first kind"] = double(works);
}
BENCHMARK(BM_SampleKindChange)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// Up and down between the first two works of the Tang poems.
void BM_SampleMoveInList(benchmark::State& state) {
    TfrmSampleHanViet form(dataModule());
    if (!pageLoaded(form.ebContentSamples, [&] { form.show(); }))
        state.SkipWithError("the first page did not load");
    QAbstractItemModel* model = form.gtvSamples->model();
    if (model->rowCount() < 2)
        state.SkipWithError("fewer than two works");
    int row = 0;
    for (auto _ : state) {
        row = 1 - row;
        if (!pageLoaded(form.ebContentSamples, [&] {
                form.gtvSamples->setCurrentIndex(model->index(row, TfrmSampleHanViet::colNAME_SAM));
            }))
            state.SkipWithError("a page did not load");
    }
    state.counters["page bytes"] = double(form.vHTMLSamples.size());
}
BENCHMARK(BM_SampleMoveInList)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv);
}

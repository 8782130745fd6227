// The transliteration window on the real dictionary: one run over a full
// input box, 1,024 Han characters, through the button's own handler (busy
// cursor, lookups, the output written and drawn once).
#include "data/DictionaryDM.h"
#include "data/fb/FbQuery.h"
#include "platform/controls/LimitedPlainTextEdit.h"
#include "tools/TransliterationWindow.h"

#include "GuiBenchmarkMain.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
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

} // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv);
}

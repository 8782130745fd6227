#include "render/ContentPane.h"

#include "data/DictionaryDM.h"
#include "data/WordQuery.h"
#include "platform/IdleUpdates.h"
#include "platform/htmlview/HtmlView.h"
#include "render/PageLinks.h"

#include <QAction>
#include <QMenu>
#include <QPalette>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

ContentPane::ContentPane(TfrmDictionaryDM& dm, WordQuery& words, platform::IdleUpdates& idle,
                         QWidget* parent)
    : QWidget(parent)
    , dm_(dm)
    , words_(words) {
    setObjectName(QStringLiteral("lcContent"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pnContentWord = new QWidget(this);
    pnContentWord->setObjectName(QStringLiteral("pnContentWord"));
    pnContentWord->setAutoFillBackground(true);
    QPalette palette = pnContentWord->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    pnContentWord->setPalette(palette);
    layout->addWidget(pnContentWord);
    auto* contentLayout = new QVBoxLayout(pnContentWord);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    ebContentWord = new platform::HtmlView(pnContentWord);
    ebContentWord->setObjectName(QStringLiteral("ebContentWord"));
    contentLayout->addWidget(ebContentWord);

    acGotoWord = new QAction(QStringLiteral("Xem chữ đã chọn..."), this);
    acSelectAll = new QAction(QStringLiteral("Chọn tất cả"), this);
    acCopy = new QAction(QStringLiteral("Sao chép"), this);
    ppContent = new QMenu(this);
    ppContent->addAction(acGotoWord);
    ppContent->addAction(acSelectAll);
    ppContent->addAction(acCopy);
    connect(acGotoWord, &QAction::triggered, this,
            [this] { emit goToSelectionRequested(ebContentWord->selectedText()); });
    connect(acSelectAll, &QAction::triggered, ebContentWord, &platform::HtmlView::selectAll);
    connect(acCopy, &QAction::triggered, ebContentWord, &platform::HtmlView::copy);
    idle.add([this] {
        const QString selected = ebContentWord->selectedText();
        acCopy->setEnabled(!selected.isEmpty());
        acGotoWord->setEnabled(!selected.trimmed().contains(u' '));
    });

    connect(ebContentWord, &platform::HtmlView::contextMenuRequested, this,
            [this](const QPoint& at) { ppContent->popup(at); });
    connect(ebContentWord, &platform::HtmlView::mousePressed, this,
            [this](Qt::MouseButton button, const QPoint&, const QString& word) {
                ebContentWordClick(button, word);
            });

    connect(ebContentWord, &platform::HtmlView::beforeNavigate, this,
            [this](const QUrl& url, bool*) { followPageLink(url); });

    endScrollWait = new QTimer(this);
    endScrollWait->setSingleShot(true);
    endScrollWait->setInterval(kEndScrollMs);
    endScrollWait->setTimerType(Qt::PreciseTimer); // the wait is the wait, not up to 5 % less
    connect(endScrollWait, &QTimer::timeout, this, &ContentPane::endScroll);
    connect(&words_, &WordQuery::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            endScrollWait->start();
    });
}

void ContentPane::ShowContentWord() {
    const WordRecord* word = words_.current();
    if (!word)
        return; // no current row: the page shown stays
    try {
        dm_.SaveHTMLFormatted(words_.content(*word), word->idGrw, word->soNet, word->nameGrw,
                              word->vietGrw, word->nameHan, word->nameVie);
        ebContentWord->setPage(dm_.vHTMLString);
    } catch (...) {
        return; // the previous page stays; nothing is recorded
    }
    try {
        // After an insertion the word viewed before becomes current (or the
        // only row); a repeat leaves the first row current.
        ViewedWords& viewed = dm_.mdViewedWords;
        viewed.setCurrentRow(viewed.insertWord(word->nameHan, word->nameVie) ? 1 : 0);
    } catch (...) {
    }
}

void ContentPane::showWordPage(const CompoundWords::Word& word) {
    endScrollWait->stop(); // the word chosen is what the pane shows
    try {
        dm_.SaveWordHTML(word);
        ebContentWord->setPage(dm_.vHTMLString);
    } catch (...) {
    }
}

void ContentPane::followPageLink(const QUrl& url) {
    ::followPageLink(url, {[this](const QString& han, const QString& reading) {
                               const CompoundWords& words = dm_.compoundWords();
                               if (const int word = words.indexOf(han, reading); word >= 0)
                                   showWordPage(words.at(word));
                           },
                           [this](int work, int line) {
                               if (const WordRecord* word = words_.current())
                                   emit workLineRequested(work, line, word->nameHan);
                           },
                           [this](const QString& character) {
                               emit allWorkLinesRequested(character);
                           }});
}

void ContentPane::ebContentWordClick(Qt::MouseButton button, const QString& word) {
    // The first character, whole: a character beyond the BMP is not cut in two.
    const QList<uint> chars = word.toUcs4();
    const QString ch =
        chars.isEmpty()
            ? QString()
            : QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), 1);
    const WordRecord* current = words_.current();
    if (current && ch == current->nameHan) {
        ShowContentWord();
        return;
    }
    if (ch.isEmpty() || !dm_.vHanWordList.isKnown(ch))
        return;
    if (button != Qt::LeftButton)
        return;
    emit knownCharacterClicked(ch);
}

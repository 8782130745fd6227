#pragma once

#include "data/CompoundWords.h"

#include <QString>
#include <QWidget>

class QAction;
class QMenu;
class QTimer;
class QUrl;
class TfrmDictionaryDM;
class WordQuery;

namespace platform {
class HtmlView;
class IdleUpdates;
} // namespace platform

// The content pane of the main window: the entry page of the word list's
// current word, built once the list has settled, and what the user does
// inside the page (a click on a character, the menu and its commands). What
// a click or "Xem chữ đã chọn..." means for the list is the window's to do:
// the pane tells it.
class ContentPane : public QWidget {
    Q_OBJECT
public:
    ContentPane(TfrmDictionaryDM& dm, WordQuery& words, platform::IdleUpdates& idle,
                QWidget* parent = nullptr);

    QWidget* pnContentWord = nullptr;
    platform::HtmlView* ebContentWord = nullptr;
    QMenu* ppContent = nullptr;
    QAction* acGotoWord = nullptr;
    QAction* acSelectAll = nullptr;
    QAction* acCopy = nullptr;
    // The end-of-scroll wait: every change of the current row restarts it;
    // when it runs out the pane asks for the page of the row it stopped on.
    QTimer* endScrollWait = nullptr;
    static constexpr int kEndScrollMs = 300;

    // Builds and shows the page of the current row and records the word;
    // reports nothing, and keeps the page shown when it fails.
    void ShowContentWord();
    // Builds and shows the page of a compound word; the list's next settled
    // row brings its entry page back. Keeps the page shown when it fails.
    void showWordPage(const CompoundWords::Word& word);
    // A press in the page on word (the word under the pointer, as the view
    // tells it).
    void ebContentWordClick(Qt::MouseButton button, const QString& word);

signals:
    // The wait ran out: the window shows the page unless it is still being
    // created.
    void endScroll();
    // A left click on a character the dictionary knows that is not the word
    // shown.
    void knownCharacterClicked(const QString& character);
    // "Xem chữ đã chọn...", with the selected text as it stands.
    void goToSelectionRequested(const QString& selected);
    // A line of the works listed on an entry page was clicked: the reader is
    // to show it with the entry's character marked.
    void workLineRequested(int work, int line, const QString& character);
    // "Xem tất cả (N dòng)" on the entry page of character.
    void allWorkLinesRequested(const QString& character);

private:
    // Our own links in the page; any other stays where it is.
    void followPageLink(const QUrl& url);

    TfrmDictionaryDM& dm_;
    WordQuery& words_;
};

#pragma once

#include "data/ReadingSuggestions.h"
#include "platform/grid/GridView.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <vector>

class CompoundWordList;
class ContentPane;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QSplitter;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;
class TfrmDictionaryDM;
class WordListModel;
class WordQuery;

namespace platform {
class CloseUpComboBox;
class IdleUpdates;
} // namespace platform

// The main window: the tool bar, the word list pane with its filter row, and
// the content pane. Its controls are public, as a form's are, so that the
// parts built on it (and the tests) reach them by name.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(TfrmDictionaryDM& dm, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Looks text up in the list of all words, as if typed in the search box.
    void lookUp(const QString& text);
    // Whether the readings a search that finds nothing may offer are at hand.
    bool readingSuggestionsReady() const;

    // View modes: 1 all words with search, 2 by radical, 3 by stroke count,
    // 4 and above (from the stored setting only) all words, no filter.
    bool vIsInit = true;
    int vTypeView = 1;
    QString vDefSQL;

    TfrmDictionaryDM& dm;
    WordQuery* qryWords = nullptr;

    // The radical list: the picker's rows, in radical order.
    struct Radical {
        int idGrw = 0;
        QString nameGrw;
        QString vietGrw;
        QString boThu;
    };
    std::vector<Radical> qryListBoThu;
    int currentRadical() const; // ID_GRW of the picker's choice

    // The command set, in the order of its list, and the seven command
    // images: expand, collapse, view all, radical, stroke count,
    // transliteration, viewed words.
    QList<QAction*> aclDict;
    QList<QIcon> ilDict;
    static QList<QIcon> commandImages();
    QAction* acViewAll = nullptr;
    QAction* acBothu = nullptr;
    QAction* acSonet = nullptr;
    QAction* acPhienAmHanViet = nullptr;
    QAction* acHistoryViewed = nullptr;
    QAction* acSamples = nullptr;
    QAction* acOptions = nullptr;
    QAction* acUserGuide = nullptr;
    QAction* acAbout = nullptr;
    QAction* acExpand = nullptr;
    QAction* acCollapse = nullptr;
    QAction* acClearSearchWord = nullptr;

    QToolBar* bmDictBar1 = nullptr;
    QToolButton* bViewAll = nullptr;
    QToolButton* bBoThuView = nullptr;
    QToolButton* bSoNetView = nullptr;
    QToolButton* bPhienAm = nullptr;
    QToolButton* bHistory = nullptr;
    QToolButton* bSamples = nullptr;
    QToolButton* bsiSystem = nullptr; // "Hệ thống", at the right end
    QMenu* pmSystem = nullptr;
    QMenu* pmInterface = nullptr;      // "Giao diện"
    QComboBox* bcbInterface = nullptr; // the skin picker, its only entry

    // Open their study window, or bring a minimised one back.
    void acHistoryViewedExecute();
    void acPhienAmHanVietExecute();
    void acSamplesExecute();
    // Shows the Options dialog modally; after OK the current page is rebuilt.
    void acOptionsExecute();
    // The user guide in the desktop's PDF viewer; the About window, modal.
    void acUserGuideExecute();
    void acAboutExecute();

    QWidget* pnListWords = nullptr;
    QToolButton* btnExpand = nullptr;
    QToolButton* btnCollasep = nullptr;
    QWidget* liBothu = nullptr; // the radical picker with its caption
    platform::CloseUpComboBox* cbBothu = nullptr;
    QWidget* liSonet = nullptr; // the stroke-count picker with its caption
    QComboBox* cbSonet = nullptr;
    QLineEdit* edSearchWord = nullptr;
    // Runs the search once the keys at hand are taken (zero interval).
    QTimer* tmSearchWord = nullptr;
    platform::GridView* gtvWords = nullptr;
    WordListModel* wordListModel = nullptr;
    // "Từ ghép": the compound words the search text names, under the list.
    CompoundWordList* compoundWordList = nullptr;
    QMenu* ppListWords = nullptr;
    QSplitter* Splitter1 = nullptr;
    // The entry page of the current word and what is done inside it.
    ContentPane* contentPane = nullptr;

    // Builds and shows the page of the current row and records the word;
    // reports nothing.
    void ShowContentWord();

    // The skin package in the program folder.
    QString skinPackagePath() const;
    // Loads the picker's skin, applies it, gives the window's components the
    // interface font and remembers the choice.
    void bcbInterfaceChange();
    // The window's components in the order they were made: what the
    // interface font pass walks.
    QList<QObject*> components() const;

    void SetViewMode(int mode);
    void ReloadListWords();
    // In view 1, the compound words a text of two or more syllables or
    // characters names; else the section hides.
    void showCompoundWords(const QString& text);
    // Under an empty result of a search: the readings the text may have
    // meant, typed without marks or in Telex, each a click away.
    void offerReadings(const QString& text);
    // The reader on a line of the works with character marked in it; the
    // window of every line that writes character.
    void showWorkLine(int work, int line, const QString& character);
    void showAllWorkLines(const QString& character);
    // The view commands' common part.
    void switchView(int mode);

    // Makes a word current about r + 1 rows down and scrolls it to the top.
    void ChooseRandomWord(int r);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The study windows it owns close with it.
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void focusSearchBox();
    void prepareReadingSuggestions();
    void createActions();
    void createToolBar();
    void createKeyboardCommands();
    void createSkinPicker();
    // Fills the skin picker and applies the stored skin; false when the
    // package could not be read (the error was shown).
    bool setUpSkins();
    void repaintPagesForSkin();
    void acHistoryViewedUpdate();
    void createListPane();
    void createContentPane();
    void fillStrokeCounts();
    void placeCurrentRowInView();
    void onViewCurrentChanged(const QModelIndex& current);
    void edSearchWordPropertiesChange();
    void cbBothuPropertiesChange();
    void cbBothuPropertiesCloseUp();
    void cbSonetPropertiesChange();
    void qryWordsEndScroll();
    void ebContentWordClick(const QString& knownCharacter);
    void acGotoWordExecute(const QString& selected);
    // A text put in the box by a command, not typed: the list follows at once.
    void setSearchTextNow(const QString& text);

    platform::IdleUpdates* idle_ = nullptr;
    ReadingSuggestions readingSuggestions_;
    bool shown_ = false;
};

#pragma once

#include <QWidget>
#include <memory>

class QAction;
class QMenu;
class QSplitter;
class QUrl;
class TfrmDictionaryDM;

namespace fb {
class FbQuery;
}

namespace platform {
class GridView;
class HtmlView;
} // namespace platform

// The words viewed during the run, newest first, beside the entry of the
// chosen one. The list is a live view of the data module's table: what the
// main window adds appears at once, and the table's current row and the
// list's follow each other. A click on a headword in the page adds it to the
// table (and, with the left button, shows it).
class TfrmHistory : public QWidget {
    Q_OBJECT
public:
    explicit TfrmHistory(TfrmDictionaryDM& dm, QWidget* parent = nullptr);
    ~TfrmHistory() override;

    QWidget* lcViewedWords = nullptr;
    platform::GridView* gtvViewedWords = nullptr;
    QSplitter* spltViewed = nullptr;
    QWidget* lcContentViewed = nullptr;
    QWidget* pnContentViewed = nullptr;
    platform::HtmlView* ebContentViewed = nullptr;
    QMenu* ppViewed = nullptr;
    QAction* acView = nullptr;
    QAction* acClearViewed = nullptr;

    // Shows the entry of the table's current row; reports nothing.
    void acViewExecute();
    // A press in the page on word (as the view tells it).
    void ebContentViewedClick(Qt::MouseButton button, const QString& word);
    // Asks, then empties the table and the page.
    void acClearViewedExecute();

signals:
    // A line of the works, or all of them, asked for from the entry page.
    void workLineRequested(int work, int line, const QString& character);
    void allWorkLinesRequested(const QString& character);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Found;
    // The first word record whose Han form is nameHan, if any.
    bool findWord(const QString& nameHan, Found& found);
    void followTableRow(int row);
    // Our own links in the page: a compound's page shows here, the works
    // are asked for.
    void followPageLink(const QUrl& url);

    TfrmDictionaryDM& dm_;
    std::unique_ptr<fb::FbQuery> qryFind_;
    bool shown_ = false;
};

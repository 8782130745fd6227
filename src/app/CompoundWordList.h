#pragma once

#include <QWidget>
#include <vector>

class CompoundWords;
class QLabel;
class QModelIndex;
class QStandardItemModel;

namespace platform {
class GridView;
}

// The "Từ ghép" section under the word list: the compound words a search
// text of two or more syllables (or Han characters) names, each row the
// word in Han characters, its reading and its short meaning. Hidden while
// nothing is found.
class CompoundWordList : public QWidget {
    Q_OBJECT
public:
    // At most this many rows stand in sight; more scroll.
    static constexpr int kVisibleRows = 4;

    explicit CompoundWordList(QWidget* parent = nullptr);

    // Shows the words found (indexes into words), or hides the section.
    void showWords(const CompoundWords& words, const std::vector<int>& found);
    // The index into the words of each row shown.
    const std::vector<int>& shown() const { return shown_; }

    QLabel* caption = nullptr;
    platform::GridView* list = nullptr;

signals:
    // A row was clicked or Enter pressed on it: the word's index.
    void wordChosen(int word);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const QModelIndex& index);

    QStandardItemModel* model_ = nullptr;
    std::vector<int> shown_;
};

#pragma once

#include "data/WorkLineIndex.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QLabel;
class QStandardItemModel;
class TfrmDictionaryDM;

namespace platform {
class GridView;
}

// Every line of the bundled works that writes one character: the Han line,
// its reading, the work, and the translation when it is asked for. A click
// on a line (or Enter) asks for it in the reader.
class TfrmWorkLines : public QWidget {
    Q_OBJECT
public:
    // The list's columns.
    enum Column { colHan, colReading, colTranslation, colWork, kColumnCount };

    explicit TfrmWorkLines(TfrmDictionaryDM& dm, QWidget* parent = nullptr);

    // Lists the lines of character; a database error leaves the list empty.
    void showCharacter(const QString& character);
    QString character() const { return character_; }
    const std::vector<WorkLineUse>& lines() const { return lines_; }

    QLabel* lbCaption = nullptr;
    QCheckBox* cbDichnghia = nullptr; // "Dịch nghĩa"
    platform::GridView* gtvLines = nullptr;

signals:
    void lineChosen(int work, int line, const QString& character);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int row);
    void layOutColumns();

    TfrmDictionaryDM& dm_;
    QStandardItemModel* model_ = nullptr;
    QString character_;
    std::vector<WorkLineUse> lines_;
};

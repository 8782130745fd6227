#pragma once

#include <QStyledItemDelegate>

namespace platform {
class GridView;
}

// How a word list draws its cells: 40-pixel rows, the Han column at 20 points
// with antialiased glyphs and centred, everything else (group rows
// included) at 11 points. Face and colours stay the list's own.
class WordListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 40;

    WordListDelegate(int hanColumn, QObject* parent = nullptr);

    // The font a cell is drawn with, from the list's font.
    QFont fontFor(const QModelIndex& index, const QFont& listFont) const;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int hanColumn_;
};

// The look every word list of the program shares: no header, rows selected
// whole, the cell drawing above, the Han column 50 pixels wide at least and
// the reading column sharing the rest in the proportion 50 : readingWidth,
// the hint balloon (the Han form always, a reading that does not fit), and
// "Không có chữ nào !" when empty.
void applyWordListLook(platform::GridView* list, int hanColumn, int readingColumn,
                       int readingWidth);

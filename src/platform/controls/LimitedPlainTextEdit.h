#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace platform {

// A multi-line box that takes at most maxLength() UTF-16 units of what the
// user types, pastes or drops, counting a line break as the two units CR LF
// it becomes when the text is handed on. A paste or a drop that does not fit
// is cut (never inside a surrogate pair or a line break); a key whose text
// does not fit is refused. Text set by the program is not limited.
class LimitedPlainTextEdit : public QPlainTextEdit {
public:
    explicit LimitedPlainTextEdit(QWidget* parent = nullptr);

    // 0: no limit.
    void setMaxLength(int units) { maxLength_ = units; }
    int maxLength() const { return maxLength_; }
    // The text as counted against the limit.
    int textLength() const;

    // The first units of text that fit in room, line breaks made "\n" (each
    // counting two).
    static QString fitted(const QString& text, qsizetype room);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // What may still be inserted in place of the selection and of
    // extraRemoved more units that the insertion replaces.
    qsizetype room(qsizetype extraRemoved = 0) const;

    int maxLength_ = 0;
};

} // namespace platform

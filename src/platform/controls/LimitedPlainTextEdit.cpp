/*
 * Applies the length limit at each way user text enters the box: key presses, input-method
 * commits, and pastes or drops. Each asks room() what is left once the selection and any replaced
 * text are taken out, then refuses the key or cuts the text with fitted(). The limit is counted in
 * UTF-16 units, with every line break counting two.
 */
#include "platform/controls/LimitedPlainTextEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QTextCursor>
#include <algorithm>

namespace platform {

namespace {

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

LimitedPlainTextEdit::LimitedPlainTextEdit(QWidget* parent)
    : QPlainTextEdit(parent) {
}

int LimitedPlainTextEdit::textLength() const {
    const QString text = toPlainText();
    // toPlainText gives each line break as one "\n"; adding their count makes each cost two, so
    // "ab\ncd" is 5 units long and counts 6.
    return int(text.size() + text.count(u'\n'));
}

qsizetype LimitedPlainTextEdit::room(qsizetype extraRemoved) const {
    const QString selected = textCursor().selectedText();
    // A selection reports its line breaks as U+2029, and textLength counted each of them as two,
    // so they are counted a second time here.
    const qsizetype breaks = std::count_if(selected.cbegin(), selected.cend(), isLineBreak);
    const qsizetype kept = textLength() - (selected.size() + breaks) - extraRemoved;
    // Text already over the limit gives a negative difference, which is raised to 0.
    return std::max<qsizetype>(0, maxLength_ - kept);
}

// Walks only as far as the room reaches, so a huge paste costs no more than
// a small one.
QString LimitedPlainTextEdit::fitted(const QString& text, qsizetype room) {
    QString out;
    out.reserve(std::min(text.size(), room));
    qsizetype used = 0;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        qsizetype take = 1;
        qsizetype cost = 1;
        const bool lineBreak = isLineBreak(c);
        if (lineBreak) {
            // Every form of line break costs two, and a CR LF pair is taken whole, so it is never
            // split and becomes a single "\n".
            cost = 2;
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                take = 2;
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // A surrogate pair is taken or left together.
            take = cost = 2;
        }
        // Stops at the first piece that does not fit, so no later, smaller piece is taken after a
        // gap.
        if (used + cost > room)
            break;
        if (lineBreak)
            out += u'\n';
        else
            out += QStringView(text).mid(i, take);
        used += cost;
        i += take;
    }
    return out;
}

void LimitedPlainTextEdit::keyPressEvent(QKeyEvent* event) {
    if (maxLength_ > 0 && !isReadOnly()) {
        qsizetype cost = 0;
        if (event->matches(QKeySequence::InsertParagraphSeparator) ||
            event->matches(QKeySequence::InsertLineSeparator)) {
            // Enter inserts a line break, which costs two.
            cost = 2;
        } else {
            // Control characters come with shortcuts and editing keys, which
            // insert nothing; the tab is typed.
            const QString text = event->text();
            if (!text.isEmpty() &&
                (text.front() == u'\t' || text.front().category() != QChar::Other_Control))
                cost = text.size();
        }
        // A refused key is accepted, so the event goes no further.
        if (cost > room()) {
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedPlainTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (maxLength_ > 0 && !event->commitString().isEmpty()) {
        // The units the commit replaces are removed before it is inserted, so they add to the
        // room.
        const QString fit = fitted(event->commitString(), room(event->replacementLength()));
        if (fit.size() < event->commitString().size()) {
            // A new event with the same preedit text and attributes, carrying the cut commit
            // string in place of the original.
            QInputMethodEvent cut(event->preeditString(), event->attributes());
            cut.setCommitString(fit, event->replacementStart(), event->replacementLength());
            QPlainTextEdit::inputMethodEvent(&cut);
            event->accept();
            return;
        }
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void LimitedPlainTextEdit::insertFromMimeData(const QMimeData* source) {
    if (maxLength_ <= 0 || !source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = source->text();
    QMimeData cut;
    cut.setText(fitted(text, room()));
    if (cut.text().isEmpty() && !text.isEmpty())
        return; // nothing fits: the selection stays
    QPlainTextEdit::insertFromMimeData(&cut);
}

} // namespace platform

/*
 * Shows a modal yes/no question with Vietnamese button labels and maps the result to Answer.
 */
#include "platform/messagebox/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>

namespace platform {

Answer askYesNo(QWidget* owner, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    owner);
    box.setObjectName(QStringLiteral("questionBox"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Có"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Không"));
    // Escape and the close button give No, so only an explicit Yes returns Answer::Yes.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

} // namespace platform

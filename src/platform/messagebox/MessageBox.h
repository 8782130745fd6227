#pragma once

#include <QString>

class QWidget;

namespace platform {

enum class Answer { Yes, No };

// A question with the question icon and the buttons "Có" and "Không" (No
// is the default and what closing the box answers).
Answer askYesNo(QWidget* owner, const QString& caption, const QString& text);

} // namespace platform

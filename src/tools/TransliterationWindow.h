#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class TfrmDictionaryDM;

namespace fb {
class FbQuery;
} // namespace fb

namespace platform {
class LimitedPlainTextEdit;
} // namespace platform

// The Han to Hán Việt transliteration window: every character of the upper
// box is looked up in the dictionary, one at a time, and its readings are
// written into the lower box; characters not found are copied through. Its
// controls are public, as a form's are. Closing it destroys it.
class TfrmPhienAmHanViet : public QWidget {
    Q_OBJECT
public:
    // UTF-16 units the input box takes, a line break counting as CR LF.
    static constexpr int kMaxHanLength = 1024;

    explicit TfrmPhienAmHanViet(TfrmDictionaryDM& dm, QWidget* parent = nullptr);
    ~TfrmPhienAmHanViet() override;

    QVBoxLayout* lcPhienAm = nullptr;
    QGroupBox* grHan = nullptr;
    platform::LimitedPlainTextEdit* mmHan = nullptr;
    QPushButton* btnPhienAm = nullptr;
    QGroupBox* grViet = nullptr;
    QPlainTextEdit* mmViet = nullptr;
    // Prepared once, executed once per character.
    std::unique_ptr<fb::FbQuery> qryCheckWord;

    // One run: the output box is emptied and filled from the input box.
    void btnPhienAmClick();

private:
    struct LookupFailed;

    // Appends the transliteration of text to the output box.
    void TransliterateText(const QString& text);
    // The parts text falls into when split at every space (0 when empty).
    static int CountWords(const QString& text);
};

#pragma once

#include <QByteArray>
#include <QDialog>
#include <QIcon>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QUrl;

namespace platform {
class HtmlView;
} // namespace platform

// The program's icon: the About window's picture and every window's icon.
QIcon programIcon();

// Opens UserGuide.pdf from the program folder with the desktop's PDF
// viewer, or, on a desktop that has none, in a window of ours owned by owner.
void openUserGuide(QWidget* owner);

// Text in windows-1252, a character it lacks written as '?'.
QByteArray toWindows1252(const QString& text);
// The text with every character windows-1252 lacks written as a numeric
// character reference, as a word processor saves a page in that charset.
QString withCharacterReferences(const QString& text);

// The About window: product name, version, credits and a short page about
// the dictionary. Modal, made afresh for each showing. Its controls are
// public, as a form's are.
class TfrmGioithieu : public QDialog {
    Q_OBJECT
public:
    // The user guide's section that "Thông tin thêm..." opens.
    static const QString kInformationSection;

    explicit TfrmGioithieu(QWidget* parent = nullptr);

    QLabel* lbTitle = nullptr;
    QLabel* lbVersion = nullptr;
    QLabel* lbCredits = nullptr;
    QLabel* Image1 = nullptr;
    QWidget* pnAboutContent = nullptr;
    platform::HtmlView* wbAbout = nullptr;
    QPlainTextEdit* mmAbout = nullptr;
    QLabel* lbThinkingAboutIT = nullptr;
    QPushButton* btnClose = nullptr;

    // Decides about a navigation the view is about to make.
    void wbAboutBeforeNavigate2(const QUrl& url, bool* cancel);
    // Every refresh is refused.
    void wbAboutRefresh(bool* cancel);
    void lbThinkingAboutITClick();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    void fitToPage();

    bool FIsStartPage = false;
};

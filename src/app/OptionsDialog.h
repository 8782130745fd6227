#pragma once

#include <QDialog>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TfrmDictionaryDM;

namespace platform {
class ColorComboBox;
} // namespace platform

// The Options dialog: the page font, the page background, the colour and
// size of Han characters in pages and the view the main window opens with.
// It shows what the registry store holds (not what is in memory), writes
// the store and memory on OK and can put the defaults into the store. Its
// controls are public, as a form's are. Created afresh for each use.
class TfrmOptions : public QDialog {
    Q_OBJECT
public:
    // What exec() returns.
    enum ModalResult { mrOk = 1, mrCancel = 2 };

    explicit TfrmOptions(TfrmDictionaryDM& dm, QWidget* parent = nullptr);
    ~TfrmOptions() override;

    // The faces the font list offers: the installed families and the Windows
    // face names the program maps to installed faces, sorted.
    static QStringList installedFonts();

    QTabWidget* pgOptions = nullptr;
    QWidget* tsFormat = nullptr;
    QWidget* tsSystem = nullptr;
    QComboBox* cbFontName = nullptr;
    platform::ColorComboBox* ccbBgColor = nullptr;
    platform::ColorComboBox* ccbMauchuHan = nullptr;
    QComboBox* cbKichthuocHan = nullptr;
    QComboBox* cbOpenDict = nullptr;
    QLabel* lbStartWin = nullptr;
    QCheckBox* cbStartWin = nullptr; // its row is never shown
    QAction* acDefault = nullptr;
    QAction* acOK = nullptr;
    QPushButton* btnDefault = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // Saves to the store and to memory, then closes with mrOk; a failure
    // while saving is shown by the application's error display.
    void acOKExecute();
    // Puts the defaults into the store and shows them; memory is untouched.
    void acDefaultExecute();
    // The autostart registration follows the check box; failures are silent.
    void cbStartWinFocusChanged();

    // The close box and "&Bỏ qua" close with mrCancel, storing nothing.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void FormCreate();
    void LoadOptions();
    void SaveOptions();
    // The face the font list has selected, or the default face when none.
    QString chosenFontName() const;
    // Whether the Han colour chosen differs from the background chosen.
    bool hanColorReadable() const;

    TfrmDictionaryDM& dm;
};

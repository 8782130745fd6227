#pragma once

#include "render/SamplePageBuilder.h"

#include <QByteArray>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QSplitter;
class QToolBar;
class SampleListModel;
class TfrmDictionaryDM;

namespace fb {
class FbQuery;
} // namespace fb

namespace platform {
class GridView;
class HtmlView;
} // namespace platform

// The sample works reader: a kind of work is chosen on the bar, a work from
// the list, and the work is read as a page with its Han text and, each on
// demand, its Hán Việt reading and its Vietnamese translation. Its controls
// are public, as a form's are. Closing it destroys it.
class TfrmSampleHanViet : public QWidget {
    Q_OBJECT
public:
    // The list's columns.
    enum Column { colSTT, colID_SAM, colTYPE_SAM, colNAME_SAM, kColumnCount };
    static constexpr int kRowHeight = 32;

    explicit TfrmSampleHanViet(TfrmDictionaryDM& dm, QWidget* parent = nullptr);
    ~TfrmSampleHanViet() override;

    QToolBar* bmSampleBar1 = nullptr;
    QComboBox* bcSampleType = nullptr;
    QLabel* dxBarStatic1 = nullptr;
    QCheckBox* cbPhienAm = nullptr;
    QLabel* dxBarStatic2 = nullptr;
    QCheckBox* cbDichnghia = nullptr;
    QWidget* lcListSamples = nullptr;
    platform::GridView* gtvSamples = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* lcContentSample = nullptr;
    QWidget* pnContentSample = nullptr;
    platform::HtmlView* ebContentSamples = nullptr;
    // The works of the chosen kind; opened once per load, read to the end.
    std::unique_ptr<fb::FbQuery> qrySamples;

    // True from creation until the window is first shown.
    bool vIsInit = true;
    // The page built last.
    QByteArray vHTMLSamples;

    // Reloads the list for the chosen kind; the page follows its first work.
    // A database error leaves the list empty, the page as it was, and is
    // thrown on (fb::FbError).
    void LoadSamples();
    // Builds the page of the current work and shows it.
    void LoadContentSamples();

    // Shows line (from 1) of a work, whatever its kind, with character
    // marked in it and the line in view. The mark goes with the next work.
    void showLine(int work, int line, const QString& character);

    void bcSampleTypeChange();
    void cbPhienAmPropertiesChange();
    void cbDichnghiaPropertiesChange();
    void dsSamplesDataChange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    SampleTexts currentTexts() const;

    TfrmDictionaryDM& dm_;
    SampleListModel* model_ = nullptr;
    // Set while a load moves the current row; the load builds the page itself.
    bool loading_ = false;
    // The work and line showLine was sent to (from 0), and what it marks.
    int markedWork_ = 0;
    SampleMark mark_;
    bool shown_ = false;
};

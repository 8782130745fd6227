#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfView;

// The user guide shown inside the program, for a desktop that has no PDF
// viewer of its own: its pages one under another, as wide as the window.
// One viewer a main window, found again by name.
class TfrmGuideViewer : public QWidget {
    Q_OBJECT
public:
    // The viewer of owner's, made and shown when there is none yet, raised
    // and activated when there is.
    static TfrmGuideViewer* showFor(QWidget* owner);

    explicit TfrmGuideViewer(QWidget* owner = nullptr);
    ~TfrmGuideViewer() override;

    // Whether the guide could be read; when not, the window says why.
    bool isLoaded() const;
    // Shows the page on which heading (a section's title, as printed) begins,
    // its top at the window's top. False when no page holds it.
    bool showSection(const QString& heading);

    QPdfView* pdfView = nullptr;
    QLabel* lbMissing = nullptr;

private:
    QPdfDocument* document_ = nullptr;
};

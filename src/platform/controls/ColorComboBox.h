#pragma once

#include <QColor>
#include <QWidget>
#include <optional>
#include <vector>

class QComboBox;
class QToolButton;

namespace platform {

// A colour box: a drop-down list of colour swatches (the X11 colour set in
// its order, names not shown) and a button that opens a colour dialog for
// any other colour. It holds colour values as the settings encode them: with
// bit 31 set a system colour by index, otherwise 0x00BBGGRR.
class ColorComboBox : public QWidget {
    Q_OBJECT
public:
    struct NamedColor {
        const char* name;
        quint32 value;
    };
    // The X11 colour set, each colour once, in the order of X.org's rgb.txt.
    static const std::vector<NamedColor>& x11Colors();
    // The colour a value stands for now (a system colour follows the palette).
    static QColor resolve(quint32 value);

    explicit ColorComboBox(QWidget* parent = nullptr);

    // The value chosen, or none.
    std::optional<quint32> colorValue() const;
    // Selects the swatch holding exactly this value; a value the list lacks
    // gets a swatch of its own at the top, so it is kept bit for bit.
    void setColorValue(quint32 value);
    void clearColor();

    QComboBox* swatches() const { return swatches_; }
    QToolButton* otherColorButton() const { return other_; }

signals:
    void colorChanged();

private:
    void chooseOtherColor();

    QComboBox* swatches_;
    QToolButton* other_;
};

} // namespace platform

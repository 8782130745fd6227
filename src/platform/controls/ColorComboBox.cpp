/*
 * Builds a colour picker from a combo box whose items carry encoded colour values in Qt::UserRole
 * and no text, plus a button that opens a colour dialog. A private delegate paints each list row
 * as a swatch and a private combo box subclass paints the chosen swatch in the closed box, both
 * turning the stored value into a colour through resolve. A value set from outside or chosen in
 * the dialog that the list lacks is inserted as a new item at the top, so the list can grow while
 * in use. Changes of the inner box's current index are forwarded as colorChanged.
 */
#include "platform/controls/ColorComboBox.h"

#include "platform/controls/DropDownBelow.h"
#include "settings/ColorAndFont.h"

#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace platform {

namespace {

// Height in pixels of each row of the open list; the delegate's size hint returns it, since rows
// have no text to size them.
constexpr int kSwatchRowHeight = 18;
// Fixed width in pixels of the "..." button beside the box.
constexpr int kOtherButtonWidth = 24;
// Rows shown at once in the open list before it scrolls.
constexpr int kListRows = 16;

// Draws a rectangle filled with the colour and outlined in mid-grey; save and restore leave the
// caller's pen and brush as they were.
void paintSwatch(QPainter* painter, const QRect& area, const QColor& color) {
    painter->save();
    painter->setPen(QColor(0x80, 0x80, 0x80));
    painter->setBrush(color);
    // A rectangle outlined with a one-pixel pen extends one pixel past its width and height, so
    // shrinking the right and bottom edges by one keeps the outline inside area.
    painter->drawRect(area.adjusted(0, 0, -1, -1));
    painter->restore();
}

// Items hold their encoded value in Qt::UserRole; an item without one reads as 0.
quint32 valueAt(const QModelIndex& index) {
    return index.data(Qt::UserRole).toUInt();
}

// The list's rows: a selection background and the swatch, no text.
class SwatchDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Lets the style draw the row's background and selection state with the label removed, then
    // paints the swatch on top, inset 4 pixels left and right and 2 top and bottom.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        // Clearing the text and the HasDisplay feature stops the style from drawing or reserving
        // room for a label.
        background.features.setFlag(QStyleOptionViewItem::HasDisplay, false);
        const QWidget* widget = option.widget;
        // Without a widget there is no style to ask, and only the swatch is painted.
        QStyle* style = widget ? widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
        paintSwatch(painter, option.rect.adjusted(4, 2, -4, -2),
                    ColorComboBox::resolve(valueAt(index)));
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Keeps the default width and fixes the height at kSwatchRowHeight.
        return {QStyledItemDelegate::sizeHint(option, index).width(), kSwatchRowHeight};
    }
};

// The closed box shows the chosen swatch where a box shows its text.
class SwatchBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    // Draws the closed box's frame and arrow with no text or icon, then paints the chosen swatch
    // where the text would go, inset 2 pixels left and right and 3 top and bottom; with no current
    // item the field stays empty.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (currentIndex() < 0)
            return;
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, this);
        paintSwatch(&painter, field.adjusted(2, 3, -2, -3),
                    ColorComboBox::resolve(currentData().toUInt()));
    }
};

} // namespace

// Built once on the first call as a function-local static and shared by every box. Values use the
// 0x00BBGGRR encoding, none has bit 31 set, and the constructor adds them to the list in this
// order.
const std::vector<ColorComboBox::NamedColor>& ColorComboBox::x11Colors() {
    static const std::vector<NamedColor> colors = {
        {"snow", 0xFAFAFF},
        {"GhostWhite", 0xFFF8F8},
        {"WhiteSmoke", 0xF5F5F5},
        {"gainsboro", 0xDCDCDC},
        {"FloralWhite", 0xF0FAFF},
        {"OldLace", 0xE6F5FD},
        {"linen", 0xE6F0FA},
        {"AntiqueWhite", 0xD7EBFA},
        {"PapayaWhip", 0xD5EFFF},
        {"BlanchedAlmond", 0xCDEBFF},
        {"bisque", 0xC4E4FF},
        {"PeachPuff", 0xB9DAFF},
        {"NavajoWhite", 0xADDEFF},
        {"moccasin", 0xB5E4FF},
        {"cornsilk", 0xDCF8FF},
        {"ivory", 0xF0FFFF},
        {"LemonChiffon", 0xCDFAFF},
        {"seashell", 0xEEF5FF},
        {"honeydew", 0xF0FFF0},
        {"MintCream", 0xFAFFF5},
        {"azure", 0xFFFFF0},
        {"AliceBlue", 0xFFF8F0},
        {"lavender", 0xFAE6E6},
        {"LavenderBlush", 0xF5F0FF},
        {"MistyRose", 0xE1E4FF},
        {"white", 0xFFFFFF},
        {"black", 0x000000},
        {"DarkSlateGray", 0x4F4F2F},
        {"DimGray", 0x696969},
        {"SlateGray", 0x908070},
        {"LightSlateGray", 0x998877},
        {"gray", 0xBEBEBE},
        {"LightGrey", 0xD3D3D3},
        {"MidnightBlue", 0x701919},
        {"navy", 0x800000},
        {"CornflowerBlue", 0xED9564},
        {"DarkSlateBlue", 0x8B3D48},
        {"SlateBlue", 0xCD5A6A},
        {"MediumSlateBlue", 0xEE687B},
        {"LightSlateBlue", 0xFF7084},
        {"MediumBlue", 0xCD0000},
        {"RoyalBlue", 0xE16941},
        {"blue", 0xFF0000},
        {"DodgerBlue", 0xFF901E},
        {"DeepSkyBlue", 0xFFBF00},
        {"SkyBlue", 0xEBCE87},
        {"LightSkyBlue", 0xFACE87},
        {"SteelBlue", 0xB48246},
        {"LightSteelBlue", 0xDEC4B0},
        {"LightBlue", 0xE6D8AD},
        {"PowderBlue", 0xE6E0B0},
        {"PaleTurquoise", 0xEEEEAF},
        {"DarkTurquoise", 0xD1CE00},
        {"MediumTurquoise", 0xCCD148},
        {"turquoise", 0xD0E040},
        {"cyan", 0xFFFF00},
        {"LightCyan", 0xFFFFE0},
        {"CadetBlue", 0xA09E5F},
        {"MediumAquamarine", 0xAACD66},
        {"aquamarine", 0xD4FF7F},
        {"DarkGreen", 0x006400},
        {"DarkOliveGreen", 0x2F6B55},
        {"DarkSeaGreen", 0x8FBC8F},
        {"SeaGreen", 0x578B2E},
        {"MediumSeaGreen", 0x71B33C},
        {"LightSeaGreen", 0xAAB220},
        {"PaleGreen", 0x98FB98},
        {"SpringGreen", 0x7FFF00},
        {"LawnGreen", 0x00FC7C},
        {"green", 0x00FF00},
        {"chartreuse", 0x00FF7F},
        {"MediumSpringGreen", 0x9AFA00},
        {"GreenYellow", 0x2FFFAD},
        {"LimeGreen", 0x32CD32},
        {"YellowGreen", 0x32CD9A},
        {"ForestGreen", 0x228B22},
        {"OliveDrab", 0x238E6B},
        {"DarkKhaki", 0x6BB7BD},
        {"khaki", 0x8CE6F0},
        {"PaleGoldenrod", 0xAAE8EE},
        {"LightGoldenrodYellow", 0xD2FAFA},
        {"LightYellow", 0xE0FFFF},
        {"yellow", 0x00FFFF},
        {"gold", 0x00D7FF},
        {"LightGoldenrod", 0x82DDEE},
        {"goldenrod", 0x20A5DA},
        {"DarkGoldenrod", 0x0B86B8},
        {"RosyBrown", 0x8F8FBC},
        {"IndianRed", 0x5C5CCD},
        {"SaddleBrown", 0x13458B},
        {"sienna", 0x2D52A0},
        {"peru", 0x3F85CD},
        {"burlywood", 0x87B8DE},
        {"beige", 0xDCF5F5},
        {"wheat", 0xB3DEF5},
        {"SandyBrown", 0x60A4F4},
        {"tan", 0x8CB4D2},
        {"chocolate", 0x1E69D2},
        {"firebrick", 0x2222B2},
        {"brown", 0x2A2AA5},
        {"DarkSalmon", 0x7A96E9},
        {"salmon", 0x7280FA},
        {"LightSalmon", 0x7AA0FF},
        {"orange", 0x00A5FF},
        {"DarkOrange", 0x008CFF},
        {"coral", 0x507FFF},
        {"LightCoral", 0x8080F0},
        {"tomato", 0x4763FF},
        {"OrangeRed", 0x0045FF},
        {"red", 0x0000FF},
        {"HotPink", 0xB469FF},
        {"DeepPink", 0x9314FF},
        {"pink", 0xCBC0FF},
        {"LightPink", 0xC1B6FF},
        {"PaleVioletRed", 0x9370DB},
        {"maroon", 0x6030B0},
        {"MediumVioletRed", 0x8515C7},
        {"VioletRed", 0x9020D0},
        {"magenta", 0xFF00FF},
        {"violet", 0xEE82EE},
        {"plum", 0xDDA0DD},
        {"orchid", 0xD670DA},
        {"MediumOrchid", 0xD355BA},
        {"DarkOrchid", 0xCC3299},
        {"DarkViolet", 0xD30094},
        {"BlueViolet", 0xE22B8A},
        {"purple", 0xF020A0},
        {"MediumPurple", 0xDB7093},
        {"thistle", 0xD8BFD8},
        {"DarkGrey", 0xA9A9A9},
        {"DarkBlue", 0x8B0000},
        {"DarkCyan", 0x8B8B00},
        {"DarkMagenta", 0x8B008B},
        {"DarkRed", 0x00008B},
        {"LightGreen", 0x90EE90},
    };
    return colors;
}

QColor ColorComboBox::resolve(quint32 value) {
    // With kSystemColorFlag set, the low byte is the system colour's index and the palette decides
    // the colour; otherwise the low three bytes are red, green and blue from the least significant
    // up, so 0x00804020 gives red 0x20, green 0x40, blue 0x80.
    if (value & kSystemColorFlag)
        return systemColor(int(value & 0xFF));
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// Lays the swatch box and the button side by side with no margins, fills the list from x11Colors,
// starts with no colour chosen, and connects the signals last.
ColorComboBox::ColorComboBox(QWidget* parent)
    : QWidget(parent)
    , swatches_(new SwatchBox(this))
    , other_(new QToolButton(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // A fixed vertical policy keeps the widget at its own height, so a layout does not stretch it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The delegate is parented to the box and is deleted with it.
    swatches_->setItemDelegate(new SwatchDelegate(swatches_));
    // The list opens below the box, at most kListRows rows tall.
    platform::dropDownBelow(swatches_, kListRows);
    for (const NamedColor& color : x11Colors()) {
        // The item's text is empty, so a row shows only its swatch; the value goes to
        // Qt::UserRole, where valueAt and currentData read it.
        swatches_->addItem(QString(), QVariant::fromValue(color.value));
        // Not shown, but read out to those who cannot see the swatch.
        swatches_->setItemData(swatches_->count() - 1, QString::fromLatin1(color.name),
                               Qt::AccessibleTextRole);
    }
    // Adding the first item to an empty combo box selects it; going back to -1 starts with no
    // colour, which colorValue reports as none.
    swatches_->setCurrentIndex(-1);
    other_->setText(QStringLiteral("..."));
    other_->setFixedWidth(kOtherButtonWidth);
    layout->addWidget(swatches_, 1);
    layout->addWidget(other_);
    // Focus given to this widget goes to the swatch box.
    setFocusProxy(swatches_);
    // Connected only after the list is filled and cleared, so building the widget emits nothing;
    // from then on each change of the current index, clearing included, emits colorChanged.
    connect(swatches_, &QComboBox::currentIndexChanged, this, &ColorComboBox::colorChanged);
    connect(other_, &QToolButton::clicked, this, &ColorComboBox::chooseOtherColor);
}

// Index -1 means nothing is chosen; otherwise the current item's stored value is returned.
std::optional<quint32> ColorComboBox::colorValue() const {
    if (swatches_->currentIndex() < 0)
        return std::nullopt;
    return swatches_->currentData().toUInt();
}

void ColorComboBox::setColorValue(quint32 value) {
    // findData looks in Qt::UserRole for an exactly equal value, so two values giving the same
    // colour stay distinct items.
    int index = swatches_->findData(QVariant::fromValue(value));
    if (index < 0) {
        // Not found: the value gets a new item at index 0, named for accessibility with
        // ColorToHTML's text. Calling again with the same value then finds that item instead of
        // adding another.
        index = 0;
        swatches_->insertItem(index, QString(), QVariant::fromValue(value));
        swatches_->setItemData(index, ColorToHTML(value), Qt::AccessibleTextRole);
    }
    swatches_->setCurrentIndex(index);
}

// Removes only the selection; items inserted by setColorValue stay in the list.
void ColorComboBox::clearColor() {
    swatches_->setCurrentIndex(-1);
}

void ColorComboBox::chooseOtherColor() {
    const auto current = colorValue();
    // The dialog opens on the current colour, resolved through the palette for a system colour, or
    // on white when nothing is chosen.
    const QColor chosen = QColorDialog::getColor(current ? resolve(*current) : QColor(Qt::white),
                                                 this, QStringLiteral("Chọn màu"));
    // A cancelled dialog returns an invalid colour, and the value stays as it was.
    if (!chosen.isValid())
        return; // cancelled
    // Packs the colour as 0x00BBGGRR without the system flag, the reverse of resolve's second
    // branch: red 0x20, green 0x40, blue 0x80 gives 0x00804020. A colour picked this way is always
    // a plain colour, never a system one.
    setColorValue(quint32(chosen.red()) | quint32(chosen.green()) << 8 |
                  quint32(chosen.blue()) << 16);
}

} // namespace platform

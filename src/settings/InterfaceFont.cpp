#include "settings/InterfaceFont.h"

#include "platform/controls/CloseUpComboBox.h"
#include "platform/grid/GridView.h"
#include "settings/ColorAndFont.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QWidget>

namespace {

constexpr int kInterfacePoints = 10;

// Items on the tool bar or in a bar menu follow the bar's font.
bool isBarItem(const QWidget* widget) {
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const QToolBar*>(w) || qobject_cast<const QMenu*>(w))
            return true;
    return false;
}

bool takesInterfaceFont(const QWidget* w) {
    if (qobject_cast<const QMenu*>(w) || qobject_cast<const QToolBar*>(w))
        return true;
    if (isBarItem(w))
        return false;
    if (qobject_cast<const platform::CloseUpComboBox*>(w)) // the look-up box
        return false;
    // A bare QWidget is a panel; subclasses without a rule (the page view,
    // layout containers, the splitter) keep their fonts.
    return w->metaObject() == &QWidget::staticMetaObject ||
           qobject_cast<const platform::GridView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w);
}

} // namespace

QFont interfaceFont() {
    QFont font(QStringLiteral("Segoe UI"), kInterfacePoints);
    SetFontQuality(font);
    return font;
}

void SetInterfaceFont(QObject* component) {
    auto* widget = qobject_cast<QWidget*>(component);
    if (widget && takesInterfaceFont(widget))
        widget->setFont(interfaceFont());
}

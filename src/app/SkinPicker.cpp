// The main window's skin picker under "Hệ thống → Giao diện": filled from the
// skin package at creation, the stored skin selected, every change applied,
// given the interface font and remembered.

#include "app/MainWindow.h"

#include "app/Application.h"
#include "data/DictionaryDM.h"
#include "platform/controls/DropDownBelow.h"
#include "platform/skins/SkinEngine.h"
#include "render/ContentPane.h"
#include "settings/GlobalSettings.h"
#include "settings/InterfaceDM.h"
#include "settings/InterfaceFont.h"
#include "tools/SampleWorksWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QWidgetAction>

namespace {
constexpr int kPickerWidth = 150;
constexpr int kPickerRows = 16;
} // namespace

void TfrmMain::createSkinPicker() {
    bcbInterface = new QComboBox(pmInterface);
    bcbInterface->setObjectName(QStringLiteral("bcbInterface"));
    bcbInterface->setEditable(true);
    bcbInterface->setInsertPolicy(QComboBox::NoInsert);
    bcbInterface->setFixedWidth(kPickerWidth);
    platform::dropDownBelow(bcbInterface, kPickerRows);
    auto* holder = new QWidgetAction(pmInterface);
    holder->setDefaultWidget(bcbInterface);
    pmInterface->addAction(holder);

    connect(bcbInterface, &QComboBox::currentIndexChanged, this, [this] { bcbInterfaceChange(); });
    // Text typed and committed: a skin's name (letter case aside) selects it;
    // anything else is tried as it stands.
    connect(bcbInterface->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        const QString typed = bcbInterface->lineEdit()->text();
        const int match = bcbInterface->findText(typed, Qt::MatchFixedString);
        if (match >= 0 && match != bcbInterface->currentIndex()) {
            bcbInterface->setCurrentIndex(match);
            return;
        }
        if (match < 0) {
            const QSignalBlocker quiet(bcbInterface);
            bcbInterface->setCurrentIndex(-1);
            bcbInterface->setEditText(typed);
        }
        bcbInterfaceChange();
    });
}

QString TfrmMain::skinPackagePath() const {
    return dm.programFolder() + QStringLiteral("AllSkins.skinres");
}

bool TfrmMain::setUpSkins() {
    QStringList names;
    try {
        platform::skins::listSkinNames(skinPackagePath(), names);
    } catch (const platform::SkinPackageError& e) {
        ZentavoApplication::showError(e.message);
        return false;
    }
    {
        // The picker starts empty: filling it must not select the first.
        const QSignalBlocker quiet(bcbInterface);
        bcbInterface->addItems(names);
        bcbInterface->setCurrentIndex(-1);
    }
    dm.ReadActiveStyle();
    if (TInterfaceDM* looks = interfaceDM()) {
        looks->SkinLookAndFeel.groupCaptionFont = QFont(QStringLiteral("Segoe UI"), 10);
        looks->SkinLookAndFeel.itemCaptionFont = QFont(QStringLiteral("Segoe UI"), 10);
    }
    const int position = GlobalActiveStyle - 1;
    if (position >= 0 && position < bcbInterface->count()) {
        bcbInterface->setCurrentIndex(position); // runs the change
    } else if (position != -1) {
        // Out of range: nothing selected, yet it counts as a change.
        bcbInterface->setEditText(QString());
        bcbInterfaceChange();
    }
    return true;
}

void TfrmMain::bcbInterfaceChange() {
    const QString name = bcbInterface->currentText();
    try {
        if (platform::skins::loadUserSkin(skinPackagePath(), name)) {
            platform::skins::switchToUserSkin();
            repaintPagesForSkin();
        }
    } catch (const platform::SkinPackageError& e) {
        ZentavoApplication::showError(e.message);
        return;
    }
    for (QObject* component : components())
        SetInterfaceFont(component);
    GlobalActiveStyle = bcbInterface->currentIndex() + 1;
    GlobalActiveName = bcbInterface->currentText();
    dm.WirteActiveStyle();
}

void TfrmMain::repaintPagesForSkin() {
    // Pages in the window colour follow the skin's base colour.
    if (vIsInit)
        return;
    ShowContentWord();
    for (TfrmSampleHanViet* samples : findChildren<TfrmSampleHanViet*>())
        samples->LoadContentSamples();
}

#include "app/OptionsDialog.h"

#include "app/Application.h"
#include "app/Startup.h"
#include "data/DictionaryDM.h"
#include "platform/ProgramFolder.h"
#include "platform/controls/ColorComboBox.h"
#include "platform/controls/DropDownBelow.h"
#include "platform/registry/RegistryStore.h"
#include "platform/skins/SkinEngine.h"
#include "settings/ColorAndFont.h"
#include "settings/GlobalSettings.h"
#include "settings/SettingsStore.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

using platform::RegistryError;
using platform::RegistryKey;
using platform::RegRoot;

using namespace settings;

namespace {

constexpr int kClientWidth = 394;
constexpr int kClientHeight = 372;
constexpr int kPageMargin = 16;
constexpr int kRowSpacing = 8;
constexpr int kWideControl = 166;
constexpr int kOpenDictWidth = 150;
constexpr int kButtonWidth = 85;
constexpr int kButtonHeight = 25;
constexpr int kListRows = 16;
// The stored Han size is the list position plus this.
constexpr int kSizeOffset = 4;

const QColor kPageColor(242, 243, 244);

const QString kUnreadableHanColor =
    QStringLiteral("Màu nội dung chữ Hán đang trùng với màu nền văn bản, nên chữ Hán "
                   "trên trang sẽ không nhìn thấy được.\n\nHãy chọn cho chữ Hán một màu "
                   "khác với màu nền.");

// A position the list has, or none.
int positionIn(const QComboBox* list, int position) {
    return position >= 0 && position < list->count() ? position : -1;
}

// A box left empty keeps its colour's default: the Han colour's is the
// highlight, never the page's own background.
quint32 colorOf(const platform::ColorComboBox* box, quint32 fallback) {
    return box->colorValue().value_or(fallback);
}

QComboBox* fixedList(const QStringList& entries, int width, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->addItems(entries);
    platform::dropDownBelow(list, kListRows);
    list->setCurrentIndex(-1);
    list->setFixedWidth(width);
    return list;
}

} // namespace

QStringList TfrmOptions::installedFonts() {
    // A family that several foundries make is listed once a foundry, as
    // "C059 [urw]"; the list names the family once.
    static const QRegularExpression foundry(QStringLiteral(" \\[[^\\]]*\\]$"));
    QStringList fonts;
    for (QString family : QFontDatabase::families())
        fonts << family.remove(foundry);
    // The Windows faces the interface and the pages name are drawn with
    // installed faces (see registerFontSubstitutes); they are offered too, so
    // the default face is an entry of the list.
    for (const auto& [face, substitutes] : windowsFaces())
        if (std::any_of(substitutes.begin(), substitutes.end(),
                        [&](const QString& s) { return fonts.contains(s, Qt::CaseInsensitive); }))
            fonts << face;
    std::sort(fonts.begin(), fonts.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    fonts.erase(std::unique(fonts.begin(), fonts.end(),
                            [](const QString& a, const QString& b) {
                                return a.compare(b, Qt::CaseInsensitive) == 0;
                            }),
                fonts.end());
    return fonts;
}

TfrmOptions::TfrmOptions(TfrmDictionaryDM& dataModule, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
    , dm(dataModule) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Tùy chọn"));
    setModal(true);
    setFont(QFont(QStringLiteral("Segoe UI"), 10));
    setFixedSize(kClientWidth, kClientHeight);
    createControls();

    // Centred on the screen (a dialog would otherwise centre on its owner).
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
}

TfrmOptions::~TfrmOptions() = default;

void TfrmOptions::createControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);

    pgOptions = new QTabWidget(this);
    pgOptions->setObjectName(QStringLiteral("pgOptions"));
    // The pages' own colour is the designed look; a skin brings its own.
    QPalette pagePalette = pgOptions->palette();
    if (!platform::skins::userSkin())
        pagePalette.setColor(QPalette::Window, kPageColor);
    pgOptions->setPalette(pagePalette);

    // A page of captioned rows: captions right-aligned beside their controls.
    const auto page = [&](const QString& name) {
        auto* w = new QWidget(pgOptions);
        w->setObjectName(name);
        w->setAutoFillBackground(true);
        w->setPalette(pagePalette);
        auto* grid = new QGridLayout(w);
        grid->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
        grid->setVerticalSpacing(kRowSpacing);
        grid->setColumnStretch(0, 1);
        return w;
    };
    const auto row = [](QWidget* w, const QString& caption, QWidget* control) {
        auto* grid = static_cast<QGridLayout*>(w->layout());
        auto* label = new QLabel(caption, w);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(control);
        const int r = grid->count() / 2; // two cells a row
        grid->addWidget(label, r, 0);
        grid->addWidget(control, r, 1, Qt::AlignLeft);
        return label;
    };

    tsFormat = page(QStringLiteral("tsFormat"));
    cbFontName = fixedList(installedFonts(), kWideControl, tsFormat);
    cbFontName->setObjectName(QStringLiteral("cbFontName"));
    ccbBgColor = new platform::ColorComboBox(tsFormat);
    ccbBgColor->setObjectName(QStringLiteral("ccbBgColor"));
    ccbBgColor->setFixedWidth(kWideControl);
    ccbMauchuHan = new platform::ColorComboBox(tsFormat);
    ccbMauchuHan->setObjectName(QStringLiteral("ccbMauchuHan"));
    ccbMauchuHan->setFixedWidth(kWideControl);
    cbKichthuocHan =
        fixedList({QStringLiteral("Trung bình"), QStringLiteral("Lớn"), QStringLiteral("Lớn hơn")},
                  kWideControl, tsFormat);
    cbKichthuocHan->setObjectName(QStringLiteral("cbKichthuocHan"));
    row(tsFormat, QStringLiteral("Phông chữ"), cbFontName);
    row(tsFormat, QStringLiteral("Màu nền văn bản"), ccbBgColor);
    row(tsFormat, QStringLiteral("Màu nội dung chữ Hán"), ccbMauchuHan);
    row(tsFormat, QStringLiteral("Kích thước chữ Hán"), cbKichthuocHan);
    static_cast<QGridLayout*>(tsFormat->layout())->setRowStretch(4, 1);

    tsSystem = page(QStringLiteral("tsSystem"));
    cbOpenDict = fixedList({QStringLiteral("Tất cả"), QStringLiteral("Chữ ngẫu nhiên"),
                            QStringLiteral("Bộ thủ"), QStringLiteral("Số nét")},
                           kOpenDictWidth, tsSystem);
    cbOpenDict->setObjectName(QStringLiteral("cbOpenDict"));
    cbStartWin = new QCheckBox(tsSystem);
    cbStartWin->setObjectName(QStringLiteral("cbStartWin"));
    row(tsSystem, QStringLiteral("Mở ứng dụng theo"), cbOpenDict);
    lbStartWin = row(tsSystem, QStringLiteral("Khởi động cùng Windows"), cbStartWin);
    // Starting with the system is kept but never offered.
    lbStartWin->hide();
    cbStartWin->hide();
    cbStartWin->installEventFilter(this);
    static_cast<QGridLayout*>(tsSystem->layout())->setRowStretch(2, 1);

    pgOptions->addTab(tsFormat, QStringLiteral(" Định dạng "));
    pgOptions->addTab(tsSystem, QStringLiteral("  Hệ thống  "));
    pgOptions->setCurrentIndex(0);
    layout->addWidget(pgOptions, 1);

    acDefault = new QAction(QStringLiteral("&Mặc định"), this);
    acOK = new QAction(QStringLiteral("Đồ&ng ý"), this);
    connect(acDefault, &QAction::triggered, this, &TfrmOptions::acDefaultExecute);
    connect(acOK, &QAction::triggered, this, &TfrmOptions::acOKExecute);

    const auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setFixedSize(kButtonWidth, kButtonHeight);
        // Neither Enter nor Escape presses a button.
        b->setAutoDefault(false);
        b->setDefault(false);
        return b;
    };
    btnDefault = button(QStringLiteral("btnDefault"), acDefault->text());
    btnOK = button(QStringLiteral("btnOK"), acOK->text());
    btnCancel = button(QStringLiteral("btnCancel"), QStringLiteral("&Bỏ qua"));
    connect(btnDefault, &QPushButton::clicked, acDefault, &QAction::trigger);
    connect(btnOK, &QPushButton::clicked, acOK, &QAction::trigger);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmOptions::reject);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(btnDefault);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
}

void TfrmOptions::FormCreate() {
    LoadOptions();
    if (dm.vStartWin)
        cbStartWin->setChecked(true);
}

void TfrmOptions::LoadOptions() {
    // Each value goes into its control as soon as it is read; the first
    // failure ends the load silently, leaving the rest as they are.
    try {
        const RegistryKey key = RegistryKey::open(RegRoot::CurrentUser, kOptionsKey, false);
        cbOpenDict->setCurrentIndex(positionIn(cbOpenDict, key.readInteger(kOpenDict)));
        const QString font = key.readString(kFontName);
        cbFontName->setCurrentIndex(
            font.isEmpty() ? -1 : cbFontName->findText(font, Qt::MatchFixedString));
        ccbBgColor->setColorValue(quint32(key.readInteger(kBgColor)));
        ccbMauchuHan->setColorValue(quint32(key.readInteger(kMauchuHan)));
        cbKichthuocHan->setCurrentIndex(
            positionIn(cbKichthuocHan, key.readInteger(kKichthuocHan) - kSizeOffset));
    } catch (const RegistryError&) {
    }
}

QString TfrmOptions::chosenFontName() const {
    // With no face chosen the default face is stored: otherwise the save
    // would stop after the first value.
    return cbFontName->currentIndex() < 0 ? kDefaultFontName : cbFontName->currentText();
}

void TfrmOptions::SaveOptions() {
    std::optional<RegistryKey> key;
    try {
        key = RegistryKey::open(RegRoot::CurrentUser, kOptionsKey, true);
    } catch (const RegistryError&) {
        return; // nothing written, nothing said
    }
    key->writeInteger(kOpenDict, cbOpenDict->currentIndex());
    key->writeString(kFontName, chosenFontName());
    key->writeInteger(kBgColor, qint32(colorOf(ccbBgColor, kDefaultBgColor)));
    key->writeInteger(kMauchuHan, qint32(colorOf(ccbMauchuHan, kDefaultMauchuHan)));
    key->writeInteger(kKichthuocHan, cbKichthuocHan->currentIndex() + kSizeOffset);
}

bool TfrmOptions::hanColorReadable() const {
    return !sameDrawnColor(colorOf(ccbMauchuHan, kDefaultMauchuHan),
                           colorOf(ccbBgColor, kDefaultBgColor));
}

void TfrmOptions::acOKExecute() {
    if (!hanColorReadable()) {
        // Every linked character would vanish into the page.
        QMessageBox::warning(this, windowTitle(), kUnreadableHanColor);
        ccbMauchuHan->setFocus();
        return;
    }
    try {
        SaveOptions();
        FontName = chosenFontName();
        dm.vBgColor = colorOf(ccbBgColor, kDefaultBgColor);
        dm.vMauchuHan = colorOf(ccbMauchuHan, kDefaultMauchuHan);
        dm.vKichthuocHan = cbKichthuocHan->currentIndex() + kSizeOffset;
        dm.vOpenDict = cbOpenDict->currentIndex();
        dm.vOptionsStored = true; // pages now follow the fields
    } catch (const std::exception& e) {
        // What was written stays written; memory keeps the old values.
        ZentavoApplication::showError(QString::fromUtf8(e.what()));
    }
    done(mrOk);
}

void TfrmOptions::acDefaultExecute() {
    try {
        const RegistryKey key = RegistryKey::open(RegRoot::CurrentUser, kOptionsKey, true);
        try {
            key.writeInteger(kOpenDict, kDefaultOpenDict);
            key.writeString(kFontName, kDefaultFontName);
            key.writeInteger(kBgColor, qint32(kDefaultBgColor));
            key.writeInteger(kMauchuHan, qint32(kDefaultMauchuHan));
            key.writeInteger(kKichthuocHan, kDefaultKichthuocHan);
        } catch (const RegistryError& e) {
            ZentavoApplication::showError(e.text());
        }
    } catch (const RegistryError&) {
        // The key cannot be opened: nothing is written.
    }
    LoadOptions();
}

void TfrmOptions::cbStartWinFocusChanged() {
    const QString command = cbStartWin->isChecked() ? u'"' + programFilePath() + u'"' : QString();
    try {
        dm.SetRegistryData(RegRoot::LocalMachine, kRunKey, kRunValue, TfrmDictionaryDM::rdString,
                           command);
    } catch (const std::exception&) {
        // Without the right to write the machine's store, nothing happens.
    }
}

void TfrmOptions::reject() {
    done(mrCancel);
}

void TfrmOptions::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        event->accept(); // neither closes the dialog
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TfrmOptions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cbStartWin &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        cbStartWinFocusChanged();
    return QDialog::eventFilter(watched, event);
}

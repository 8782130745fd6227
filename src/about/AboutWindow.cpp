#include "about/AboutWindow.h"

#include "about/GuideViewer.h"
#include "app/Version.h"
#include "platform/ProgramFolder.h"
#include "platform/htmlview/HtmlView.h"
#include "platform/shell/Shell.h"
#include "settings/ColorAndFont.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Windows-1252 where it differs from Latin-1: 0x80 to 0x9F (0 = unassigned).
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The windows-1252 byte of a code point, or -1.
int windows1252Byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == cp)
            return 0x80 + i;
    }
    return -1;
}

QFont makeFont(const QString& family, int points, bool bold = false) {
    QFont f(family, points);
    f.setBold(bold);
    return f;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& place,
              const QFont& font, const QColor& colour, Qt::Alignment alignment) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(place);
    l->setFont(font);
    l->setAlignment(alignment | Qt::AlignTop);
    // The faces standing in for the Windows ones run wider: a label grows
    // away from its aligned edge rather than cut its text.
    const int needed = l->sizeHint().width();
    if (needed > place.width()) {
        QRect wider = place;
        if (alignment & Qt::AlignRight)
            wider.setLeft(place.right() + 1 - needed);
        else
            wider.setWidth(needed);
        l->setGeometry(wider);
    }
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
    return l;
}

// The About page as a word processor saves it; Vietnamese letters beyond
// windows-1252 become character references when the page is made.
const char kAboutPage[] = R"html(<html>

<head>
<meta http-equiv=Content-Type content="text/html; charset=windows-1252">
<style>
<!--
 /* Font Definitions */
 @font-face
	{font-family:"Segoe UI";
	panose-1:2 11 5 2 4 2 4 2 2 3;}
 /* Style Definitions */
 p.MsoNormal, li.MsoNormal, div.MsoNormal
	{margin-top:0in;
	margin-right:0in;
	margin-bottom:8.0pt;
	margin-left:0in;
	line-height:107%;
	font-size:11.0pt;
	font-family:"Segoe UI",sans-serif;}
a:link, span.MsoHyperlink
	{color:blue;
	text-decoration:underline;}
a:visited, span.MsoHyperlinkFollowed
	{color:#954F72;
	text-decoration:underline;}
.MsoChpDefault
	{font-family:"Segoe UI",sans-serif;}
.MsoPapDefault
	{margin-bottom:8.0pt;
	line-height:107%;}
@page WordSection1
	{size:8.5in 11.0in;
	margin:1.0in 1.0in 1.0in 1.0in;}
div.WordSection1
	{page:WordSection1;}
-->
</style>

</head>

<body lang=EN-US link=blue vlink="#954F72">

<div class=WordSection1>

<p class=MsoNormal style='margin-bottom:10.2pt;line-height:150%'><b><span
style='font-size:12.0pt;line-height:150%;color:maroon'>Phần mềm Zentavo</span></b><span
style='font-size:12.0pt;line-height:150%'> là một phần mềm dùng để tra cứu chữ Hán-Việt.</span></p>

<p class=MsoNormal style='margin-bottom:10.2pt;line-height:150%'><span
style='font-size:12.0pt;line-height:150%'>Nguồn dữ liệu có trong phần mềm được chúng tôi sử dụng chủ yếu từ dữ liệu
Unihan của Unicode (gói unicode-data, giấy phép Unicode, đã được chúng tôi chỉnh sửa) và bảng gõ Hán Việt
vi-han.mim của m17n-db (giấy phép LGPL 2.1 trở lên). Nguyên văn chữ Hán của các tác phẩm: Đường thi tam bách
thủ và thơ Lý Bạch từ gói npm chinese-poetry 2.0.1 (giấy phép MIT), Kinh Dịch từ Kanseki Repository
(KR1a0001, giấy phép CC BY-SA 4.0), Tạp A-hàm theo bản Đại Chính (thuộc phạm vi công cộng). Phần chấm câu
kinh A-hàm, phần nghĩa, từ ghép và bản dịch do nhóm Zentavo biên soạn.</span></p>

<p class=MsoNormal style='margin-bottom:10.2pt;line-height:150%'><span
style='font-size:12.0pt;line-height:150%'>Phần mềm được phát hành miễn phí.</span></p>

<p class=MsoNormal style='margin-bottom:10.2pt;line-height:150%'><span
style='font-size:12.0pt;line-height:150%'>Rất mong nhận được ý kiến đóng góp của các bạn.</span></p>

<p class=MsoNormal>&nbsp;</p>

</div>

</body>

</html>
)html";

} // namespace

QIcon programIcon() {
    // A static library does not register its resources by itself.
    Q_INIT_RESOURCE(icons);
    return QIcon(QStringLiteral(":/icons/zentavo.svg"));
}

void openUserGuide(QWidget* owner) {
    const QString guide = programFolder() + QStringLiteral("UserGuide.pdf");
    // Never a command that does nothing: the desktop's viewer when it has
    // one, else ours.
    if (!QFileInfo::exists(guide) || !platform::desktopOpens(QStringLiteral("application/pdf")) ||
        !platform::openDocument(guide))
        TfrmGuideViewer::showFor(owner);
}

QByteArray toWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (char32_t cp : text.toUcs4()) {
        const int b = windows1252Byte(cp);
        bytes.append(b < 0 ? '?' : char(b));
    }
    return bytes;
}

QString withCharacterReferences(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (char32_t cp : text.toUcs4()) {
        if (windows1252Byte(cp) >= 0)
            out.append(QChar(char16_t(cp)));
        else
            out.append(QStringLiteral("&#%1;").arg(uint(cp)));
    }
    return out;
}

const QString TfrmGioithieu::kInformationSection = QStringLiteral("10. Cửa sổ Giới thiệu");

TfrmGioithieu::TfrmGioithieu(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmGioithieu"));
    setWindowTitle(QStringLiteral("Giới thiệu Zentavo"));
    setModal(true);
    setFont(makeFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(454, 451);

    const QColor windowText = palette().color(QPalette::WindowText);
    lbTitle = label(this, "lbTitle", QStringLiteral("Zentavo"), {238, 23, 187, 32},
                    makeFont(QStringLiteral("Segoe UI Semibold"), 18, true), QColor(0x80, 0, 0),
                    Qt::AlignRight);
    lbVersion =
        label(this, "lbVersion", QStringLiteral("Version ") + programVersion(), {354, 61, 71, 20},
              makeFont(QStringLiteral("Segoe UI"), 11), windowText, Qt::AlignRight);
    lbCredits =
        label(this, "lbCredits", QStringLiteral("Designed by the Zentavo team"), {211, 87, 214, 17},
              makeFont(QStringLiteral("Segoe UI"), 10), QColor(81, 81, 81), Qt::AlignRight);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(27, 72, 32, 32);
    Image1->setPixmap(programIcon().pixmap(32, 32));

    pnAboutContent = new QWidget(this);
    pnAboutContent->setObjectName(QStringLiteral("pnAboutContent"));
    pnAboutContent->setGeometry(27, 114, 398, 279);
    auto* content = new QVBoxLayout(pnAboutContent);
    content->setContentsMargins(0, 0, 0, 0);
    wbAbout = new platform::HtmlView(pnAboutContent);
    wbAbout->setObjectName(QStringLiteral("wbAbout"));
    content->addWidget(wbAbout);
    // The view shows no menu of its own; here it shows no scroll bars either.
    // A mail link it is left to follow leads nowhere: nothing reaches the desktop.
    wbAbout->setScrollBarsShown(false);
    connect(wbAbout, &platform::HtmlView::beforeNavigate, this,
            [this](const QUrl& url, bool* cancel) { wbAboutBeforeNavigate2(url, cancel); });
    auto* refresh = new QShortcut(QKeySequence::Refresh, wbAbout);
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [this] {
        bool cancel = false;
        wbAboutRefresh(&cancel);
        if (!cancel)
            wbAbout->setPage(wbAbout->pageBytes(), "windows-1252");
    });

    mmAbout = new QPlainTextEdit(this);
    mmAbout->setObjectName(QStringLiteral("mmAbout"));
    mmAbout->setVisible(false);
    QString page = QString::fromUtf8(kAboutPage);
    page.chop(1); // the last line break; every line gets one when the page is handed over
    mmAbout->setPlainText(withCharacterReferences(page));

    lbThinkingAboutIT =
        label(this, "lbThinkingAboutIT", QStringLiteral("Thông tin thêm..."), {27, 415, 97, 17},
              makeFont(QStringLiteral("Segoe UI"), 10), QColor(0, 0, 0xFF), Qt::AlignLeft);
    QFont underlined = lbThinkingAboutIT->font();
    underlined.setUnderline(true);
    lbThinkingAboutIT->setFont(underlined);
    lbThinkingAboutIT->setCursor(Qt::PointingHandCursor);
    lbThinkingAboutIT->installEventFilter(this);

    btnClose = new QPushButton(QStringLiteral("Đó&ng"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(350, 412, 75, 25);
    btnClose->setFont(makeFont(QStringLiteral("Segoe UI"), 10));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    FormCreate();
}

void TfrmGioithieu::FormCreate() {
    for (QWidget* w : {static_cast<QWidget*>(lbTitle), static_cast<QWidget*>(lbVersion),
                       static_cast<QWidget*>(lbCredits), static_cast<QWidget*>(btnClose)}) {
        QFont f = w->font();
        SetFontQuality(f);
        w->setFont(f);
    }
    FIsStartPage = true;
    // Every line ends with a line break, as a multi-line box hands its text over.
    QString text;
    for (const QString& line : mmAbout->toPlainText().split(u'\n'))
        text += line + QStringLiteral("\r\n");
    wbAbout->setPage(toWindows1252(text), "windows-1252");
    FIsStartPage = false;
    fitToPage();
}

void TfrmGioithieu::fitToPage() {
    // The faces standing in for Segoe UI are taller: the panel grows, and the
    // window with it, until every line of the page shows without scrolling.
    wbAbout->setGeometry(pnAboutContent->rect());
    const int grow = std::max(0, wbAbout->pageHeight() - pnAboutContent->height());
    if (grow > 0) {
        pnAboutContent->resize(pnAboutContent->width(), pnAboutContent->height() + grow);
        wbAbout->setGeometry(pnAboutContent->rect());
        for (QWidget* below :
             {static_cast<QWidget*>(lbThinkingAboutIT), static_cast<QWidget*>(btnClose)})
            below->move(below->x(), below->y() + grow);
        setFixedSize(width(), height() + grow);
    }
    // Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TfrmGioithieu::wbAboutBeforeNavigate2(const QUrl& url, bool* cancel) {
    if (FIsStartPage) {
        *cancel = false;
        return;
    }
    const QString address = url.toString();
    // Case-sensitive: "https" is caught, "HTTP" is not.
    if (address.contains(QStringLiteral("http"))) {
        *cancel = true;
        platform::openDocument(address);
        return;
    }
    *cancel = false; // mail links and the rest are the view's
}

void TfrmGioithieu::wbAboutRefresh(bool* cancel) {
    *cancel = true;
}

void TfrmGioithieu::lbThinkingAboutITClick() {
    // The project has no web page of its own yet: the guide says more. Owned
    // by this window, so that it can be used while this one is modal.
    TfrmGuideViewer::showFor(this)->showSection(kInformationSection);
}

bool TfrmGioithieu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lbThinkingAboutIT && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            lbThinkingAboutIT->rect().contains(mouse->position().toPoint())) {
            lbThinkingAboutITClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmGioithieu::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TfrmGioithieu::FormClose() {
    // Nothing more may reach the window from the view while it goes.
    wbAbout->tearDown();
}

#include "tools/TransliterationWindow.h"

#include "data/DictionaryDM.h"
#include "data/WordStatements.h"
#include "data/fb/FbError.h"
#include "data/fb/FbQuery.h"
#include "platform/controls/LimitedPlainTextEdit.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTextCursor>
#include <QVBoxLayout>
#include <optional>

namespace {

const QString kTypeDict = QStringLiteral("TYPE_DICT");
const QString kAWord = QStringLiteral("A_WORD");
const QString kResult = QStringLiteral("RESULT");
const QString kTranslateWord = QStringLiteral("TRANSLATE_WORD");

QFont pixelFont(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

// How the failing character is named in the message: a control character
// or a space would show as nothing between the quotes.
QString describe(const QString& character) {
    const char32_t cp = character.toUcs4().value(0);
    const QString code = QStringLiteral("U+%1").arg(uint(cp), 4, 16, QLatin1Char('0')).toUpper();
    if (QChar::isPrint(cp) && !QChar::isSpace(cp))
        return QStringLiteral("chữ «%1» (%2)").arg(character, code);
    return QStringLiteral("ký tự %1").arg(code);
}

} // namespace

// A lookup the database refused: the character it stopped at and the reason.
struct TfrmPhienAmHanViet::LookupFailed {
    QString character;
    QString reason;
};

TfrmPhienAmHanViet::TfrmPhienAmHanViet(TfrmDictionaryDM& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , qryCheckWord(std::make_unique<fb::FbQuery>(dm.trDictionary())) {
    setObjectName(QStringLiteral("frmPhienAmHanViet"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Phiên âm Hán - Việt"));
    setFont(pixelFont(QStringLiteral("Tahoma"), 11));

    lcPhienAm = new QVBoxLayout(this);
    lcPhienAm->setObjectName(QStringLiteral("lcPhienAm"));

    grHan = new QGroupBox(QStringLiteral("Nhập câu chữ Hán"), this);
    auto* hanLayout = new QVBoxLayout(grHan);
    hanLayout->setSpacing(4);
    mmHan = new platform::LimitedPlainTextEdit(grHan);
    mmHan->setObjectName(QStringLiteral("mmHan"));
    mmHan->setMaxLength(kMaxHanLength);
    mmHan->setTabChangesFocus(true); // Tab reaches the button
    mmHan->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmHan->setFont(pixelFont(QStringLiteral("Times New Roman"), 21));
    btnPhienAm = new QPushButton(QStringLiteral("Phiên Âm"), grHan);
    btnPhienAm->setObjectName(QStringLiteral("btnPhienAm"));
    btnPhienAm->setFixedSize(100, 25);
    btnPhienAm->setFont(pixelFont(QStringLiteral("Tahoma"), 11));
    hanLayout->addWidget(mmHan, 1);
    hanLayout->addWidget(btnPhienAm, 0, Qt::AlignHCenter | Qt::AlignBottom);

    grViet = new QGroupBox(QStringLiteral("Phiên âm sang câu chữ Việt"), this);
    auto* vietLayout = new QVBoxLayout(grViet);
    mmViet = new QPlainTextEdit(grViet);
    mmViet->setObjectName(QStringLiteral("mmViet"));
    mmViet->setReadOnly(true);
    mmViet->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmViet->setFont(pixelFont(QStringLiteral("Segoe UI"), 15));
    vietLayout->addWidget(mmViet);

    lcPhienAm->addWidget(grHan, 1);
    lcPhienAm->addWidget(grViet, 1);

    qryCheckWord->setSQL(words::kCheckWordSQL);
    connect(btnPhienAm, &QPushButton::clicked, this, &TfrmPhienAmHanViet::btnPhienAmClick);

    resize(704, 501);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfrmPhienAmHanViet::~TfrmPhienAmHanViet() = default;

int TfrmPhienAmHanViet::CountWords(const QString& text) {
    return text.isEmpty() ? 0 : int(text.count(u' ')) + 1;
}

void TfrmPhienAmHanViet::btnPhienAmClick() {
    std::optional<LookupFailed> failed;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        mmViet->clear();
        // The box's line breaks are handed on as CR LF, each looked up.
        QString text = mmHan->toPlainText();
        text.replace(u'\n', QStringLiteral("\r\n"));
        try {
            TransliterateText(text);
        } catch (const LookupFailed& e) {
            failed = e;
        }
    }
    // Told once the cursor is back, over what was written before the failure.
    if (failed) {
        QMessageBox::critical(
            this, windowTitle(),
            QStringLiteral("Không phiên âm tiếp được: tra %1 trong từ điển thì gặp lỗi.\n"
                           "Phần đã phiên âm được giữ lại.\n\nLý do: %2")
                .arg(describe(failed->character), failed->reason));
    }
}

void TfrmPhienAmHanViet::TransliterateText(const QString& text) {
    // Written and drawn once at the end, whichever way the run ends: the
    // box would lay out its text again for every piece appended.
    QString out;
    const bool updatesWereEnabled = mmViet->updatesEnabled();
    mmViet->setUpdatesEnabled(false);
    const auto finish = qScopeGuard([&] {
        if (!out.isEmpty()) {
            QTextCursor end(mmViet->document());
            end.movePosition(QTextCursor::End);
            end.insertText(out);
        }
        mmViet->setUpdatesEnabled(updatesWereEnabled);
    });

    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        // A surrogate pair is one character to the dictionary: either half
        // alone would reach the database as malformed text.
        const QChar unit = text.at(i);
        const bool pair = unit.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        i += character.size();
        if (unit.isSurrogate() && !pair) {
            out += character; // half a pair: no character to look up
            continue;
        }
        // The simple mapping, one character for one (ß stays ß).
        const char32_t upper = QChar::toUpper(pair ? character.toUcs4().at(0) : unit.unicode());

        qint64 result = 0;
        QString reading;
        try {
            qryCheckWord->close();
            qryCheckWord->setParam(kTypeDict, 1);
            qryCheckWord->setParam(kAWord, QString::fromUcs4(&upper, 1));
            qryCheckWord->open();
            if (qryCheckWord->isOpen()) {
                result = qryCheckWord->asInteger(kResult);
                reading = qryCheckWord->asString(kTranslateWord);
            }
            qryCheckWord->close();
        } catch (const fb::FbError& e) {
            qryCheckWord->close();
            throw LookupFailed{character, e.text()};
        }

        if (CountWords(reading) > 1)
            reading = QLatin1Char('(') + reading + QLatin1Char(')');
        if (result == 1)
            out += reading + QLatin1Char(' ');
        else
            out += character;
    }
}

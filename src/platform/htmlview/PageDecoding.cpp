/*
 * Turns a served page's bytes into UTF-8 and names the encoding that was used. A byte-order mark
 * is checked first, then the served charset. UTF-8 goes through QString, and any other charset
 * goes through an ICU converter. A charset that ICU cannot open falls back to windows-1252.
 */
#include "platform/htmlview/PageDecoding.h"

#include <QString>
#include <QStringDecoder>
#include <unicode/ucnv.h>

namespace platform {

namespace {

// Sets *known only from whether ICU could open a converter for the name. A conversion that fails
// later still leaves *known true but returns empty bytes.
QByteArray viaIcu(QByteArrayView bytes, const char* charset, bool* known) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(charset, &status);
    *known = U_SUCCESS(status) && converter;
    if (!*known) {
        if (converter)
            ucnv_close(converter);
        return {};
    }
    // Room for two UTF-16 units per input byte, plus one.
    QString text(bytes.size() * 2 + 1, Qt::Uninitialized);
    status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_toUChars(converter, reinterpret_cast<UChar*>(text.data()), int32_t(text.size()),
                      bytes.data(), int32_t(bytes.size()), &status);
    ucnv_close(converter);
    if (U_FAILURE(status))
        return {};
    text.truncate(length);
    return text.toUtf8();
}

} // namespace

DecodedPage decodePage(const QByteArray& bytes, const QByteArray& charset) {
    QByteArrayView view(bytes);
    // A UTF-8 mark is three bytes; the rest is read as UTF-8 without it.
    if (view.startsWith("\xef\xbb\xbf"))
        return {QString::fromUtf8(view.sliced(3)).toUtf8(), "UTF-8"};
    if (view.startsWith("\xff\xfe") || view.startsWith("\xfe\xff")) {
        // FF FE is the little-endian mark and FE FF the big-endian one; both are two bytes.
        const bool little = view.startsWith("\xff\xfe");
        QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return {QString(decoder(view.sliced(2))).toUtf8(), little ? "UTF-16LE" : "UTF-16BE"};
    }
    // Names are compared trimmed and lowercased, so " UTF-8 " counts as UTF-8. The returned
    // charset keeps its own case.
    const QByteArray name = charset.trimmed().toLower();
    if (name.isEmpty() || name == "utf-8" || name == "utf8")
        // Through QString: invalid sequences become U+FFFD.
        return {QString::fromUtf8(view).toUtf8(), "UTF-8"};
    bool known = false;
    QByteArray utf8 = viaIcu(view, name.constData(), &known);
    if (known)
        return {utf8, charset.trimmed()};
    return {viaIcu(view, "windows-1252", &known), "windows-1252"};
}

} // namespace platform

#include "render/PageHead.h"

#include "render/PageStyle.h"
#include "settings/ColorAndFont.h"

QByteArray pageHead(const PageSettings& settings) {
    QByteArray body;
    try {
        body = "<BODY bgcolor=\"" + ColorToHTML(settings.bgColor).toUtf8() + "\">";
    } catch (...) {
        body = "<BODY bgcolor=\"#ffffff\">";
    }
    QByteArray head;
    for (const QByteArray& line :
         {QByteArray("<!DOCTYPE html>"), QByteArray("<HTML>"), QByteArray("<STYLE>"),
          kPageStyleBlock, QByteArray("</STYLE>"), body, QByteArray("<head>"),
          QByteArray("<title></title>"),
          QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"),
          "<font face=\"" + settings.fontName.toUtf8() + "\">"})
        head += line + kPageLineEnd;
    return head;
}

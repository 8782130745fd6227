#include "platform/htmlview/PageContainer.h"

#include "platform/htmlview/HanTextBreaks.h"
#include "platform/htmlview/PresentationalElements.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStringList>

namespace platform {

namespace {

// CSS pixels: 96 to the inch, whatever the screen.
constexpr int kDotsPerInch = 96;
constexpr int kDefaultFontSize = 16;

QString text(const litehtml::tchar_t* utf8) {
    return QString::fromUtf8(utf8);
}

// "Segoe UI", sans-serif → the families in order, generic names as
// fontconfig knows them.
QStringList families(const litehtml::tchar_t* faceName) {
    QStringList out;
    for (QString family : text(faceName).split(u',')) {
        family = family.trimmed();
        if (family.size() >= 2 && (family.front() == u'"' || family.front() == u'\'') &&
            family.back() == family.front())
            family = family.mid(1, family.size() - 2).trimmed();
        if (!family.isEmpty())
            out << family;
    }
    return out;
}

QFont::StyleHint styleHint(const QStringList& families) {
    for (const QString& f : families) {
        if (f.compare(QLatin1String("serif"), Qt::CaseInsensitive) == 0)
            return QFont::Serif;
        if (f.compare(QLatin1String("monospace"), Qt::CaseInsensitive) == 0)
            return QFont::Monospace;
        if (f.compare(QLatin1String("sans-serif"), Qt::CaseInsensitive) == 0)
            return QFont::SansSerif;
    }
    return QFont::AnyStyle;
}

QPainterPath roundedRect(const QRectF& r, const litehtml::border_radiuses& radius) {
    QPainterPath path;
    const auto& b = radius;
    path.moveTo(r.left() + b.top_left_x, r.top());
    path.lineTo(r.right() - b.top_right_x, r.top());
    path.quadTo(r.right(), r.top(), r.right(), r.top() + b.top_right_y);
    path.lineTo(r.right(), r.bottom() - b.bottom_right_y);
    path.quadTo(r.right(), r.bottom(), r.right() - b.bottom_right_x, r.bottom());
    path.lineTo(r.left() + b.bottom_left_x, r.bottom());
    path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - b.bottom_left_y);
    path.lineTo(r.left(), r.top() + b.top_left_y);
    path.quadTo(r.left(), r.top(), r.left() + b.top_left_x, r.top());
    path.closeSubpath();
    return path;
}

bool isRounded(const litehtml::border_radiuses& r) {
    return r.top_left_x || r.top_left_y || r.top_right_x || r.top_right_y || r.bottom_left_x ||
           r.bottom_left_y || r.bottom_right_x || r.bottom_right_y;
}

// The two tones of a three-dimensional border side: inset and groove are dark
// above and to the left, outset and ridge the other way round.
QColor sideColor(const litehtml::border& side, bool topOrLeft) {
    const QColor base = PageContainer::color(side.color);
    bool dark = false;
    switch (side.style) {
    case litehtml::border_style_inset:
    case litehtml::border_style_groove:
        dark = topOrLeft;
        break;
    case litehtml::border_style_outset:
    case litehtml::border_style_ridge:
        dark = !topOrLeft;
        break;
    default:
        return base;
    }
    return dark ? base.darker(150) : base.lighter(150);
}

bool drawn(const litehtml::border& side) {
    return side.width > 0 && side.style != litehtml::border_style_none &&
           side.style != litehtml::border_style_hidden;
}

} // namespace

PageContainer::PageContainer() = default;
PageContainer::~PageContainer() = default;

void PageContainer::endPaint() {
    while (clips_ > 0)
        del_clip();
    painter_ = nullptr;
}

litehtml::uint_ptr PageContainer::create_font(const litehtml::tchar_t* faceName, int size,
                                              int weight, litehtml::font_style italic,
                                              unsigned int decoration, litehtml::font_metrics* fm) {
    const std::string key = std::string(faceName ? faceName : "") + '|' + std::to_string(size) +
                            '|' + std::to_string(weight) + '|' + std::to_string(int(italic)) + '|' +
                            std::to_string(decoration);
    std::unique_ptr<PageFont>& entry = fonts_[key];
    if (!entry) {
        const QStringList names = families(faceName);
        QFont font;
        font.setFamilies(names.isEmpty() ? QStringList{text(get_default_font_name())} : names);
        font.setStyleHint(styleHint(names));
        font.setPixelSize(std::max(1, size));
        font.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
        font.setItalic(italic == litehtml::fontStyleItalic);
        font.setUnderline(decoration & litehtml::font_decoration_underline);
        font.setStrikeOut(decoration & litehtml::font_decoration_linethrough);
        font.setOverline(decoration & litehtml::font_decoration_overline);
        entry = std::make_unique<PageFont>(PageFont{font, QFontMetricsF(font), 0, 0, {}});
        entry->ascent = qCeil(entry->metrics.ascent());
        entry->descent = qCeil(entry->metrics.descent());
    }
    if (fm) {
        fm->ascent = entry->ascent;
        fm->descent = entry->descent;
        fm->height = entry->ascent + entry->descent;
        fm->x_height = qRound(entry->metrics.xHeight());
        fm->draw_spaces = italic == litehtml::fontStyleItalic || decoration;
    }
    return reinterpret_cast<litehtml::uint_ptr>(entry.get());
}

void PageContainer::delete_font(litehtml::uint_ptr) {
    // Kept for the next page.
}

int PageContainer::text_width(const litehtml::tchar_t* utf8, litehtml::uint_ptr hFont) {
    auto* f = reinterpret_cast<PageFont*>(hFont);
    const QString word = text(utf8);
    const auto known = f->widths.constFind(word);
    if (known != f->widths.constEnd())
        return *known;
    constexpr qsizetype kMaxWidths = 50'000;
    if (f->widths.size() >= kMaxWidths)
        f->widths.clear();
    const int width = qRound(f->metrics.horizontalAdvance(word));
    f->widths.insert(word, width);
    return width;
}

void PageContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* utf8,
                              litehtml::uint_ptr hFont, litehtml::web_color c,
                              const litehtml::position& pos) {
    const PageFont* f = font(hFont);
    QPainter* p = painter(hdc);
    p->setFont(f->font);
    p->setPen(color(c));
    p->drawText(QPointF(pos.x, pos.bottom() - f->descent), text(utf8));
}

int PageContainer::pt_to_px(int pt) const {
    return qRound(pt * kDotsPerInch / 72.0);
}

int PageContainer::get_default_font_size() const {
    return kDefaultFontSize;
}

const litehtml::tchar_t* PageContainer::get_default_font_name() const {
    return "Times New Roman";
}

void PageContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& m) {
    QPainter* p = painter(hdc);
    const QRectF box(m.pos.x, m.pos.y, m.pos.width, m.pos.height);
    if (!m.image.empty()) {
        if (const QImage* picture = image(m.image.c_str()))
            p->drawImage(box, *picture);
        return;
    }
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    switch (m.marker_type) {
    case litehtml::list_style_type_circle:
        p->setPen(QPen(color(m.color), 1));
        p->setBrush(Qt::NoBrush);
        p->drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    case litehtml::list_style_type_disc:
        p->setPen(Qt::NoPen);
        p->setBrush(color(m.color));
        p->drawEllipse(box);
        break;
    case litehtml::list_style_type_square:
        p->fillRect(box, color(m.color));
        break;
    default:
        break; // numbered markers are drawn as text by the layout itself
    }
    p->restore();
}

const QImage* PageContainer::image(const litehtml::tchar_t* src) {
    const QString address = text(src);
    // Only pictures the program carries in its own resources.
    if (!address.startsWith(QLatin1String(":/")))
        return nullptr;
    auto it = images_.find(address);
    if (it == images_.end())
        it = images_.insert(address, QImage(address));
    return it->isNull() ? nullptr : &*it;
}

void PageContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t*, bool) {
    image(src);
}

void PageContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t*,
                                   litehtml::size& sz) {
    const QImage* picture = image(src);
    sz.width = picture ? picture->width() : 0;
    sz.height = picture ? picture->height() : 0;
}

void PageContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
    QPainter* p = painter(hdc);
    const QRect clip(bg.clip_box.x, bg.clip_box.y, bg.clip_box.width, bg.clip_box.height);
    if (bg.color.alpha > 0) {
        if (isRounded(bg.border_radius)) {
            p->save();
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(Qt::NoPen);
            p->setBrush(color(bg.color));
            p->drawPath(roundedRect(clip, bg.border_radius));
            p->restore();
        } else {
            p->fillRect(clip, color(bg.color));
        }
    }
    if (bg.image.empty())
        return;
    const QImage* picture = image(bg.image.c_str());
    if (!picture)
        return;
    const QRect at(bg.position_x, bg.position_y, bg.image_size.width, bg.image_size.height);
    p->save();
    p->setClipRect(clip, Qt::IntersectClip);
    switch (bg.repeat) {
    case litehtml::background_repeat_no_repeat:
        p->drawImage(at, *picture);
        break;
    default: {
        const QImage scaled = picture->scaled(at.size());
        if (!scaled.isNull())
            p->drawTiledPixmap(clip, QPixmap::fromImage(scaled), at.topLeft() - clip.topLeft());
        break;
    }
    }
    p->restore();
}

void PageContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& b,
                                 const litehtml::position& pos, bool) {
    QPainter* p = painter(hdc);
    const QRect box(pos.x, pos.y, pos.width, pos.height);
    const bool uniform = b.left.width == b.top.width && b.top.width == b.right.width &&
                         b.right.width == b.bottom.width && drawn(b.top) &&
                         b.left.style == b.top.style && b.right.style == b.top.style &&
                         b.bottom.style == b.top.style;
    if (uniform && isRounded(b.radius) && b.top.style == litehtml::border_style_solid) {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const qreal half = b.top.width / 2.0;
        p->setPen(QPen(color(b.top.color), b.top.width));
        p->setBrush(Qt::NoBrush);
        p->drawPath(roundedRect(QRectF(box).adjusted(half, half, -half, -half), b.radius));
        p->restore();
        return;
    }
    // Each side as a band inside the box; dotted and dashed sides as a line
    // of their pattern.
    const auto side = [p](const litehtml::border& s, const QRect& band, bool topOrLeft,
                          bool horizontal) {
        if (!drawn(s) || band.isEmpty())
            return;
        const QColor c = sideColor(s, topOrLeft);
        if (s.style == litehtml::border_style_dotted || s.style == litehtml::border_style_dashed) {
            QPen pen(c, s.width,
                     s.style == litehtml::border_style_dotted ? Qt::DotLine : Qt::DashLine);
            pen.setCapStyle(Qt::FlatCap);
            p->setPen(pen);
            const QRectF r(band);
            if (horizontal)
                p->drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
            else
                p->drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
            return;
        }
        if (s.style == litehtml::border_style_double && s.width >= 3) {
            const int third = s.width / 3;
            if (horizontal) {
                p->fillRect(QRect(band.left(), band.top(), band.width(), third), c);
                p->fillRect(QRect(band.left(), band.bottom() - third + 1, band.width(), third), c);
            } else {
                p->fillRect(QRect(band.left(), band.top(), third, band.height()), c);
                p->fillRect(QRect(band.right() - third + 1, band.top(), third, band.height()), c);
            }
            return;
        }
        p->fillRect(band, c);
    };
    side(b.top, QRect(box.left(), box.top(), box.width(), b.top.width), true, true);
    side(b.bottom,
         QRect(box.left(), box.bottom() - b.bottom.width + 1, box.width(), b.bottom.width), false,
         true);
    side(b.left, QRect(box.left(), box.top(), b.left.width, box.height()), true, false);
    side(b.right, QRect(box.right() - b.right.width + 1, box.top(), b.right.width, box.height()),
         false, false);
}

void PageContainer::transform_text(litehtml::tstring& utf8, litehtml::text_transform tt) {
    QString t = QString::fromStdString(utf8);
    switch (tt) {
    case litehtml::text_transform_uppercase:
        t = t.toUpper();
        break;
    case litehtml::text_transform_lowercase:
        t = t.toLower();
        break;
    case litehtml::text_transform_capitalize:
        if (!t.isEmpty())
            t[0] = t[0].toUpper();
        break;
    default:
        return;
    }
    utf8 = t.toStdString();
}

void PageContainer::import_css(litehtml::tstring& css, const litehtml::tstring&,
                               litehtml::tstring&) {
    css.clear(); // a page never reaches for another file
}

void PageContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&,
                             bool valid_x, bool valid_y) {
    if (!painter_)
        return;
    painter_->save();
    ++clips_;
    QRect clip(pos.x, pos.y, pos.width, pos.height);
    if (!valid_x)
        clip.setLeft(-1'000'000), clip.setRight(1'000'000);
    if (!valid_y)
        clip.setTop(-1'000'000), clip.setBottom(1'000'000);
    painter_->setClipRect(clip, Qt::IntersectClip);
}

void PageContainer::del_clip() {
    if (!painter_ || clips_ == 0)
        return;
    painter_->restore();
    --clips_;
}

void PageContainer::get_client_rect(litehtml::position& client) const {
    client = litehtml::position(0, 0, viewport_.width(), viewport_.height());
}

std::shared_ptr<litehtml::element>
PageContainer::create_element(const litehtml::tchar_t* tag, const litehtml::string_map&,
                              const std::shared_ptr<litehtml::document>& document) {
    return createPresentationalElement(tag, document);
}

void PageContainer::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    media.width = viewport_.width();
    media.height = viewport_.height();
    const QScreen* screen = QGuiApplication::primaryScreen();
    media.device_width = screen ? screen->size().width() : viewport_.width();
    media.device_height = screen ? screen->size().height() : viewport_.height();
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = kDotsPerInch;
}

void PageContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    language = "vi";
    culture.clear();
}

void PageContainer::split_text(const char* utf8,
                               const std::function<void(const litehtml::tchar_t*)>& on_word,
                               const std::function<void(const litehtml::tchar_t*)>& on_space) {
    splitPageText(utf8, on_word, on_space);
}

} // namespace platform

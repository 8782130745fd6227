#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <litehtml.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QPainter;

namespace platform {

// A font the layout asked for, with its measures and the widths of the
// words measured in it so far (pages repeat their words).
struct PageFont {
    QFont font;
    QFontMetricsF metrics;
    int ascent = 0;
    int descent = 0;
    QHash<QString, int> widths;
};

// What litehtml needs from the platform, over QPainter: fonts through Qt (and
// so fontconfig and the program's fonts.conf), text measured and drawn,
// backgrounds, borders and list markers. Images come only from the program's
// own resources (":/…"); nothing else is ever loaded: no style sheet, no
// picture, no address of any kind.
class PageContainer : public litehtml::document_container {
public:
    PageContainer();
    ~PageContainer();

    // The visible part of the page in layout pixels.
    void setViewportSize(const QSize& size) { viewport_ = size; }
    // The painter of the drawing under way; clips are set on it.
    void beginPaint(QPainter* painter) { painter_ = painter; }
    void endPaint();

    static const PageFont* font(litehtml::uint_ptr handle) {
        return reinterpret_cast<const PageFont*>(handle);
    }
    static QPainter* painter(litehtml::uint_ptr hdc) { return reinterpret_cast<QPainter*>(hdc); }
    static QColor color(const litehtml::web_color& c) {
        return QColor(c.red, c.green, c.blue, c.alpha);
    }

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                    bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                        litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                      const litehtml::position& draw_pos, bool root) override;
    void set_caption(const litehtml::tchar_t*) override {}
    void set_base_url(const litehtml::tchar_t*) override {}
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    // The view chooses its cursor itself, from its own hit test.
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                    litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius,
                  bool valid_x, bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element>
    create_element(const litehtml::tchar_t* tag, const litehtml::string_map&,
                   const std::shared_ptr<litehtml::document>& document) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
    void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                    const std::function<void(const litehtml::tchar_t*)>& on_space) override;

private:
    const QImage* image(const litehtml::tchar_t* src);

    QSize viewport_;
    // Every font asked for while the view lives, by what was asked: each
    // page asks again for the fonts the one before used.
    std::unordered_map<std::string, std::unique_ptr<PageFont>> fonts_;
    QHash<QString, QImage> images_;
    QPainter* painter_ = nullptr; // the one drawing now, for the clips
    int clips_ = 0;
};

} // namespace platform

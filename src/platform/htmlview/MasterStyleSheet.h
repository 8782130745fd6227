#pragma once

// The default look of the elements our pages use, before the page's own
// styles: what a browser would show for them, in our own words.
inline constexpr char kMasterStyleSheet[] = R"css(
html, address, blockquote, body, center, dd, div, dl, dt, fieldset, form, frameset,
h1, h2, h3, h4, h5, h6, hr, menu, ol, p, pre, ul, figure, figcaption, section, article,
header, footer, nav, aside, main, table, caption { display: block; }
head, style, script, title, meta, link, base, noscript, template, area, param, iframe,
input[type="hidden"] { display: none; }
span, font, a, b, strong, i, em, u, s, strike, small, big, sub, sup, code, kbd, tt,
abbr, cite, q, label, var, ins, del, mark { display: inline; }
html { color: black; font-family: "Segoe UI", sans-serif; font-size: 16px; }
body { margin: 8px; }
p, dl, blockquote, figure, ol, ul, pre { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
ol, ul, menu { padding-left: 40px; }
ol { list-style-type: decimal; }
ul { list-style-type: disc; }
ul ul, ol ul { list-style-type: circle; }
li { display: list-item; }
dd { margin-left: 40px; }
center { text-align: center; }
h1 { font-size: 2em; margin: 0.67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: 0.83em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 1em 0; font-weight: bold; }
h4 { margin: 1.33em 0; font-weight: bold; }
h5 { font-size: 0.83em; margin: 1.67em 0; font-weight: bold; }
h6 { font-size: 0.67em; margin: 2.33em 0; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, em, cite, var, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: smaller; }
big { font-size: larger; }
sub { vertical-align: sub; font-size: smaller; }
sup { vertical-align: super; font-size: smaller; }
pre, code, kbd, tt { font-family: monospace; }
pre { white-space: pre; }
hr { margin: 0.5em auto; border-style: solid; border-width: 1px;
     border-color: #9A9A9A #EEEEEE #EEEEEE #9A9A9A; }
a:link { color: #0000EE; text-decoration: underline; cursor: pointer; }
a[href] { cursor: pointer; }
img { display: inline-block; }
table { display: table; border-spacing: 2px; border-collapse: separate; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
caption { text-align: center; }
input, button, select, textarea { display: inline-block; }
br { display: block; }
)css";

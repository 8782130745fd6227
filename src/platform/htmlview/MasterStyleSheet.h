#pragma once

// The default look of the elements a page may use, before the page's own
// styles: what a browser would show for them, in our own words. Elements
// not named here are inline. Every selector is tried on every element of
// every page, so the list stays short.
inline constexpr char kMasterStyleSheet[] = R"css(
html, body, div, p, ol, ul, li, dl, dt, dd, h1, h2, h3, h4, h5, h6, hr, pre, blockquote, center,
form, table, caption, section, figure, figcaption, address { display: block; }
head, style, script, title, meta, link, base, noscript, iframe { display: none; }
body { margin: 8px; }
p, dl, blockquote, figure, ol, ul, pre { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
ol, ul { padding-left: 40px; }
ol { list-style-type: decimal; }
ul { list-style-type: disc; }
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
i, em, cite, address { font-style: italic; }
u { text-decoration: underline; }
s, strike { text-decoration: line-through; }
small { font-size: smaller; }
sub { vertical-align: sub; font-size: smaller; }
sup { vertical-align: super; font-size: smaller; }
pre, code { font-family: monospace; }
pre { white-space: pre; }
hr { margin: 0.5em auto; border-style: solid; border-width: 1px;
     border-color: #9A9A9A #EEEEEE #EEEEEE #9A9A9A; }
a:link { color: #0000EE; text-decoration: underline; cursor: pointer; }
img { display: inline-block; }
table { display: table; border-spacing: 2px; border-collapse: separate; }
tbody { display: table-row-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
caption { text-align: center; }
br { display: block; }
)css";

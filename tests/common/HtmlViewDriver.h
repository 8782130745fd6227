#pragma once

// Drives a real HtmlView in tests: waits for pages, finds where an element is
// drawn, and clicks there with the real pointer.
#include "RealInput.h"
#include "platform/htmlview/HtmlView.h"

#include <QSignalSpy>
#include <QTest>

namespace testing {

// Whether the signal came, or comes within ms: a page can be shown before
// the wait begins.
inline bool arrived(QSignalSpy& spy, int ms) {
    return !spy.isEmpty() || spy.wait(ms);
}

// Sets a page and waits until it is shown.
inline bool loadAndWait(platform::HtmlView* view, const QByteArray& page,
                        const QByteArray& charset = "utf-8") {
    QSignalSpy finished(view, &platform::HtmlView::loadFinished);
    view->setPage(page, charset);
    if (!finished.wait(10'000) || !finished.first().first().toBool())
        return false;
    QTest::qWait(50); // the first paint
    return true;
}

// Centre of the first box of the n-th element matching selector, in view
// coordinates; (-1, -1) when there is none.
inline QPoint elementCentre(platform::HtmlView* view, const QString& selector, int n = 0) {
    const QList<QRect> boxes = view->elementBoxes(selector);
    return n < boxes.size() ? boxes[n].center() : QPoint(-1, -1);
}

// The n-th element matching selector whose text starts with text, or -1.
inline int indexOfText(platform::HtmlView* view, const QString& selector, const QString& text) {
    for (int n = 0;; ++n) {
        const QString found = view->elementText(selector, n);
        if (found.isNull())
            return -1;
        if (found.startsWith(text))
            return n;
    }
}

// Where mouse and keys go.
inline QWidget* inputTarget(platform::HtmlView* view) {
    return view->viewport();
}

// A click with the real pointer.
inline void press(platform::HtmlView* view, const QPoint& at, Qt::MouseButton button) {
    clickAt(inputTarget(view), at, button);
}

} // namespace testing

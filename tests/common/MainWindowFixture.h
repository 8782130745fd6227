#pragma once

// The real main window over the built dictionary, with a settings store of
// its own in a temporary folder, shown and given the keyboard.
#include "DictionaryFixture.h"
#include "HtmlViewDriver.h"
#include "app/MainWindow.h"
#include "data/DictionaryDM.h"
#include "platform/htmlview/HtmlView.h"
#include "render/ContentPane.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace testing {

struct MainWindowFixture {
    std::unique_ptr<QTemporaryDir> registry;
    std::unique_ptr<TfrmDictionaryDM> dm;
    std::unique_ptr<TfrmMain> form;

    bool open() {
        registry = std::make_unique<QTemporaryDir>();
        qputenv("ZENTAVO_REGISTRY_DIR", registry->path().toUtf8());
        dm = std::make_unique<TfrmDictionaryDM>(builtProgramFolder());
        dm->DataModuleCreate();
        form = std::make_unique<TfrmMain>(*dm);
        QSignalSpy firstPage(form->contentPane->ebContentWord, &platform::HtmlView::loadFinished);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return false;
        form->activateWindow(); // no window manager gives it the keyboard
        return QTest::qWaitForWindowActive(form.get()) && testing::arrived(firstPage, 10'000);
    }

    void close() {
        form.reset();
        dm.reset();
    }

    // Types into the search box as a keyboard would, one key event per
    // character, and waits for the page of the first word found.
    bool look(const QString& text) {
        QSignalSpy loaded(form->contentPane->ebContentWord, &platform::HtmlView::loadFinished);
        form->edSearchWord->clear();
        for (uint cp : text.toUcs4()) {
            const QString key = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
            QApplication::sendEvent(form->edSearchWord, &press);
            QApplication::sendEvent(form->edSearchWord, &release);
        }
        return loaded.wait(5000);
    }
};

} // namespace testing

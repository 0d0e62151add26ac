#pragma once
// A test of the real main window, heard, with its pages from a local server.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "TestHttpServer.h"
#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "textpane/TextPane.h"

#include <gtest/gtest.h>
#include <memory>

class WindowFixture : public ::testing::Test {
protected:
    // How the window reads its pages.
    enum class TextHistory { Kept, ClearedWithNewPage };

    // Opens the window with speech on; a page read puts the focus in the
    // text pane (auto-focus "Text Box").
    void openWindow(MainWindowHarness::Options options = {},
                    TextHistory history = TextHistory::ClearedWithNewPage)
    {
        harness = std::make_unique<MainWindowHarness>(options);
        ASSERT_TRUE(harness->enableSpeech());
        if (history == TextHistory::ClearedWithNewPage)
            pane()->options().choose(PaneOptions::Group::TextHistory, 0);   // Clear with New Page
        pane()->options().choose(PaneOptions::Group::AutoFocus, 5);         // Text Box
    }
    void TearDown() override { harness.reset(); }
    BrowserPane* pane() const { return harness->pane(); }
    QWidget* editor() const { return parts(pane()).textPane()->editor(); }

    TestHttpServer server;
    std::unique_ptr<MainWindowHarness> harness;
};

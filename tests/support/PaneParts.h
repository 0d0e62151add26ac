#pragma once
// The tests' seam into a browser pane: the controls and parts the pane
// keeps to itself, reached as a user's keys and a test's checks need them.
#include "pane/BrowserPane.h"

#include <memory>

class PaneParts {
public:
    explicit PaneParts(const BrowserPane* pane) : m_pane(*pane) {}

    BrowserControl* browser() const { return m_pane.m_browser; }
    TextPane* textPane() const { return m_pane.m_text; }
    QComboBox* addressBox() const { return m_pane.m_addressBox; }
    QComboBox* linksBox() const { return m_pane.m_linksBox; }
    QTreeWidget* sideBarTree() const { return m_pane.m_tree; }
    QPushButton* toolbarButton(ToolbarButton button) const { return m_pane.m_buttons.at(int(button)); }
    QTimer* pageReadTimer() const { return m_pane.m_pageReadTimer; }
    QWidget* topPanel() const { return m_pane.m_topPanel; }
    QWidget* buttonBar() const { return m_pane.m_buttonBar; }
    QWidget* sideBarPanel() const { return m_pane.m_sideBarPanel; }
    QSplitter* contentSplitter() const { return m_pane.m_contentSplitter; }
    QSplitter* pageSplitter() const { return m_pane.m_pageSplitter; }
    PaneLayout& paneLayout() const { return *m_pane.m_layout; }
    SideBar& sideBar() const { return *m_pane.m_sideBarController; }
    AccessibilityBrowser& accessibilityBrowser() const { return *m_pane.m_accessibilityBrowser; }
    QuickNavigator& quickNavigator() const { return *m_pane.m_quick; }
    // Which of the page's links the history holds (looked up after its map).
    const VisitedLinks& historyVisits() const { return *m_pane.m_historyVisits; }
    SayAll& sayAll() const { return *m_pane.m_sayAll; }
    BrowseMode& browseMode() const { return *m_pane.m_browseMode; }
    SpeechRecall& speechRecall() const { return *m_pane.m_recall; }
    PageSummary& pageSummary() const { return *m_pane.m_summary; }
    ArticleView& articleView() const { return *m_pane.m_article; }
    ImageNames& imageNames() const { return *m_pane.m_imageNames; }
    DownloadNotes& downloadNotes() const { return *m_pane.m_downloads; }

private:
    const BrowserPane& m_pane;
};

// The parts of a pane: parts(pane).textPane().
inline PaneParts parts(const BrowserPane* pane)
{
    return PaneParts(pane);
}
inline PaneParts parts(const std::unique_ptr<BrowserPane>& pane)
{
    return PaneParts(pane.get());
}
inline PaneParts parts(const BrowserPane& pane)
{
    return PaneParts(&pane);
}

#pragma once
#include "pane/CaretReader.h"

#include <QSet>
#include "pane/PaneCommands.h"
#include "pane/PaneOptions.h"
#include "pane/toolbar/ToolbarImages.h"
#include "platform/Announcer.h"
#include "platform/input/ControlEvents.h"
#include "platform/input/KeyMap.h"
#include "platform/web/DocumentSnapshot.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class BookmarksImportRun;
class BrowseMode;
class BrowserControl;
class ControlEvents;
class DocumentReading;
class DownloadNotes;
class FocusAnnouncer;
class FolderContents;
class FormFields;
class HistoryDatabase;
class LinksList;
class PageNotes;
class PageReader;
class ArticleView;
class ImageNames;
class PictureLines;
class PageStructureRoots;
class PageSummary;
class PaneLayout;
class PaneOptions;
class LineMeaning;
class LiveRegionCopy;
class VisitedLinks;
class QuickNavigator;
class SayAll;
class TableNavigator;
class SpeechRecall;
class TextFinder;
class QComboBox;
class QKeyEvent;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTimer;
class QTreeWidget;
class AccessibilityBrowser;
class SideBar;
class TextPane;
class TitleHearing;

// The browser pane that makes a main window a talking browser: the web view,
// the toolbar and address box, the links list, the side-bar tree and the
// text pane, and everything that runs between them. It speaks only through
// the Announcer it is given.
class BrowserPane : public QWidget, public Announcer {
    Q_OBJECT
public:
    explicit BrowserPane(QWidget* parent = nullptr);
    ~BrowserPane() override;

    // Called by the main window.
    void setStatusBar(QStatusBar* bar);
    void setAnnouncer(Announcer* announcer);
    void run(PaneCommand command);
    void clickToolbarButton(ToolbarButton button);
    void edit(EditCommand command);
    void navigate(const QString& address);
    void terminate();
    void setButtonBarHidden(bool hidden);
    void showHelp(const QString& path);
    // The history this pane records each page it reads into and shows in
    // the side bar (the process's one database); none records nothing.
    void setHistory(HistoryDatabase* history);
    HistoryDatabase* history() const;
    // Go > Add to Favorites: the current page as a shortcut in Favorites.
    void addToFavorites();
    // File > Import Favorites...: the bookmarks file at path into Favorites.
    void importFavorites(const QString& path);
    // Tells the user something: written to the text pane and the status
    // bar, and said. Before the pane's first page has been read, the text
    // waits for the end of that reading and is heard after its title.
    void tell(const QString& text);

    // The pane's options (the main window's Settings menu shows them).
    PaneOptions& options() const;

    QString startingAddress() const { return m_startingAddress; }

    // The focus to the next (or previous) of the address box, the page, the
    // text pane, the side bar (when shown) and the links list, round; the
    // control reached says itself.
    void cycleFocus(bool forward);
    // The aids the Settings menu switches (role words: the text pane's
    // lines read with their elements' roles).
    bool isOn(PaneAid aid) const;
    void setOn(PaneAid aid, bool on);

    // The announce procedure: every spoken text of the pane and of its parts
    // passes here, on to the announcer the window gave.
    void say(const QString& text, bool protect = false) override;
    void sayQueued(const QString& text) override;
    void sayQueuedThen(const QString& text, std::function<void()> finished) override;
    void sayThen(const QString& text, std::function<void()> finished) override;
    void sayIn(const QString& language, const QString& text, bool protect) override;
    void sayThenIn(const QString& language, const QString& text,
                   std::function<void()> finished) override;
    void sayTitle(const QString& title, std::function<void()> finished) override;
    void endProtected() override;
    QStringList recentUtterances() const override;
    // Writes panel 1 of the status bar (nothing when there is none).
    void writeStatus(const QString& text);
    // A short note of what happened (a page stopped, a crash, a refused
    // download): a status line in the text pane, spoken and in the status bar.
    void tellNote(const QString& text);
    // Tells a note at once: the text pane, the status bar and speech.
    void sayNote(const QString& text);
    // Starts the home page by the home choice (search and home).
    void startHomePage();
    // The page the first tick opens instead of the home choice (a page the
    // program was started with); empty leaves the home choice.
    void setFirstPage(const QUrl& page) { m_firstPage = page; }
    // Opens the first page: the one set, else the home choice.
    void startFirstPage();
    // Sends a web search for the query (search and home).
    void search(const QString& query);
    // Gives the Stop button picture 3 (idle) or 8 (busy) of the toolbar pictures.
    void setStopPicture(int picture);
    int stopPicture() const { return m_stopPicture; }
    bool searchPending() const { return m_searchPending; }
    void setSearchPending(bool pending) { m_searchPending = pending; }
    float sideBarRatio() const;
    float textPaneRatio() const;
    void setStartingAddress(const QString& address) { m_startingAddress = address; }

signals:
    // Emitted when a page reading has finished (after the auto-focus move).
    void pageRead();

protected:
    // The page's language at a position of the text pane (empty: none named).
    QString languageAt(int textPosition) const;
    void showEvent(QShowEvent* event) override;

private:
    // The tests' seam: it reaches the pane's controls and parts.
    friend class PaneParts;

    // Opens an address the user chose and reads the page when it is in.
    void openAndRead(const QString& address);
    // Opens an address: a PDF on this computer is read as a page, anything
    // else goes to the browser. False when nothing could be made of it
    // (said: "Cannot open ...").
    bool go(const QString& address);
    // Opens an address the page holds (a link from the links list, a tree
    // of the page, quick keys) when the page may lead there.
    void followPageLink(const QString& address);
    void buildControls();
    QWidget* buildTopPanel();
    QWidget* buildContent();
    void createReader();
    void connectSideBar();
    void createNavigators();
    void createArticleView();
    void connectParts();
    void connectBrowser();
    // What a page did to itself, and the faults of the engine, told as notes.
    void connectPageNotes();
    void onDownloadBegin();
    void onDownloadComplete();
    void onStatusTextChange(const QString& text);
    void addressGo();
    // Reads at the caret of the field a key was released in.
    void readCaret(const CaretReader::Field& field);
    // A line of the text pane, from its first position, with its roles.
    QString lineWithRoles(int lineStart, const QString& text);
    void followLine();
    void onAddressKeyUp(int keyCode);
    void onTextPaneKeyUp(int keyCode);
    void onLinksKeyUp(int keyCode);
    // Whether the release of a key in a field reads at its caret; now is
    // the field's reading at the release.
    bool releaseReads(QWidget* field, int keyCode, const CaretReader::Field& now);
    void openEngineSettings();
    void onButtonTab(Qt::KeyboardModifiers modifiers);
    // Says the address box as its focus arrival does.
    void announceAddressBox(Qt::FocusReason reason);
    void goToAddressBox();
    // Browse mode again: the caret on the field's line of the text pane.
    void returnToFieldLine(const QString& fieldId);
    // Moves the focus to the next part of the F6 ring and says it.
    void goToPart(bool forward);
    // Moves the focus by the auto-focus choice once a page has been read.
    void moveAutoFocus(AutoFocus choice);
    // The toolbar buttons', address box's and links list's own events.
    void watchControls();
    ControlEvents::Handlers boxHandlers(QComboBox& box, const QString& phrase,
                                        CaretReader::Field (*read)(const QComboBox&),
                                        bool (BrowserPane::*onKey)(const QKeyEvent&),
                                        void (BrowserPane::*onKeyUp)(int), std::function<void()> activate);
    // A key press in a control: true when the control's key map took it.
    bool onAddressKey(const QKeyEvent& key);
    bool onLinksKey(const QKeyEvent& key);
    bool onButtonKey(const QKeyEvent& key);
    // The keys that work anywhere in the pane.
    void bindPaneKeys();
    void runPaneKey(KeyMap::Command command);
    // The page's links (by index) at the caret: the links list's selected
    // one, or those on the text pane's line.
    QVector<int> linksAtCaret() const;

    BrowserControl* m_browser = nullptr;
    TextPane* m_text = nullptr;
    QComboBox* m_addressBox = nullptr;
    QComboBox* m_linksBox = nullptr;
    QTreeWidget* m_tree = nullptr;
    std::array<QPushButton*, kToolbarButtonCount> m_buttons{};
    QTimer* m_pageReadTimer = nullptr;
    QWidget* m_topPanel = nullptr;
    QWidget* m_buttonBar = nullptr;
    QWidget* m_sideBarPanel = nullptr;
    QSplitter* m_contentSplitter = nullptr;
    QSplitter* m_pageSplitter = nullptr;

    std::unique_ptr<TitleHearing> m_titleHearing;
    std::unique_ptr<PaneOptions> m_options;
    std::unique_ptr<FormFields> m_formFields;
    std::unique_ptr<LinksList> m_linksList;
    std::unique_ptr<PageReader> m_reader;
    std::unique_ptr<SideBar> m_sideBarController;
    std::unique_ptr<PageStructureRoots> m_structureRoots;   // after the side bar
    std::unique_ptr<AccessibilityBrowser> m_accessibilityBrowser;   // goes before the side bar
    std::unique_ptr<FolderContents> m_folderContents;
    std::unique_ptr<CaretReader> m_caret;
    std::unique_ptr<QuickNavigator> m_quick;
    std::unique_ptr<LineMeaning> m_lineMeaning;
    std::unique_ptr<LiveRegionCopy> m_liveCopy;
    VisitedLinks* m_historyVisits = nullptr;   // the page's links the history holds
    std::unique_ptr<TableNavigator> m_tables;
    QSet<QString> m_visited;   // the addresses read or followed in this window, and its pages' links found in the history
    std::unique_ptr<SayAll> m_sayAll;
    std::unique_ptr<TextFinder> m_finder;
    std::unique_ptr<PageSummary> m_summary;
    std::unique_ptr<ArticleView> m_article;
    std::unique_ptr<ImageNames> m_imageNames;
    std::unique_ptr<PictureLines> m_pictureLines;
    std::unique_ptr<BrowseMode> m_browseMode;
    SpeechRecall* m_recall = nullptr;   // a child of the pane, with its keys
    BookmarksImportRun* m_import = nullptr;   // a child of the pane, made at the first import
    PageNotes* m_pageNotes = nullptr;         // a child of the pane
    DownloadNotes* m_downloads = nullptr;     // a child of the pane, with its keys
    DocumentReading* m_documents = nullptr;   // a child of the pane
    PaneLayout* m_layout = nullptr;
    std::unique_ptr<FocusAnnouncer> m_focusSpeech;

    QPointer<QStatusBar> m_statusBar;
    Announcer* m_announcer = nullptr;
    bool m_addressListUpdating = false;
    bool m_searchPending = false;
    bool m_firstShowDone = false;
    ToolbarImages::ImageList m_imageList;   // the toolbar pictures
    int m_stopPicture = 0;
    QString m_startingAddress;
    QUrl m_firstPage;
    bool m_firstPageRead = false;
    QStringList m_pendingTellings;
    // Last: they go first, before the state their handlers reach.
    std::vector<std::unique_ptr<ControlEvents>> m_controlEvents;
};

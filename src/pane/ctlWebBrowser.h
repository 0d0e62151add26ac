#pragma once
#include "pane/CaretReader.h"
#include "pane/ToolbarImages.h"
#include "platform/DocumentSnapshot.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>

class AAFormCollection;
class BrowserControl;
class ISpeechNotify;
class LinksList;
class PageReader;
class PaneOptions;
class QComboBox;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTimer;
class QTreeWidget;
class ctlText;

// The browser pane that makes a main window a talking browser: the web view,
// the toolbar and address box, the links list, the side-bar tree and the
// text pane, and everything that runs between them. It speaks only through
// the ISpeechNotify it is given.
class ctlWebBrowser : public QWidget {
    Q_OBJECT
public:
    explicit ctlWebBrowser(QWidget* parent = nullptr);
    ~ctlWebBrowser() override;

    // Called by the main window.
    void SetStatusBar(QStatusBar* sbStatusBarObject);
    void setSpeechNotify(ISpeechNotify* notify);
    void cmdAction(int Index);
    void cmdToolbar_Click(int Index);
    void Edit(int Index);
    void Navigate(const QString& strURL);
    void Terminate();
    void setHideButtonToolBar(bool blnhide);
    void GetHelp(const QString& strFile);

    // The option groups (the main window's Settings submenus call these).
    PaneOptions& options() const;
    void mnuSideBarContent_Click(int Index);
    void mnuTextHistory_Click(int Index);
    void mnuHome_Click(int Index);
    void mnuFocus_Click(int Index);

    QString StartingAddress() const { return m_startingAddress; }

    // The constituent controls, for the layout, the page reading and tests.
    BrowserControl* brwWebBrowser() const { return m_browser; }
    ctlText* ctlText1() const { return m_text; }
    QComboBox* cboAddress() const { return m_address; }
    QComboBox* cmbListLinks() const { return m_links; }
    QTreeWidget* TreeView1() const { return m_tree; }
    QPushButton* cmdToolbar(int index) const { return m_buttons.at(index); }
    QTimer* timTimer() const { return m_timer; }
    QWidget* ELATop() const { return m_top; }
    QWidget* ButtonContainer() const { return m_buttonContainer; }
    QWidget* ELASideBar() const { return m_sideBar; }
    QSplitter* ELABottom() const { return m_bottom; }
    QSplitter* ELARight() const { return m_right; }
    AAFormCollection& formCollection() const { return *m_forms; }
    LinksList& linksList() const { return *m_linksList; }
    // The links address table: element 0 the page, element k the k-th link.
    QStringList& linkAddresses() { return m_linkAddresses; }

    // The announce procedure: every spoken text of the pane passes here.
    void Say(const QString& strText, bool blnDontShutup = false);
    // Writes panel 1 of the status bar (nothing when there is none).
    void writeStatus(const QString& text);
    // Starts the home page by the home choice (search and home).
    void startHomePage();
    // Sends a web search for the query (search and home).
    void GoSearch(const QString& query);
    // Gives the Stop button picture 3 (idle) or 8 (busy) of the toolbar pictures.
    void setStopPicture(int picture);
    int stopPicture() const { return m_stopPicture; }
    bool searchPending() const { return m_searchPending; }
    void setSearchPending(bool pending) { m_searchPending = pending; }
    float sideBarRatio() const { return m_sideBarRatio; }
    float textPaneRatio() const { return m_textPaneRatio; }
    void setSideBarRatio(float ratio) { m_sideBarRatio = ratio; }
    void setTextPaneRatio(float ratio) { m_textPaneRatio = ratio; }
    void setStartingAddress(const QString& address) { m_startingAddress = address; }

signals:
    // Emitted when a page reading has finished (after the auto-focus move).
    void pageRead();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectBrowser();
    void onDownloadBegin();
    void onDownloadComplete();
    void onStatusTextChange(const QString& text);
    void addressGo();
    // Reads at the caret of the field a key was released in.
    void TextBoxPress(const CaretReader::Field& field);
    void onAddressKeyUp(int keyCode);
    void onTextPaneKeyUp(int keyCode);
    void onLinksKeyUp(int keyCode);
    void openEngineSettings();
    void onButtonTab(int index, Qt::KeyboardModifiers modifiers);

    BrowserControl* m_browser = nullptr;
    ctlText* m_text = nullptr;
    QComboBox* m_address = nullptr;
    QComboBox* m_links = nullptr;
    QTreeWidget* m_tree = nullptr;
    std::array<QPushButton*, 7> m_buttons{};
    QTimer* m_timer = nullptr;
    QWidget* m_top = nullptr;
    QWidget* m_buttonContainer = nullptr;
    QWidget* m_sideBar = nullptr;
    QSplitter* m_bottom = nullptr;
    QSplitter* m_right = nullptr;

    std::unique_ptr<PaneOptions> m_options;
    std::unique_ptr<AAFormCollection> m_forms;
    std::unique_ptr<LinksList> m_linksList;
    std::unique_ptr<PageReader> m_reader;
    std::unique_ptr<CaretReader> m_caret;

    QPointer<QStatusBar> m_statusBar;
    ISpeechNotify* m_speechNotify = nullptr;
    bool m_addressListUpdating = false;
    bool m_searchPending = false;
    bool m_firstShowDone = false;
    ToolbarImages::ImageList m_imageList;   // the toolbar pictures (ImageList1)
    int m_stopPicture = 0;
    float m_sideBarRatio = 0.5f;
    float m_textPaneRatio = 0.25f;
    QString m_startingAddress;
    QStringList m_linkAddresses;
};

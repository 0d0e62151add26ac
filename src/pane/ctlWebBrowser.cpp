/*
 * Builds the browser pane and routes events between its controls, the web view and the speech
 * receiver. The constructor creates the widgets first, then the helpers that work on them, and
 * connects the browser last, since those connections need both. Keys and focus changes in the
 * address box, links list and buttons arrive through eventFilter(), while browser signals arrive
 * in the on... slots. Both paths end in Say() and writeStatus(), which do nothing once their
 * receiver is gone. m_addressListUpdating keeps the pane's own reordering of the address history
 * from being taken for a user's choice.
 */
#include "pane/ctlWebBrowser.h"

#include "forms/AAFormCollection.h"
#include "pane/BrowserVersion.h"
#include "pane/CaretReader.h"
#include "pane/LinksList.h"
#include "pane/PageReader.h"
#include "pane/PaneOptions.h"
#include "pane/PaneLayout.h"
#include "pane/ToolbarImages.h"
#include "platform/BrowserControl.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "platform/VirtualKeys.h"
#include "shell/EngineSettingsDialog.h"
#include "shell/ISpeechNotify.h"
#include "textpane/ctlText.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {
// The position here is the button's index in m_buttons and the Index that cmdToolbar_Click()
// switches on, so the three must change together.
const char* const kButtonCaptions[7] = {"&Back", "For&ward", "S&top", "&Refresh",
                                        "&Home", "S&earch", "&Print"};
}

ctlWebBrowser::ctlWebBrowser(QWidget* parent) : QWidget(parent)
{
    BrowserVersion::checkAtCreation(this);
    // This must come before the rest of the setup: it fills m_buttons, which populateButtons()
    // needs, and creates m_browser, which applyStored() and connectBrowser() use.
    buildControls();
    m_imageList = ToolbarImages::imageList();
    ToolbarImages::populateButtons(m_buttons, m_imageList);
    m_options = std::make_unique<PaneOptions>(this);
    m_forms = std::make_unique<AAFormCollection>();
    m_linksList = std::make_unique<LinksList>(*this);
    m_reader = std::make_unique<PageReader>(*this);
    m_caret = std::make_unique<CaretReader>([this](const QString& text) { Say(text); });

    // The ratios and the starting address are set before install() receives the pane, so the
    // layout code can already read them through the accessors.
    m_sideBarRatio = PaneLayout::sideBarRatioAtCreation();
    m_textPaneRatio = PaneLayout::textPaneRatioAtCreation();
    m_startingAddress = SettingsStore::read(Store::kPane, Store::kSettings,
                                            QStringLiteral("StartingAddress"), QString());
    PaneLayout::install(*this);
    EngineSettingsDialog::applyStored(m_browser);
    // m_forms must exist by now, because connectBrowser() uses it as the receiver of element
    // events.
    connectBrowser();
    // What the forms report is appended to the text pane as a line of its own and also spoken; an
    // empty report does neither.
    connect(m_forms.get(), &AAFormCollection::said, this, [this](const QString& sText) {
        if (sText.isEmpty())
            return;
        m_text->AddText(sText + QStringLiteral("\r\n"), true);
        Say(sText);
    });
}

ctlWebBrowser::~ctlWebBrowser()
{
    // The starting address is read once at creation and written back here, so changes made through
    // setStartingAddress() reach the store only when the pane is destroyed.
    SettingsStore::write(Store::kPane, Store::kSettings, QStringLiteral("StartingAddress"),
                         m_startingAddress);
    // From here on Say() has no receiver, so nothing is spoken while the members are torn down.
    m_speechNotify = nullptr;
}

// Lays the pane out as a toolbar area above a horizontal splitter. The splitter's left side holds
// the links list and the tree, and its right side is a vertical splitter with the web view above
// the text pane. Qt parents own the widgets, so the raw member pointers are never deleted by hand.
void ctlWebBrowser::buildControls()
{
    auto* main = new QVBoxLayout(this);   // ELAMain: fills the pane
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);

    m_top = new QWidget(this);            // ELATop: the toolbar area
    m_top->setObjectName(QStringLiteral("ELATop"));
    auto* topLayout = new QVBoxLayout(m_top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonContainer = new QWidget(m_top);
    m_buttonContainer->setObjectName(QStringLiteral("ButtonContainer"));
    auto* buttons = new QHBoxLayout(m_buttonContainer);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 7; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(kButtonCaptions[i]), m_buttonContainer);
        b->setObjectName(QStringLiteral("cmdToolbar%1").arg(i));
        b->setFocusPolicy(Qt::StrongFocus);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdToolbar_Click(i); });
        buttons->addWidget(b);
        m_buttons[i] = b;
    }
    buttons->addStretch();
    topLayout->addWidget(m_buttonContainer);

    m_address = new QComboBox(m_top);
    m_address->setObjectName(QStringLiteral("cboAddress"));
    m_address->setEditable(true);
    // Enter must not add entries by itself; onDownloadComplete() maintains the history.
    m_address->setInsertPolicy(QComboBox::NoInsert);
    m_address->setAccessibleName(QStringLiteral("Address"));
    m_address->addItem(QStringLiteral("https://www.debian.org/"));
    m_address->addItem(QStringLiteral("https://www.w3.org/WAI/"));
    // Adding the first entry to an empty box selects it, so the selection is cleared to start
    // blank. The announcing connection is made further down, so this change is not spoken.
    m_address->setCurrentIndex(-1);
    m_address->installEventFilter(this);
    // An editable box has an inner line edit that receives its own mouse events, so double clicks
    // in the text need a filter there too.
    m_address->lineEdit()->installEventFilter(this);
    topLayout->addWidget(m_address);
    main->addWidget(m_top);

    m_bottom = new QSplitter(Qt::Horizontal, this);   // ELABottom
    m_bottom->setObjectName(QStringLiteral("ELABottom"));
    m_sideBar = new QWidget(m_bottom);                // ELASideBar
    m_sideBar->setObjectName(QStringLiteral("ELASideBar"));
    auto* side = new QVBoxLayout(m_sideBar);
    side->setContentsMargins(0, 0, 0, 0);
    m_links = new QComboBox(m_sideBar);
    m_links->setObjectName(QStringLiteral("cmbListLinks"));
    m_links->setAccessibleName(QStringLiteral("Links List"));
    m_links->installEventFilter(this);
    side->addWidget(m_links);
    m_tree = new QTreeWidget(m_sideBar);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    side->addWidget(m_tree, 1);
    m_bottom->addWidget(m_sideBar);

    m_right = new QSplitter(Qt::Vertical, m_bottom);  // ELARight
    m_right->setObjectName(QStringLiteral("ELARight"));
    m_browser = new BrowserControl(m_right, this);
    m_right->addWidget(m_browser->view());
    m_text = new ctlText(m_right);
    m_text->setObjectName(QStringLiteral("ctlText1"));
    m_right->addWidget(m_text);
    m_bottom->addWidget(m_right);
    main->addWidget(m_bottom, 1);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("timTimer"));
    // Only the interval is set here. showEvent(), onDownloadBegin() and addressGo() start the
    // timer, and starting it while it runs begins the 600 milliseconds anew.
    m_timer->setInterval(600);

    // Text pane events.
    connect(m_text, &ctlText::gotFocus, this, [this] { Say(m_text->Text()); });
    connect(m_text, &ctlText::KeyUp, this,
            [this](int keyCode, Qt::KeyboardModifiers) { onTextPaneKeyUp(keyCode); });
    // Selecting an entry of the address box (arrow keys, or the history
    // update) announces the box's text.
    connect(m_address, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1 means no selection. The flag silences the changes caused by
        // onDownloadComplete(), which speaks the text itself.
        if (index >= 0 && !m_addressListUpdating)
            Say(m_address->currentText());
    });
}

void ctlWebBrowser::connectBrowser()
{
    connect(m_browser, &BrowserControl::DownloadBegin, this, &ctlWebBrowser::onDownloadBegin);
    connect(m_browser, &BrowserControl::DownloadComplete, this,
            &ctlWebBrowser::onDownloadComplete);
    connect(m_browser, &BrowserControl::StatusTextChange, this,
            &ctlWebBrowser::onStatusTextChange);
    // Element events go straight to the form collection; its answers return through the said
    // connection made in the constructor.
    connect(m_browser, &BrowserControl::elementEvent, m_forms.get(),
            &AAFormCollection::handleElementEvent);
}

PaneOptions& ctlWebBrowser::options() const
{
    return *m_options;
}

void ctlWebBrowser::Say(const QString& strText, bool blnDontShutup)
{
    if (m_speechNotify)
        m_speechNotify->Say(strText, blnDontShutup);
}

void ctlWebBrowser::SetStatusBar(QStatusBar* sbStatusBarObject)
{
    m_statusBar = sbStatusBarObject;   // none: every status write is skipped
}

// The receiver is not owned. It must outlive its use here or be withdrawn by passing null or
// calling Terminate().
void ctlWebBrowser::setSpeechNotify(ISpeechNotify* notify)
{
    m_speechNotify = notify;
}

void ctlWebBrowser::writeStatus(const QString& text)
{
    // m_statusBar is a QPointer, so it turns null by itself if the main window deletes the status
    // bar first.
    if (m_statusBar)
        m_statusBar->showMessage(text);
}

void ctlWebBrowser::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget can be shown many times, for instance after being hidden; the flag lets only the
    // first show start the timer from here.
    if (!m_firstShowDone) {
        m_firstShowDone = true;
        m_timer->start();   // the first tick starts the home page
    }
}

void ctlWebBrowser::onStatusTextChange(const QString& text)
{
    // The status bar gets every text, while speech depends on the user's option.
    writeStatus(text);
    if (m_options->statusChangeFeedback())
        Say(text);
}

void ctlWebBrowser::onDownloadBegin()
{
    m_timer->start();
    m_text->AddText(QStringLiteral("Working...\n"), true);
    Say(QStringLiteral("Working..."));
}

// Moves the finished page's address to the top of the history. With entries A, B, C and the
// address B, B is removed and inserted again at 0, giving B, A, C without a duplicate. An empty
// address or one starting with "about", in any case, leaves the history and the status bar as they
// are.
void ctlWebBrowser::onDownloadComplete()
{
    const QString url = m_browser->LocationURL();
    if (url.isEmpty() || url.left(5).compare(QLatin1String("about"), Qt::CaseInsensitive) == 0)
        return;
    writeStatus(m_browser->LocationName());
    // The search lets pending messages run, so input stays live on a long
    // history; the address is found again afterwards in case it moved.
    for (int i = 0; i < m_address->count(); ++i) {
        // Handlers run from here may change the list, so the count is read anew on each pass and
        // no index is kept from this loop.
        QCoreApplication::processEvents();
        if (m_address->itemText(i) == url)
            break;
    }
    // Set only after the loop, so selections the user makes while events are being processed are
    // still announced. It must be cleared at the end, or the box would stay silent and addressGo()
    // would stop after speaking.
    m_addressListUpdating = true;
    const int found = m_address->findText(url, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        m_address->removeItem(found);
    m_address->insertItem(0, url);
    m_address->setCurrentIndex(0);
    // Selecting entry 0 announces the box's text, once, however the
    // reordering moved the current entry.
    Say(m_address->currentText());
    m_addressListUpdating = false;
}

// Acts on the box's text, either as a search or as an address. The "Search" prefix is matched in
// any case: "search cats" hands " cats", with its leading blank, to GoSearch().
void ctlWebBrowser::addressGo()
{
    const QString text = m_address->currentText();
    Say(text);
    if (m_addressListUpdating)
        return;
    m_buttons[2]->setEnabled(true);
    if (text.left(6).compare(QLatin1String("Search"), Qt::CaseInsensitive) == 0) {
        // The flag is raised before GoSearch() runs, so code reached from that call already sees a
        // pending search.
        m_searchPending = true;
        GoSearch(text.mid(6));
    } else {
        m_browser->Navigate2(text);
    }
    m_timer->start();
}

// The caret reader works out what to speak from the field's text, line and position, and speaks
// through the callback given to it in the constructor.
void ctlWebBrowser::TextBoxPress(const CaretReader::Field& field)
{
    m_caret->parse_string(field.text, field.lineNumber, field.position);
}

void ctlWebBrowser::onAddressKeyUp(int keyCode)
{
    // Up and Down select another entry, which the box announces itself.
    if (keyCode != VirtualKeys::kUp && keyCode != VirtualKeys::kDown)
        TextBoxPress(CaretReader::readAddressBox(*m_address));
}

void ctlWebBrowser::onTextPaneKeyUp(int keyCode)
{
    // When Tab moves the focus here from another control, its release lands in this pane. The
    // gotFocus handler has already spoken the text, so that release is not read again.
    if (keyCode != VirtualKeys::kTab)
        TextBoxPress(CaretReader::readTextPane(*m_text));
}

void ctlWebBrowser::onLinksKeyUp(int keyCode)
{
    if (keyCode != VirtualKeys::kUp && keyCode != VirtualKeys::kDown)
        TextBoxPress(CaretReader::readLinksList(*m_links));
}

// Returning true consumes the event and keeps the widget from seeing it; returning false lets the
// widget handle it as usual after the pane has reacted.
bool ctlWebBrowser::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    QLineEdit* addressEdit = m_address->lineEdit();

    if (watched == m_address || watched == addressEdit) {
        // Focus and key events count only at the box itself, so one that also shows up at the
        // inner line edit is not handled twice. Double clicks count at either.
        if (type == QEvent::FocusIn && watched == m_address) {
            Say(m_address->currentText() + QStringLiteral(" Address Box"));
        } else if (type == QEvent::KeyPress && watched == m_address) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                addressGo();
                return true;
            }
            // A plain Tab goes directly to the tree, passing over the links list; with any
            // modifier the box keeps its normal behaviour.
            if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
                m_tree->setFocus(Qt::TabFocusReason);
                return true;
            }
        } else if (type == QEvent::KeyRelease && watched == m_address) {
            onAddressKeyUp(VirtualKeys::fromKeyEvent(static_cast<QKeyEvent*>(event)));
        } else if (type == QEvent::MouseButtonDblClick) {
            addressGo();
        }
        return false;
    }

    if (watched == m_links) {
        if (type == QEvent::FocusIn) {
            Say(m_links->currentText() + QStringLiteral(" Links List"));
        } else if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // The Enter key of the number pad carries KeypadModifier, so it has to be accepted
                // beside the unmodified key. Enter with other modifiers is consumed without
                // following a link.
                if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
                    m_linksList->go();
                return true;
            }
        } else if (type == QEvent::KeyRelease) {
            onLinksKeyUp(VirtualKeys::fromKeyEvent(static_cast<QKeyEvent*>(event)));
        } else if (type == QEvent::MouseButtonDblClick) {
            m_linksList->go();
        }
        return false;
    }

    for (int i = 0; i < 7; ++i) {
        if (watched != m_buttons[i])
            continue;
        if (type == QEvent::FocusIn) {
            Say(m_buttons[i]->text() + QStringLiteral(" Button"));
        } else if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Qt reports Shift+Tab as Key_Backtab, so both codes are needed to catch either
            // direction. Consuming them means that Tab leaves the button row instead of stepping
            // through it.
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                onButtonTab(i, key->modifiers());
                return true;
            }
        }
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

void ctlWebBrowser::onButtonTab(int, Qt::KeyboardModifiers modifiers)
{
    // Masking drops modifiers such as the keypad one, so only Shift, Control or Alt sends the
    // focus to the text pane; otherwise it goes to the address box.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held == Qt::NoModifier)
        m_address->setFocus(Qt::TabFocusReason);
    else
        m_text->setFocus(Qt::BacktabFocusReason);
}

void ctlWebBrowser::cmdToolbar_Click(int Index)
{
    switch (Index) {
    case 0: m_browser->GoBack(); break;
    case 1: m_browser->GoForward(); break;
    case 2:
        m_browser->Stop();
        // Puts the page's name back in the status bar in place of the last progress text.
        writeStatus(m_browser->LocationName());
        break;
    case 3: m_browser->Refresh(); break;
    case 4: startHomePage(); break;
    case 5:
        // The prefix is the one addressGo() looks for. The cursor goes behind it, so the user can
        // type the query at once and press Enter.
        m_address->setEditText(QStringLiteral("Search "));
        m_address->setFocus(Qt::OtherFocusReason);
        m_address->lineEdit()->setCursorPosition(m_address->currentText().size());
        break;
    case 6: cmdAction(2); break;
    default: break;
    }
}

// Runs a numbered command from the main window; unknown numbers are ignored. The Print button also
// comes through here, as command 2.
void ctlWebBrowser::cmdAction(int Index)
{
    switch (Index) {
    case 1: m_browser->ExecWB(4, 2); break;
    case 2: m_browser->ExecWB(6, 1); break;
    case 3: openEngineSettings(); break;
    case 4: m_tree->setFocus(Qt::OtherFocusReason); break;
    case 5: m_text->setFocus(Qt::OtherFocusReason); break;
    case 6: m_address->setFocus(Qt::OtherFocusReason); break;
    case 7: m_buttons[0]->setFocus(Qt::OtherFocusReason); break;
    case 8:
        m_address->setEditText(QString());
        m_address->setFocus(Qt::OtherFocusReason);
        break;
    case 9: m_options->switchStatusChangeFeedback(); break;
    default: break;
    }
}

// Index 0 cuts, 1 copies, 2 pastes and 4 selects the whole text; other values, 3 included, do
// nothing.
void ctlWebBrowser::Edit(int Index)
{
    QClipboard* clipboard = QApplication::clipboard();
    auto selectionToClipboard = [&] {
        // Plain text for every reader of the clipboard, the rich form beside it.
        auto* mime = new QMimeData;
        mime->setText(m_text->SelText());
        mime->setHtml(m_text->SelRTF());
        // The clipboard takes ownership of the mime object, so it must not be deleted here.
        clipboard->setMimeData(mime);
    };
    switch (Index) {
    case 0:
        // The selection has to be copied before it is replaced with nothing, or the cut text would
        // be lost.
        selectionToClipboard();
        m_text->setSelText(QString());
        break;
    case 1:
        clipboard->clear();
        selectionToClipboard();
        break;
    case 2:
        m_text->setSelRTF(clipboard->text());
        break;
    case 4:
        m_text->setFocus(Qt::OtherFocusReason);
        m_text->setSelStart(0);
        m_text->setSelLength(m_text->Text().size());
        break;
    default: break;
    }
}

// Goes directly to the browser control, without the "Search" prefix test, the spoken text or the
// timer start of addressGo().
void ctlWebBrowser::Navigate(const QString& strURL)
{
    m_browser->Navigate2(strURL);
}

// Detaches the pane from the main window's objects. Later calls to Say() and writeStatus() remain
// valid and have no effect.
void ctlWebBrowser::Terminate()
{
    m_statusBar = nullptr;
    m_speechNotify = nullptr;
}

// This and the next three handlers pass the menu index unchanged to the options object, which
// holds the logic.
void ctlWebBrowser::mnuSideBarContent_Click(int Index)
{
    m_options->mnuSideBarContent_Click(Index);
}

void ctlWebBrowser::mnuTextHistory_Click(int Index)
{
    m_options->mnuTextHistory_Click(Index);
}

void ctlWebBrowser::mnuHome_Click(int Index)
{
    m_options->mnuHome_Click(Index);
}

void ctlWebBrowser::mnuFocus_Click(int Index)
{
    m_options->mnuFocus_Click(Index);
}

void ctlWebBrowser::openEngineSettings()
{
    // The dialog gets the same browser control that received the stored settings at creation.
    EngineSettingsDialog::open(this, m_browser);
}

// Picture 8 shows list element 7; any other number shows element 2, the idle picture. The number
// is recorded as passed, in the member and in the button's "picture" property, so both can be
// queried without comparing icons.
void ctlWebBrowser::setStopPicture(int picture)
{
    m_stopPicture = picture;
    QPushButton* stop = m_buttons[2];
    stop->setProperty("picture", picture);
    stop->setIcon(m_imageList[picture == 8 ? 7 : 2]);
    stop->update();
}

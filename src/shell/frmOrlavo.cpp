/*
 * Builds a browser window around one pane and carries menu choices to the pane, the settings store
 * and the shared MainApp. The constructor makes the pane, status bar and menus; the creator then
 * binds a MainApp, and the first show event loads the stored placement and options through the
 * same handlers a user's choice runs. Handlers receive an item's position in its group, separators
 * included, so the order in buildMenus, the numbers in the handlers and the stored positions
 * depend on one another. Unloading runs once, from the close event or the destructor, and ends the
 * tie to MainApp.
 */
#include "shell/frmOrlavo.h"

#include "pane/PaneOptions.h"
#include "pane/ctlWebBrowser.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "platform/VbBool.h"
#include "shell/Application.h"
#include "shell/MainApp.h"
#include "shell/SettingsValues.h"
#include "shell/frmAbout.h"
#include "speech/MSAgent.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <cmath>

namespace {

// A caption of this value becomes a separator, which still takes up a position in its group.
const QString kSeparator = QStringLiteral("-");

// Indexes of the items the handlers refer to.
enum SpeechItem { EnableSpeech = 0, EnableKeyboardEcho = 1, RateEntry = 3, PitchEntry = 4 };
enum ViewItem { Toolbar = 0, Statusbar = 1 };
// The position counts everything in the Settings group: IE Settings 0, a separator 1, four
// submenus 2 to 5, a separator 6, then this item. An entry added before it shifts the number.
constexpr int kStatusChangeFeedback = 7;

// The load handler's trap: the first failing step ends the sequence.
struct LoadFailure {
    QString description;
};

// Reads a stored menu position. Text that does not parse throws and so ends the load; whether the
// position exists in its group is not checked here.
std::int16_t readIndex(const QString& application, const QString& key, int defaultValue)
{
    const auto parsed = SettingsValues::parseInt16(
        SettingsStore::read(application, Store::kSettings, key, defaultValue));
    if (!parsed)
        throw LoadFailure{parsed.error};
    return *parsed.value;
}

// Placement values are in twips; load() turns them into pixels.
float readPlacement(const QString& key, int defaultValue)
{
    const auto parsed = SettingsValues::parseSingle(
        SettingsStore::read(Store::kTitle, Store::kSettings, key, defaultValue));
    if (!parsed)
        throw LoadFailure{parsed.error};
    return *parsed.value;
}

// There is no parse error to throw here: whatever isTrue does not accept leaves the option off.
bool readFlag(const QString& key)
{
    return SettingsValues::isTrue(
        SettingsStore::read(Store::kTitle, Store::kSettings, key, QStringLiteral("False")));
}

void writeTitleSetting(const QString& key, const QString& value)
{
    SettingsStore::write(Store::kTitle, Store::kSettings, key, value);
}

// Qt turns a checkable item's check before it reports the trigger; the
// handlers do their own inverting and group checking, so the turn is undone.
void undoAutomaticToggle(QAction* action)
{
    if (action->isCheckable()) {
        // Signals are held back so that the undo is not itself announced as a toggle.
        const QSignalBlocker block(action);
        action->setChecked(!action->isChecked());
    }
}

} // namespace

frmOrlavo::frmOrlavo(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Orlavo 2000"));
    // Closing deletes the window, so it must be created on the heap, and a plain pointer kept to
    // it goes stale.
    setAttribute(Qt::WA_DeleteOnClose);

    m_pane = new ctlWebBrowser(this);
    setCentralWidget(m_pane);
    buildStatusBar();
    buildMenus();

    // F10 opens the menu bar at its first menu.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, [this] { openMenuByAccessKey(0); });
    // The filter sits on the application because keys go to whichever control has the focus, not
    // to this window first.
    qApp->installEventFilter(this);
}

// The walk through parentWidget() crosses window borders, so an open menu or a dialog counts as
// part of the window it descends from. Objects that are not widgets never belong.
bool frmOrlavo::belongsToThisWindow(QObject* object) const
{
    for (auto* w = qobject_cast<QWidget*>(object); w; w = w->parentWidget()) {
        if (w == this)
            return true;
    }
    return false;
}

// Handles an Alt+letter in two passes: the ShortcutOverride is accepted, which keeps the key away
// from shortcuts elsewhere, and the key press that follows opens the menu. Returning true stops an
// event; whatever is not such a letter goes on to its receiver.
bool frmOrlavo::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyPress && belongsToThisWindow(watched)) {
        // Alt pressed in an open menu closes it before the letter arrives;
        // remember which menu was open, so Alt+letter moves on from it.
        if (key->key() == Qt::Key_Alt)
            m_menuBeforeAlt = activeTopMenu();
        else if (key->modifiers() != Qt::AltModifier)
            m_menuBeforeAlt = -1;
    }
    // Alt must be the only modifier, so Ctrl+Alt and Shift+Alt combinations pass through.
    if (key->modifiers() != Qt::AltModifier || key->key() < Qt::Key_A || key->key() > Qt::Key_Z
        || !belongsToThisWindow(watched))
        return false;
    bool titled = false;
    for (QMenu* menu : m_topMenus)
        titled |= QKeySequence::mnemonic(menu->title()) == QKeySequence(Qt::ALT | Qt::Key(key->key()));
    // A letter that no title uses goes on to normal handling. Alt+H is one, since Help has no
    // access letter.
    if (!titled)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Claim the key: it comes back as a key press, handled below.
        event->accept();
        return true;
    }
    return openMenuByAccessKey(key->key());
}

// The result is a position in m_topMenus, which follows the bar's order, or -1 when no title is
// active.
int frmOrlavo::activeTopMenu() const
{
    for (int i = 0; i < m_topMenus.size(); ++i) {
        if (menuBar()->activeAction() == m_topMenus[i]->menuAction())
            return i;
    }
    return -1;
}

bool frmOrlavo::openMenuByAccessKey(int key)
{
    QList<int> matches;
    for (int i = 0; i < m_topMenus.size(); ++i) {
        // Key 0 stands for no letter and picks the first menu, which is how F10 gets there.
        if (key == 0 ? i == 0
                     : QKeySequence::mnemonic(m_topMenus[i]->title()) == QKeySequence(Qt::ALT | Qt::Key(key)))
            matches << i;
    }
    if (matches.isEmpty())
        return false;
    // A menu still open decides where to move on from; otherwise the one noted when Alt was
    // pressed does.
    int current = activeTopMenu();
    if (current < 0)
        current = m_menuBeforeAlt;
    // The note serves one call only; kept longer, it would make a later Alt+letter start from a
    // menu closed before.
    m_menuBeforeAlt = -1;
    // Alt+G fits Go at 2 and Settings at 3. With nothing open, current is -1 and Go opens. From
    // Go, Settings is the first match above 2. From Settings no match is above 3, so the choice
    // wraps round to Go.
    int next = matches.first();
    for (int i : matches) {
        if (i > current) {
            next = i;
            break;
        }
    }
    QMenu* menu = m_topMenus[next];
    // Close this window's open menus first: the bar moves on to another
    // title only from a closed state.
    while (QWidget* open = QApplication::activePopupWidget()) {
        // A popup that belongs to another window is left open and ends the loop.
        if (!belongsToThisWindow(open))
            break;
        open->close();
    }
    menuBar()->setActiveAction(menu->menuAction());
    // Opened by the keyboard, the menu starts on its first item.
    for (QAction* item : menu->actions()) {
        if (!item->isSeparator() && item->isVisible()) {
            menu->setActiveAction(item);
            break;
        }
    }
    return true;
}

frmOrlavo::~frmOrlavo()
{
    qApp->removeEventFilter(this);
    // Covers a window destroyed without a close event; after a close, m_unloaded makes this do
    // nothing. The pane can still be used here, because child widgets are deleted later, by the
    // base class destructor.
    unload();
}

void frmOrlavo::buildStatusBar()
{
    // Panel 1 is the message area the pane writes; panels 2 and 3 show the
    // date and the time and keep themselves current.
    statusBar()->showMessage(QStringLiteral("Status"));
    m_dateLabel = new QLabel(this);
    m_timeLabel = new QLabel(this);
    statusBar()->addPermanentWidget(m_dateLabel);
    statusBar()->addPermanentWidget(m_timeLabel);
    auto* clock = new QTimer(this);
    auto tick = [this] {
        const QDateTime now = QDateTime::currentDateTime();
        m_dateLabel->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
        m_timeLabel->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
    };
    connect(clock, &QTimer::timeout, this, tick);
    clock->start(1000);
    // Fills both labels at once; the timer's first signal comes only after a second.
    tick();
}

QMenu* frmOrlavo::addTopMenu(const QString& caption)
{
    QMenu* menu = menuBar()->addMenu(caption);
    m_topMenus.append(menu);
    return menu;
}

// Adds an action to its group and, unless it opens a submenu, to the menu. Command numbers follow
// the order of these calls across all menus, while the position counts within one group.
void frmOrlavo::addItem(QMenu* menu, QList<QAction*>& group, QAction* action, Handler handler)
{
    action->setProperty("commandId", m_nextCommandId++);
    // The lambda keeps this position for good, so a group must only grow at its end once items are
    // connected.
    const int index = int(group.size());
    group.append(action);
    // A submenu's entry is already in the menu, put there by QMenu::addMenu.
    if (!action->menu())
        menu->addAction(action);
    if (handler) {
        connect(action, &QAction::triggered, this, [this, action, handler, index] {
            // Without the undo, a handler that inverts the check would cancel Qt's own turn: off,
            // on by Qt, off again. Calls made directly to a handler, as the load makes them, have
            // nothing to undo.
            undoAutomaticToggle(action);
            (this->*handler)(index);
        });
    }
}

// Several calls may fill one group: positions continue where the last call or submenu entry
// stopped.
void frmOrlavo::addItems(QMenu* menu, QList<QAction*>& group, const QStringList& captions, Handler handler)
{
    for (const QString& caption : captions) {
        auto* action = new QAction(caption == kSeparator ? QString() : caption, menu);
        if (caption == kSeparator)
            action->setSeparator(true);
        addItem(menu, group, action, handler);
    }
}

// The entry takes a position in the parent's group but gets no handler, as choosing it only opens
// the submenu.
QMenu* frmOrlavo::addSubmenu(QMenu* menu, QList<QAction*>& group, const QString& caption)
{
    QMenu* sub = menu->addMenu(caption);
    addItem(menu, group, sub->menuAction(), nullptr);
    return sub;
}

void frmOrlavo::buildMenus()
{
    // Numbering runs depth-first: a submenu's items follow its entry.
    QMenu* file = addTopMenu(QStringLiteral("&File"));
    addItems(file, m_fileItem,
             {QStringLiteral("&New Window"), QStringLiteral("&Open Web Site"), QStringLiteral("Open &File"),
              QStringLiteral("&Save as"), kSeparator, QStringLiteral("&Print"), kSeparator,
              QStringLiteral("E&xit")},
             &frmOrlavo::mnuFileItem_Click);

    QMenu* edit = addTopMenu(QStringLiteral("&Edit"));
    addItems(edit, m_edit,
             {QStringLiteral("Cu&t"), QStringLiteral("&Copy"), QStringLiteral("&Paste"), kSeparator,
              QStringLiteral("Select &All")},
             &frmOrlavo::mnuEdit_Click);

    QMenu* go = addTopMenu(QStringLiteral("&Go"));
    addItems(go, m_go,
             {QStringLiteral("&Back"), QStringLiteral("&Forward"), QStringLiteral("S&top"),
              QStringLiteral("&Refresh"), QStringLiteral("&Home"), QStringLiteral("S&earch")},
             &frmOrlavo::mnuGo_Click);

    QMenu* settings = addTopMenu(QStringLiteral("Settin&gs"));
    addItems(settings, m_settings, {QStringLiteral("&IE Settings"), kSeparator}, &frmOrlavo::mnuSettings_Click);
    QMenu* sideBar = addSubmenu(settings, m_settings, QStringLiteral("Side&Bar"));
    addItems(sideBar, m_sideBarContent,
             {QStringLiteral("None"), kSeparator, QStringLiteral("Favorites"), QStringLiteral("History"),
              QStringLiteral("Page Structure"), QStringLiteral("Accessibility Browser")},
             &frmOrlavo::mnuSideBarContent_Click);
    QMenu* textHistory = addSubmenu(settings, m_settings, QStringLiteral("&Text History"));
    addItems(textHistory, m_textHistory, {QStringLiteral("Clear with New Page"), QStringLiteral("Never Clear")},
             &frmOrlavo::mnuTextHistory_Click);
    QMenu* home = addSubmenu(settings, m_settings, QStringLiteral("&Home"));
    addItems(home, m_home,
             {QStringLiteral("None"), kSeparator, QStringLiteral("Use Explorer's"), QStringLiteral("Use Orlavo's"),
              QStringLiteral("Last one Opened")},
             &frmOrlavo::mnuHome_Click);
    QMenu* focus = addSubmenu(settings, m_settings, QStringLiteral("Auto&Focus"));
    addItems(focus, m_focus,
             {QStringLiteral("None"), kSeparator, QStringLiteral("Links"), QStringLiteral("SideBar"),
              QStringLiteral("WebBrowser"), QStringLiteral("Text Box")},
             &frmOrlavo::mnuFocus_Click);
    addItems(settings, m_settings, {kSeparator, QStringLiteral("Enable &Status Change Feedback")},
             &frmOrlavo::mnuSettings_Click);

    QMenu* view = addTopMenu(QStringLiteral("&View"));
    addItems(view, m_view, {QStringLiteral("&Toolbar"), QStringLiteral("&Statusbar")}, &frmOrlavo::mnuView_Click);

    QMenu* speech = addTopMenu(QStringLiteral("Spee&ch"));
    addItems(speech, m_speech, {QStringLiteral("Enable Speech"), QStringLiteral("Enable Keyboard Echo"), kSeparator},
             &frmOrlavo::mnuSpeech_Click);
    QMenu* rate = addSubmenu(speech, m_speech, QStringLiteral("Rate"));
    addItems(rate, m_rate,
             {QStringLiteral("Very Slow"), QStringLiteral("Slow"), QStringLiteral("Normal"), QStringLiteral("Fast"),
              QStringLiteral("Very Fast")},
             &frmOrlavo::mnuRate_Click);
    QMenu* pitch = addSubmenu(speech, m_speech, QStringLiteral("&Pitch"));
    addItems(pitch, m_pitch,
             {QStringLiteral("Very Low"), QStringLiteral("Low"), QStringLiteral("Normal"), QStringLiteral("High"),
              QStringLiteral("Very High")},
             &frmOrlavo::mnuPitch_Click);

    QMenu* help = addTopMenu(QStringLiteral("Help"));
    addItems(help, m_help, {QStringLiteral("&Contents"), QStringLiteral("&About")}, &frmOrlavo::mnuHelp_Click);

    // Check items and radio groups; every option item starts unchecked.
    for (QList<QAction*>* group : {&m_sideBarContent, &m_textHistory, &m_home, &m_focus, &m_rate, &m_pitch}) {
        for (QAction* action : *group)
            action->setCheckable(true);
    }
    // This group mixes plain commands, submenu entries and one check item, so only that one is
    // made checkable.
    m_settings.at(kStatusChangeFeedback)->setCheckable(true);
    // mnuView_Click takes the check as the present state, so these items have to start checked for
    // the first choice to hide something.
    for (QAction* action : m_view) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    m_speech.at(EnableSpeech)->setCheckable(true);
    m_speech.at(EnableKeyboardEcho)->setCheckable(true);
    // Echo, rate and pitch stay out of reach until mnuSpeech_Click switches speech on and enables
    // them.
    m_speech.at(EnableKeyboardEcho)->setEnabled(false);
    m_speech.at(RateEntry)->setEnabled(false);
    m_speech.at(PitchEntry)->setEnabled(false);
}

// Call this before the first show: the load may switch speech on, and without a MainApp that
// changes only the menu and the store. Binding again drops the earlier signal connection first,
// and null leaves the window without a MainApp.
void frmOrlavo::setMainApp(MainApp* app)
{
    if (m_mainApp)
        disconnect(m_mainApp, &MainApp::KeyboardEchoStatus, this, nullptr);
    m_mainApp = app;
    if (app) {
        app->attachWindow(this);
        connect(app, &MainApp::KeyboardEchoStatus, this, &frmOrlavo::MainApp_KeyboardEchoStatus);
    }
}

MainApp* frmOrlavo::mainApp() const
{
    return m_mainApp;
}

QAction* frmOrlavo::enableSpeechItem() const
{
    // value() gives null while the speech group is still empty, which is why speechChecked() tests
    // the item.
    return m_speech.value(EnableSpeech);
}

bool frmOrlavo::speechChecked() const
{
    QAction* item = enableSpeechItem();
    return item && item->isChecked();
}

// The text is dropped silently when speech is unchecked, no MainApp is bound or no engine is
// loaded.
void frmOrlavo::Say(const QString& strText, bool blnDontShutup)
{
    if (!speechChecked() || !m_mainApp)
        return;
    if (MSAgent* engine = m_mainApp->gMSAgent())
        engine->Say(strText, blnDontShutup);
}

namespace {
// 1440 twips make an inch; a screen without a usable resolution counts as 96 dpi.
double twipsPerPixel(double logicalDpi)
{
    // At 144 dpi this gives 10 twips a pixel, at 96 dpi 15.
    return 1440.0 / (logicalDpi > 0 ? logicalDpi : 96.0);
}
}

double frmOrlavo::twipsPerPixelX() const
{
    return twipsPerPixel(screen() ? screen()->logicalDotsPerInchX() : 96.0);
}

double frmOrlavo::twipsPerPixelY() const
{
    return twipsPerPixel(screen() ? screen()->logicalDotsPerInchY() : 96.0);
}

void frmOrlavo::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Show events come again whenever a hidden window is shown. The flag is set before load() so
    // that a show event arriving during it cannot start a second one; unload() also reads it to
    // know that there is a placement to save.
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
}

// Restores the placement, connects the pane and applies the options. A value that does not parse
// stops everything after it, while the steps already taken stay: a bad MainTop leaves the new left
// edge in force, but the size, the pane's connections and the options are skipped.
void frmOrlavo::load()
{
    try {
        // The placement is the outer frame's, as the window reports it at
        // unload; each value is applied as soon as it is read.
        const double tx = twipsPerPixelX();
        const double ty = twipsPerPixelY();
        // move() places the outer frame but resize() sets the area inside it, so the frame's extra
        // width and height are taken off the stored size.
        const int frameW = frameGeometry().width() - geometry().width();
        const int frameH = frameGeometry().height() - geometry().height();
        auto pixels = [](float twips, double perPixel) { return int(std::lround(twips / perPixel)); };
        move(pixels(readPlacement(QStringLiteral("MainLeft"), 500), tx), frameGeometry().y());
        move(frameGeometry().x(), pixels(readPlacement(QStringLiteral("MainTop"), 350), ty));
        // A stored width of 8500 twips at 15 a pixel is 566.67, rounded to 567; a frame 16 pixels
        // wider than its inside leaves 551. The lower bound of 1 catches stored sizes smaller than
        // the frame.
        resize(std::max(1, pixels(readPlacement(QStringLiteral("MainWidth"), 8500), tx) - frameW), height());
        resize(width(), std::max(1, pixels(readPlacement(QStringLiteral("MainHeight"), 6500), ty) - frameH));

        // The pane has its status bar and its speech receiver before the first option handler acts
        // on it.
        m_pane->SetStatusBar(statusBar());
        m_pane->setSpeechNotify(this);
        applyStoredSettings();
    } catch (const LoadFailure& failure) {
        MessageBox::stop(this, QStringLiteral("FormLoad Error: ") + failure.description);
    }
}

void frmOrlavo::applyStoredSettings()
{
    // Each value runs the handler a user's choice runs, in this fixed order,
    // so menus, pane and store end alike.
    mnuSideBarContent_Click(readIndex(Store::kPane, QStringLiteral("SideBar"), 5));
    mnuTextHistory_Click(readIndex(Store::kPane, QStringLiteral("TextHistory"), 0));
    mnuHome_Click(readIndex(Store::kPane, QStringLiteral("Home"), 3));
    mnuFocus_Click(readIndex(Store::kPane, QStringLiteral("Focus"), 3));
    // The handler inverts the check, so it runs only for a stored True and relies on the item
    // starting unchecked. Speech comes before rate and pitch so that their handlers find it
    // checked and can pass their values to the engine.
    if (readFlag(QStringLiteral("Speech")))
        mnuSpeech_Click(EnableSpeech);
    if (readFlag(QStringLiteral("KeyEcho")))
        mnuSpeech_Click(EnableKeyboardEcho);
    mnuRate_Click(readIndex(Store::kTitle, QStringLiteral("Rate"), 2));
    mnuPitch_Click(readIndex(Store::kTitle, QStringLiteral("Pitch"), 2));
    if (readFlag(QStringLiteral("StatusChange")))
        mnuSettings_Click(kStatusChangeFeedback);
}

void frmOrlavo::closeEvent(QCloseEvent* event)
{
    unload();
    event->accept();
}

// Runs its steps once, whichever of the close event and the destructor comes first. The pane is
// ended first and the MainApp is let go last, since detaching still needs it.
void frmOrlavo::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (m_pane)
        m_pane->Terminate();
    // A minimized window keeps the placement stored earlier, and one that was never shown stores
    // none.
    if (m_loaded && !isMinimized()) {
        const QRect frame = frameGeometry();
        const double tx = twipsPerPixelX();
        const double ty = twipsPerPixelY();
        // Twips keep the placement independent of resolution: a left edge of 100 pixels at 15
        // twips each is stored as 1500.
        writeTitleSetting(QStringLiteral("MainLeft"), SettingsValues::singleText(frame.x() * tx));
        writeTitleSetting(QStringLiteral("MainTop"), SettingsValues::singleText(frame.y() * ty));
        writeTitleSetting(QStringLiteral("MainWidth"), SettingsValues::singleText(frame.width() * tx));
        writeTitleSetting(QStringLiteral("MainHeight"), SettingsValues::singleText(frame.height() * ty));
    }
    if (m_mainApp) {
        // Disconnected before detaching, so an echo change raised while MainApp lets the window go
        // no longer reaches its menu.
        disconnect(m_mainApp, &MainApp::KeyboardEchoStatus, this, nullptr);
        m_mainApp->detachWindow(this, speechChecked());
    }
    m_mainApp = nullptr;
}

// Positions 4 and 6 are separators and fall to the default. The numbers given to cmdAction are the
// pane's own and do not match the menu's positions.
void frmOrlavo::mnuFileItem_Click(int index)
{
    switch (index) {
    case 0:
        if (m_mainApp) {
            Application launcher;
            launcher.StartBrowser(m_mainApp);
        }
        break;
    case 1: m_pane->cmdAction(8); break;
    case 2: openFile(); break;
    case 3: m_pane->cmdAction(1); break;
    case 5: m_pane->cmdAction(2); break;
    // Exit closes this window alone, and passes through closeEvent and its unload.
    case 7: close(); break;
    default: break;
    }
}

void frmOrlavo::openFile()
{
    // The dialog opens at the window's own top-left corner; only existing
    // files can be chosen, and the current folder is left as it is.
    QFileDialog dialog(this);
    // A native dialog need not honour the position set below; Qt's own does.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The last parenthesised part is the pattern; the rest is the description shown.
    dialog.setNameFilter(QStringLiteral("HyperText Markup Language (*.htm,*.html) (*.htm*)"));
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.move(frameGeometry().topLeft());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    m_pane->Navigate(QDir::toNativeSeparators(chosen.first()));
}

void frmOrlavo::mnuEdit_Click(int index)
{
    // Position 3 is the separator. The others reach the pane unchanged, so Select All arrives
    // there as 4.
    if (index != 3)
        m_pane->Edit(index);
}

// The menu position doubles as the toolbar's button number, from Back at 0 to Search at 5, so the
// two must keep the same order.
void frmOrlavo::mnuGo_Click(int index)
{
    m_pane->cmdToolbar_Click(index);
}

// Positions other than these two are separators or submenu entries and do nothing.
void frmOrlavo::mnuSettings_Click(int index)
{
    if (index == 0) {
        m_pane->cmdAction(3);
    } else if (index == kStatusChangeFeedback) {
        QAction* item = m_settings.at(kStatusChangeFeedback);
        item->setChecked(!item->isChecked());
        writeTitleSetting(QStringLiteral("StatusChange"), SettingsValues::flagText(item->isChecked()));
        // The pane is called once for each turn of the check, and no on or off value goes with the
        // call.
        m_pane->cmdAction(9);
    }
}

// The check is moved first, then the pane gets the same position, even one outside the group, as a
// stored number may be. The three handlers below work the same way, and none of the four writes to
// the store itself.
void frmOrlavo::mnuSideBarContent_Click(int index)
{
    PaneOptions::MenuToggleCheck(m_sideBarContent, index, this);
    m_pane->mnuSideBarContent_Click(index);
}

void frmOrlavo::mnuTextHistory_Click(int index)
{
    PaneOptions::MenuToggleCheck(m_textHistory, index, this);
    m_pane->mnuTextHistory_Click(index);
}

void frmOrlavo::mnuHome_Click(int index)
{
    PaneOptions::MenuToggleCheck(m_home, index, this);
    m_pane->mnuHome_Click(index);
}

void frmOrlavo::mnuFocus_Click(int index)
{
    PaneOptions::MenuToggleCheck(m_focus, index, this);
    m_pane->mnuFocus_Click(index);
}

void frmOrlavo::mnuView_Click(int index)
{
    QAction* item = m_view.value(index);
    if (!item)
        return;
    if (index == Toolbar) {
        const bool wasChecked = item->isChecked();
        // A checked item means the toolbar shows, so the old check is just the value for hiding
        // it: checked gives true.
        m_pane->setHideButtonToolBar(wasChecked);
        item->setChecked(!wasChecked);
    } else if (index == Statusbar) {
        // The pane fills the area above the bar and follows it either way.
        if (item->isChecked()) {
            statusBar()->hide();
            // The pane is left without a status bar while the bar is hidden, and gets it back when
            // it shows again.
            m_pane->SetStatusBar(nullptr);
            item->setChecked(false);
        } else {
            statusBar()->show();
            m_pane->SetStatusBar(statusBar());
            item->setChecked(true);
        }
    }
}

// Turns speech or keyboard echo over. The rest of the window reads the speech check as the sign
// that speech is in use, so the check, the store and the calls to MainApp have to change together.
void frmOrlavo::mnuSpeech_Click(int index)
{
    QAction* speech = m_speech.at(EnableSpeech);
    QAction* echo = m_speech.at(EnableKeyboardEcho);
    if (index == EnableSpeech) {
        // Check and store first, so both agree even if the engine fails.
        speech->setChecked(!speech->isChecked());
        const bool on = speech->isChecked();
        writeTitleSetting(QStringLiteral("Speech"), SettingsValues::flagText(on));
        echo->setEnabled(on);
        m_speech.at(RateEntry)->setEnabled(on);
        m_speech.at(PitchEntry)->setEnabled(on);
        if (!m_mainApp)
            return;
        if (on) {
            m_mainApp->SpeechInit(this);
            // MainApp takes over this window's echo choice only after SpeechInit, including one
            // made while speech was off.
            m_mainApp->KeyBoardEcho(echo->isChecked() ? vbTrue : vbFalse);
            // A newly loaded engine speaks at the rate and pitch the menus
            // show, not at its built-in default: the user chose them.
            MSAgent* engine = m_mainApp->gMSAgent();
            if (engine && m_mainApp->speechUseCount() == 1) {
                const int rate = PaneOptions::checkedIndex(m_rate);
                const int pitch = PaneOptions::checkedIndex(m_pitch);
                // While the load runs, neither group has a checked item yet, because speech is
                // applied before them; their own handlers then set the engine.
                if (rate >= 0)
                    engine->SetRate(rate);
                if (pitch >= 0)
                    engine->SetPitch(pitch);
            }
        } else {
            m_mainApp->SpeechTerminate();
        }
    } else if (index == EnableKeyboardEcho) {
        echo->setChecked(!echo->isChecked());
        writeTitleSetting(QStringLiteral("KeyEcho"), SettingsValues::flagText(echo->isChecked()));
        // With speech off the choice is only checked and stored; it reaches MainApp when speech is
        // next switched on.
        if (speech->isChecked() && m_mainApp)
            m_mainApp->KeyBoardEcho(echo->isChecked() ? vbTrue : vbFalse);
    }
}

// Only the check changes. Writing the store or calling MainApp from here would answer a
// notification with another request.
void frmOrlavo::MainApp_KeyboardEchoStatus(bool blnEnable)
{
    m_speech.at(EnableKeyboardEcho)->setChecked(blnEnable);
}

// Check and store come before the engine test, so a rate chosen while speech is off is kept for
// later. The engine gets only positions inside the group, 0 to 4.
void frmOrlavo::mnuRate_Click(int index)
{
    PaneOptions::MenuToggleCheck(m_rate, index, this);
    writeTitleSetting(QStringLiteral("Rate"), QString::number(index));
    if (speechChecked() && m_mainApp && index >= 0 && index < m_rate.size()) {
        if (MSAgent* engine = m_mainApp->gMSAgent())
            engine->SetRate(index);
    }
}

// Follows the same steps as the rate, with Normal at position 2 as the load's default.
void frmOrlavo::mnuPitch_Click(int index)
{
    PaneOptions::MenuToggleCheck(m_pitch, index, this);
    writeTitleSetting(QStringLiteral("Pitch"), QString::number(index));
    if (speechChecked() && m_mainApp && index >= 0 && index < m_pitch.size()) {
        if (MSAgent* engine = m_mainApp->gMSAgent())
            engine->SetPitch(index);
    }
}

void frmOrlavo::mnuHelp_Click(int index)
{
    if (index == 0) {
        const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orlavohelp.txt"));
        m_pane->GetHelp(path);
        // The focus moves to the pane after the help text is requested, so the keyboard acts there
        // and not on the menu bar.
        m_pane->setFocus(Qt::OtherFocusReason);
    } else if (index == 1) {
        frmAbout* about = frmAbout::instance();
        // The dialog comes from instance() and is not created here, so it is given this window's
        // MainApp before each showing.
        about->CallBackInit(m_mainApp);
        about->show(this);
    }
}

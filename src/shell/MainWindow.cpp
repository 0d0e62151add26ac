#include "shell/MainWindow.h"

#include "shell/ProgramIcon.h"

#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "platform/DataFiles.h"
#include "platform/DesktopNotification.h"
#include "platform/MessageBox.h"
#include "platform/ModalLoop.h"
#include "platform/SettingsGroup.h"
#include "platform/SpeechSettings.h"
#include "platform/input/KeyMap.h"
#include "platform/voice/CharacterFile.h"
#include "shell/MenuBarKeyboardMode.h"
#include "shell/WindowPlacement.h"
#include "speech/MenuPhrase.h"
#include "speech/SpeechEngine.h"
#include "speech/SpeechSettingsDialog.h"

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
#include <QComboBox>
#include <QPointer>
#include <QShortcut>
#include <functional>
#include <QStatusBar>
#include <QTimer>
#include <cmath>
#include <optional>

namespace {

using MainMenu::Command;
using MainMenu::Group;

// The load handler's trap: the first failing step ends the sequence.
struct LoadFailure {
    // Text from the settings parser, shown after "FormLoad Error: " by load().
    QString description;
};

// The load handler's reads: a stored text that is no number ends the load.
template <typename T>
T orFail(const SettingsValues::Parsed<T>& parsed)
{
    if (!parsed)
        throw LoadFailure{parsed.error};
    return *parsed.value;
}

SettingsGroup windowSettings()
{
    return SettingsGroup(Store::kTitle);
}

// Qt turns a checkable item's check before it reports the trigger; the
// handlers do their own inverting and group checking, so the turn is undone.
void undoAutomaticToggle(QAction* action)
{
    if (action->isCheckable()) {
        // Blocked so that the turn back is not reported as a change of its own. An unchecked item
        // that Qt has just checked is unchecked again here, and the handler's own inversion then
        // checks it once.
        const QSignalBlocker block(action);
        action->setChecked(!action->isChecked());
    }
}

// The pane's option group a menu group shows; none for the window's own.
std::optional<PaneOptions::Group> paneGroup(Group group)
{
    // Rate, Pitch and None fall to the default, which tells choose() that the pane has no part in
    // them.
    switch (group) {
    case Group::SideBar: return PaneOptions::Group::SideBar;
    case Group::TextHistory: return PaneOptions::Group::TextHistory;
    case Group::Home: return PaneOptions::Group::Home;
    case Group::AutoFocus: return PaneOptions::Group::AutoFocus;
    default: return std::nullopt;
    }
}

// Unchecks every item of the group, then checks the one at position.
void checkOnly(const QList<QAction*>& items, int position)
{
    for (QAction* item : items)
        item->setChecked(false);
    // A position outside the list, such as -1, leaves the whole group unchecked. It indexes the
    // separators too: in SideBar, 3 is History.
    if (position >= 0 && position < items.size())
        items.at(position)->setChecked(true);
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Orlavo 2000"));
    setWindowIcon(ProgramIcon::icon());
    setAttribute(Qt::WA_DeleteOnClose);

    m_pane = new BrowserPane(this);
    setCentralWidget(m_pane);
    buildStatusBar();
    buildMenus();
    connect(&m_pane->options(), &PaneOptions::chosen, this, &MainWindow::showPaneOption);

    // F10 opens the menu bar at its first menu.
    auto* f10 = new QShortcut(QKeySequence(KeyMap::keysOf(KeyMap::Command::OpenMenuBar)), this);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, [this] { openMenuByAccessKey(0); });
    bindWindowKeys();
    qApp->installEventFilter(this);
}

void MainWindow::bindWindowKeys()
{
    // Window keys hold wherever the focus is in this window, the page
    // included: a page never sees them (the engine takes only its editing
    // keys before the window's shortcuts).
    auto action = [this](KeyMap::Command command) -> std::function<void()> {
        switch (command) {
        case KeyMap::Command::FocusAddressBox:
            return [this] { m_pane->run(PaneCommand::GoToAddressBox); };
        case KeyMap::Command::NextPanel: return [this] { m_pane->run(PaneCommand::NextPart); };
        case KeyMap::Command::PreviousPanel: return [this] { m_pane->run(PaneCommand::PreviousPart); };
        case KeyMap::Command::CloseWindow: return [this] { close(); };
        case KeyMap::Command::CloseAllWindows: return [this] { closeAllWindows(); };
        default: return {};   // bound by their owners (the menu bar, its items)
        }
    };
    for (const KeyMap::Binding& b : KeyMap::bindings()) {
        if (b.scope != KeyMap::Scope::Window)
            continue;
        std::function<void()> run = action(b.command);
        if (!run)
            continue;
        auto* shortcut = new QShortcut(QKeySequence(b.keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(run));
    }
}

void MainWindow::closeAllWindows()
{
    // Each window closes as its own close does; the program ends after the
    // last, as it does when the user closes them one by one.
    emit closeAllRequested();
    close();
}

bool MainWindow::belongsToThisWindow(QObject* object) const
{
    // Climbs the parent chain, which leads from a popup menu back to its window as well. Objects
    // that are not widgets count as foreign.
    for (auto* w = qobject_cast<QWidget*>(object); w; w = w->parentWidget()) {
        if (w == this)
            return true;
    }
    return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Events of other types leave at once; the cast below is valid only for key events.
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
    // Exactly Alt with a letter: Alt+Shift+F, for one, passes through untouched.
    if (key->modifiers() != Qt::AltModifier || key->key() < Qt::Key_A || key->key() > Qt::Key_Z
        || !belongsToThisWindow(watched))
        return false;
    bool titled = false;
    for (QMenu* menu : m_topMenus)
        titled |= QKeySequence::mnemonic(menu->title()) == QKeySequence(Qt::ALT | Qt::Key(key->key()));
    // A letter that no title uses, such as Alt+X, stays free for others.
    if (!titled)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Claim the key: it comes back as a key press, handled below.
        event->accept();
        return true;
    }
    return openMenuByAccessKey(key->key());
}

// The index is the same as the Title value, as buildMenus() adds the titles in that order; -1
// means no title is active.
int MainWindow::activeTopMenu() const
{
    for (int i = 0; i < m_topMenus.size(); ++i) {
        if (menuBar()->activeAction() == m_topMenus[i]->menuAction())
            return i;
    }
    return -1;
}

bool MainWindow::openMenuByAccessKey(int key)
{
    QList<int> matches;
    for (int i = 0; i < m_topMenus.size(); ++i) {
        if (key == 0 ? i == 0
                     : QKeySequence::mnemonic(m_topMenus[i]->title()) == QKeySequence(Qt::ALT | Qt::Key(key)))
            matches << i;
    }
    if (matches.isEmpty())
        return false;
    int current = activeTopMenu();
    if (current < 0)
        current = m_menuBeforeAlt;
    m_menuBeforeAlt = -1;
    int next = matches.first();
    for (int i : matches) {
        if (i > current) {
            next = i;
            break;
        }
    }
    QMenu* menu = m_topMenus[next];
    MenuBarKeyboardMode::enter(*menuBar());
    // Close this window's open menus first: the bar moves on to another
    // title only from a closed state.
    while (QWidget* open = QApplication::activePopupWidget()) {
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

MainWindow::~MainWindow()
{
    // The filter goes first, so no key event reaches a window that is half taken down.
    qApp->removeEventFilter(this);
    // Covers a window destroyed without being closed; after a close this does nothing. It has to
    // run here, while the pane and the menu items, being children, still exist.
    unload();
}

void MainWindow::buildStatusBar()
{
    // Panel 1 is the message area the pane writes; panels 2 and 3 show the
    // date and the time and keep themselves current.
    statusBar()->showMessage(tr("Status"));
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
    tick();
}

void MainWindow::buildMenus()
{
    for (int i = 0; i < MainMenu::kTitleCount; ++i)
        m_topMenus.append(menuBar()->addMenu(MainMenu::titleCaption(MainMenu::Title(i))));
    // A submenu's items follow its entry in the table.
    QMenu* submenu = nullptr;
    for (const MainMenu::Entry& entry : MainMenu::entries()) {
        QMenu* top = topMenu(entry.title);
        QMenu* menu = entry.depth == 1 ? submenu : top;
        QAction* item = nullptr;
        switch (entry.kind) {
        case MainMenu::Kind::Submenu:
            submenu = top->addMenu(MainMenu::caption(entry));
            item = submenu->menuAction();
            break;
        case MainMenu::Kind::Separator:
            item = new QAction(menu);
            item->setSeparator(true);
            menu->addAction(item);
            break;
        case MainMenu::Kind::Item:
            item = new QAction(MainMenu::caption(entry), menu);
            menu->addAction(item);
            break;
        }
        item->setProperty(MenuPhrase::kCommandIdProperty, entry.commandId);
        if (entry.key) {
            item->setShortcut(QKeySequence(KeyMap::keysOf(*entry.key)));
            item->setShortcutContext(Qt::WindowShortcut);
        }
        // Every option item starts unchecked; a stored position may name a
        // separator, so the group's separators are check items too.
        item->setCheckable(entry.group != Group::None && entry.depth == 1);
        // A rate or pitch step is heard in its own voice while highlighted.
        if (entry.command == Command::Option && entry.group == Group::Rate)
            MenuPhrase::markPreview(item, MenuPhrase::Preview::Rate, entry.position);
        if (entry.command == Command::Option && entry.group == Group::Pitch)
            MenuPhrase::markPreview(item, MenuPhrase::Preview::Pitch, entry.position);
        if (entry.kind == MainMenu::Kind::Item) {
            connect(item, &QAction::triggered, this, [this, item, &entry] {
                undoAutomaticToggle(item);
                if (entry.command == Command::Option)
                    choose(entry.group, entry.position);
                else
                    run(entry.command);
            });
        }
        m_actions.push_back(item);
    }

    // The check items; speech's dependants wait for speech.
    for (Command command : {Command::StatusChangeFeedback, Command::Toolbar, Command::Statusbar,
                            Command::EnableSpeech, Command::EnableKeyboardEcho, Command::RoleWords,
                            Command::PageSummary, Command::ArticleReading})
        action(command)->setCheckable(true);
    action(Command::Toolbar)->setChecked(true);
    action(Command::FocusModeOnTab)->setCheckable(true);
    action(Command::FocusModeOnTab)->setChecked(m_pane->isOn(PaneAid::FocusModeOnTab));
    action(Command::Statusbar)->setChecked(true);
    action(Command::RoleWords)->setChecked(m_pane->isOn(PaneAid::RoleWords));
    for (Command command : {Command::EnableKeyboardEcho, Command::RateMenu, Command::PitchMenu})
        action(command)->setEnabled(false);
}

QMenu* MainWindow::topMenu(MainMenu::Title title) const
{
    return m_topMenus.value(static_cast<int>(title));
}

QAction* MainWindow::action(MainMenu::Command command) const
{
    const MainMenu::Entry* entry = MainMenu::find(command);
    // The entry's distance from the start of the table is its index in m_actions. Commands that
    // have no entry, Option and None among them, give null.
    return entry ? m_actions.at(static_cast<size_t>(entry - MainMenu::entries().data())) : nullptr;
}

// In table order and with separators, so an item's index in the list equals its position in the
// group.
QList<QAction*> MainWindow::groupItems(MainMenu::Group group) const
{
    QList<QAction*> items;
    const std::vector<MainMenu::Entry>& entries = MainMenu::entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].depth == 1 && entries[i].group == group)
            items.append(m_actions.at(i));
    }
    return items;
}

// -1 when nothing is checked, as in the Rate and Pitch groups before their stored values are
// applied.
int MainWindow::checkedPosition(MainMenu::Group group) const
{
    const QList<QAction*> items = groupItems(group);
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i)->isChecked())
            return i;
    }
    return -1;
}

void MainWindow::setSpeechEngine(SpeechEngine* engine)
{
    m_engine = engine;
}

QAction* MainWindow::enableSpeechItem() const
{
    return action(Command::EnableSpeech);
}

// The check of this window alone: another window may have speech on while this one stays silent.
bool MainWindow::speechChecked() const
{
    QAction* item = enableSpeechItem();
    return item && item->isChecked();
}

bool MainWindow::holdWhileDeciding(std::function<void()> request)
{
    // A start-up's worth of phrases; a first start never waits longer
    // than the desktop's answer takes.
    constexpr std::size_t kMaxHeld = 500;
    if (!m_decidingSpeech || speechChecked())
        return false;
    if (m_heldSpeech.size() < kMaxHeld)
        m_heldSpeech.push_back(std::move(request));
    return true;
}

void MainWindow::speak(const std::function<void(SpeechEngine&)>& request)
{
    if (holdWhileDeciding([this, request] { speak(request); }))
        return;
    if (speechChecked() && m_engine)
        request(*m_engine);
}

void MainWindow::say(const QString& text, bool protect)
{
    speak([text, protect](SpeechEngine& e) { e.say(text, protect); });
}

void MainWindow::sayIn(const QString& language, const QString& text, bool protect)
{
    speak([language, text, protect](SpeechEngine& e) { e.sayIn(language, text, protect); });
}

void MainWindow::sayQueued(const QString& text)
{
    speak([text](SpeechEngine& e) { e.sayQueued(text); });
}

void MainWindow::sayQueuedThen(const QString& text, std::function<void()> finished)
{
    speak([text, finished](SpeechEngine& e) { e.sayQueuedThen(text, finished); });
}

void MainWindow::endProtected()
{
    if (m_engine)
        m_engine->endProtected();
}

void MainWindow::sayThen(const QString& text, std::function<void()> finished)
{
    sayThenIn(QString(), text, std::move(finished));
}

void MainWindow::sayThenIn(const QString& language, const QString& text,
                           std::function<void()> finished)
{
    speak([language, text, finished](SpeechEngine& e) { e.sayThenIn(language, text, finished); });
}

void MainWindow::sayTitle(const QString& title, std::function<void()> finished)
{
    speak([title, finished](SpeechEngine& e) { e.sayTitle(title, finished); });
}

QStringList MainWindow::recentUtterances() const
{
    return m_engine ? m_engine->recentUtterances() : QStringList();
}

namespace {
// 1440 twips make an inch; a screen without a usable resolution counts as 96 dpi.
double twipsPerPixel(double logicalDpi)
{
    // At 96 dpi this gives 1440 / 96 = 15 twips per pixel, at 144 dpi 10.
    return 1440.0 / (logicalDpi > 0 ? logicalDpi : 96.0);
}
}

double MainWindow::twipsPerPixelX() const
{
    return twipsPerPixel(screen() ? screen()->logicalDotsPerInchX() : 96.0);
}

double MainWindow::twipsPerPixelY() const
{
    return twipsPerPixel(screen() ? screen()->logicalDotsPerInchY() : 96.0);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_loaded) {
        // Set before load(), so that a show event arriving while it runs, say during its message
        // box, does not load twice. unload() also reads the flag: a window never shown saves no
        // placement.
        m_loaded = true;
        load();
    }
}

void MainWindow::load()
{
    QStringList told;
    m_loadBoxes = &told;
    m_pane->options().setToldBoxes(&told);
    loadStored();
    m_pane->options().setToldBoxes(nullptr);
    m_loadBoxes = nullptr;
}

void MainWindow::loadStored()
{
    try {
        // The placement is the outer frame's, as the window reports it at
        // unload. All four values are read before any is applied, and the
        // window goes where they say as far as the screens there are allow.
        const double tx = twipsPerPixelX();
        const double ty = twipsPerPixelY();
        const SettingsGroup stored = windowSettings();
        const QRectF wanted(orFail(stored.placement(Store::kMainLeft)) / tx,
                            orFail(stored.placement(Store::kMainTop)) / ty,
                            orFail(stored.placement(Store::kMainWidth)) / tx,
                            orFail(stored.placement(Store::kMainHeight)) / ty);
        QList<QRect> screens;
        for (const QScreen* s : QGuiApplication::screens())
            screens.append(s->availableGeometry());
        const QRect frame = WindowPlacement::fitToScreens(wanted, screens);
        const int frameW = frameGeometry().width() - geometry().width();
        const int frameH = frameGeometry().height() - geometry().height();
        move(frame.topLeft());
        resize(std::max(1, frame.width() - frameW), std::max(1, frame.height() - frameH));

        m_pane->setStatusBar(statusBar());
        m_pane->setAnnouncer(this);
        applyStoredSettings();
    } catch (const LoadFailure& failure) {
        MessageBox::stop(this, this, tr("FormLoad Error: %1").arg(failure.description));
    }
}

void MainWindow::applyStoredSettings()
{
    // Each value runs the handler a user's choice runs, in this fixed order,
    // so menus, pane and store end alike.
    using Options = PaneOptions::Group;
    choose(Group::SideBar, orFail(PaneOptions::storedPosition(Options::SideBar)));
    choose(Group::TextHistory, orFail(PaneOptions::storedPosition(Options::TextHistory)));
    choose(Group::Home, orFail(PaneOptions::storedPosition(Options::Home)));
    choose(Group::AutoFocus, orFail(PaneOptions::storedPosition(Options::AutoFocus)));
    // No choice stored yet (a first start): speech is heard from the start,
    // unless a screen reader speaks for the desktop already.
    const SettingsGroup stored = windowSettings();
    if (!stored.contains(Store::kSpeech))
        startSpeechUnlessScreenReader();
    else if (stored.flag(Store::kSpeech))
        run(Command::EnableSpeech);
    if (stored.flag(Store::kKeyEcho))
        run(Command::EnableKeyboardEcho);
    choose(Group::Rate, orFail(stored.index(Store::kRate)));
    choose(Group::Pitch, orFail(stored.index(Store::kPitch)));
    if (stored.flag(Store::kStatusChange))
        run(Command::StatusChangeFeedback);
    // The pane's own aids read their stored choices themselves.
    action(Command::PageSummary)->setChecked(m_pane->isOn(PaneAid::PageSummary));
    action(Command::ArticleReading)->setChecked(m_pane->isOn(PaneAid::ArticleReading));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Done at the close itself, not left to the later deletion, so the placement is read from a
    // window that still stands.
    unload();
    event->accept();
}

void MainWindow::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_decidingSpeech = false;
    m_heldSpeech.clear();
    if (m_pane)
        m_pane->terminate();
    if (m_loaded && !isMinimized()) {
        const QRect frame = frameGeometry();
        const double tx = twipsPerPixelX();
        const double ty = twipsPerPixelY();
        const SettingsGroup stored = windowSettings();
        stored.setReal(Store::kMainLeft, frame.x() * tx);
        stored.setReal(Store::kMainTop, frame.y() * ty);
        stored.setReal(Store::kMainWidth, frame.width() * tx);
        stored.setReal(Store::kMainHeight, frame.height() * ty);
    }
    emit unloaded(speechChecked());
    m_engine = nullptr;
}

void MainWindow::switchAid(MainMenu::Command command, PaneAid aid)
{
    m_pane->setOn(aid, !m_pane->isOn(aid));
    action(command)->setChecked(m_pane->isOn(aid));
}

void MainWindow::run(MainMenu::Command command)
{
    switch (command) {
    case Command::NewWindow: emit newWindowRequested(); break;
    case Command::OpenWebSite: m_pane->run(PaneCommand::OpenWebSite); break;
    case Command::OpenFile: openFile(); break;
    case Command::SaveAs: m_pane->run(PaneCommand::SaveAs); break;
    case Command::Print: m_pane->run(PaneCommand::Print); break;
    case Command::Exit: close(); break;
    case Command::Cut: m_pane->edit(EditCommand::Cut); break;
    case Command::Copy: m_pane->edit(EditCommand::Copy); break;
    case Command::Paste: m_pane->edit(EditCommand::Paste); break;
    case Command::SelectAll: m_pane->edit(EditCommand::SelectAll); break;
    case Command::Back: m_pane->clickToolbarButton(ToolbarButton::Back); break;
    case Command::Forward: m_pane->clickToolbarButton(ToolbarButton::Forward); break;
    case Command::Stop: m_pane->clickToolbarButton(ToolbarButton::Stop); break;
    case Command::Refresh: m_pane->clickToolbarButton(ToolbarButton::Refresh); break;
    case Command::Home: m_pane->clickToolbarButton(ToolbarButton::Home); break;
    case Command::Search: m_pane->clickToolbarButton(ToolbarButton::Search); break;
    case Command::EngineSettings: m_pane->run(PaneCommand::EngineSettings); break;
    case Command::StatusChangeFeedback: switchStatusChangeFeedback(); break;
    case Command::Toolbar: switchToolbar(); break;
    case Command::Statusbar: switchStatusbar(); break;
    case Command::EnableSpeech: switchSpeech(); break;
    case Command::EnableKeyboardEcho: switchKeyboardEcho(); break;
    case Command::Contents: showHelpContents(); break;
    case Command::About: emit aboutRequested(); break;
    case Command::AddToFavorites: m_pane->addToFavorites(); break;
    case Command::ImportFavorites: importFavorites(); break;
    case Command::SpeechSettings: showSpeechSettings(); break;
    case Command::FocusModeOnTab: switchAid(command, PaneAid::FocusModeOnTab); break;
    case Command::RoleWords: switchAid(command, PaneAid::RoleWords); break;
    case Command::PageSummary: switchAid(command, PaneAid::PageSummary); break;
    case Command::ArticleReading: switchAid(command, PaneAid::ArticleReading); break;
    case Command::ReadArticle: m_pane->run(PaneCommand::ReadArticle); break;
    case Command::RecogniseImage: m_pane->run(PaneCommand::RecogniseImage); break;
    default: break;   // separators and submenu entries
    }
}

void MainWindow::choose(MainMenu::Group group, int position)
{
    if (const auto options = paneGroup(group)) {
        m_pane->options().choose(*options, position);   // the pane's choice shows here
        return;
    }
    const QList<QAction*> items = groupItems(group);
    const bool inGroup = PaneOptions::checkPosition(position, int(items.size()), this, this, m_loadBoxes);
    checkOnly(items, inGroup ? position : -1);
    if (group != Group::Rate && group != Group::Pitch)
        return;
    windowSettings().setIndex(group == Group::Rate ? Store::kRate : Store::kPitch, position);
    if (!inGroup || !speechChecked())
        return;
    if (SpeechEngine* engine = m_engine) {
        if (group == Group::Rate)
            engine->setRate(position);
        else
            engine->setPitch(position);
    }
}

// Reads the position back from the pane's options, so the menu shows what the pane holds and not
// what was asked for.
void MainWindow::showPaneOption(PaneOptions::Group group)
{
    for (Group shown : {Group::SideBar, Group::TextHistory, Group::Home, Group::AutoFocus}) {
        if (paneGroup(shown) == group)
            checkOnly(groupItems(shown), m_pane->options().position(group));
    }
}

void MainWindow::openFile()
{
    // The dialog opens at the window's own top-left corner; only existing
    // files can be chosen, and the current folder is left as it is. It runs
    // without a nested loop and goes with the window if the window closes first.
    auto* dialog = new QFileDialog(this);
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // The last parenthesised part is the pattern; the rest is the description
    // shown. Pages first; PDF documents, which are read as pages, beside them.
    dialog->setNameFilters({tr("HyperText Markup Language (*.htm,*.html) (*.htm*)"),
                            tr("PDF document (*.pdf)")});
    dialog->setOption(QFileDialog::HideNameFilterDetails, true);
    dialog->move(frameGeometry().topLeft());
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& chosen) {
        if (!chosen.isEmpty() && m_pane)
            m_pane->navigate(QDir::toNativeSeparators(chosen));
    });
    dialog->open();
}

void MainWindow::importFavorites()
{
    // A bookmarks file as other browsers export it: an HTML page. The
    // dialog lives on the heap and runs in ModalLoop: the window may close
    // while it is open, and takes it along.
    QPointer<QFileDialog> dialog = new QFileDialog(this, tr("Import Favorites"));
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilters({tr("Bookmarks file (*.html *.htm)"), tr("All files (*)")});
    dialog->setDirectory(QDir::homePath());
    dialog->move(frameGeometry().topLeft());
    const bool accepted = ModalLoop::exec(dialog) == QDialog::Accepted;
    const QStringList chosen = accepted && dialog ? dialog->selectedFiles() : QStringList();
    delete dialog.data();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    m_pane->importFavorites(chosen.first());
}

void MainWindow::showSpeechSettings()
{
    auto captions = [this](Group group) {
        QStringList steps;
        for (const QAction* item : groupItems(group))
            steps << item->text();
        return steps;
    };
    SpeechSettingsDialog::Values current;
    current.backend = SpeechSettings::backend();
    if (current.backend.isEmpty()) {
        // The voice file's choice shows until the user makes one.
        const auto file = CharacterFile::read(
            DataFiles::folderFor(QStringLiteral("quellon.acf")) + QStringLiteral("/quellon.acf"), nullptr);
        current.backend = file ? file->backend.toLower() : QStringLiteral("auto");
    }
    current.voiceName = SpeechSettings::voiceName();
    current.rate = std::max(0, checkedPosition(Group::Rate));
    current.pitch = std::max(0, checkedPosition(Group::Pitch));
    current.volume = SpeechSettings::volume().value_or(100);
    current.punctuation = SpeechSettings::punctuation();
    current.keyEchoSaysKeyNames = SpeechSettings::keyEchoSaysKeyNames();

    // A heap dialog in a loop its window's closing ends (ModalLoop).
    QPointer<SpeechSettingsDialog> dialog = new SpeechSettingsDialog(
        this, this, current, captions(Group::Rate), captions(Group::Pitch));
    const bool accepted = ModalLoop::exec(dialog) == QDialog::Accepted && dialog;
    const SpeechSettingsDialog::Values chosen = accepted ? dialog->values() : current;
    delete dialog.data();
    if (!accepted || m_unloaded)
        return;
    // Rate and pitch are the menus' own settings, chosen as from the menus.
    choose(Group::Rate, chosen.rate);
    choose(Group::Pitch, chosen.pitch);
    SpeechSettings::setVolume(chosen.volume);
    SpeechSettings::setPunctuation(chosen.punctuation);
    SpeechSettings::setKeyEchoSaysKeyNames(chosen.keyEchoSaysKeyNames);
    // The voice file's choice stays the default until another is made.
    const bool newVoice = chosen.backend != current.backend || chosen.voiceName != current.voiceName;
    if (newVoice) {
        SpeechSettings::setBackend(chosen.backend);
        SpeechSettings::setVoiceName(chosen.voiceName);
    }
    emit speechSettingsChanged(newVoice);
}

void MainWindow::switchStatusChangeFeedback()
{
    m_pane->run(PaneCommand::SwitchStatusChangeFeedback);
    const bool on = m_pane->options().statusChangeFeedback();
    action(Command::StatusChangeFeedback)->setChecked(on);
    windowSettings().setFlag(Store::kStatusChange, on);
}

void MainWindow::switchToolbar()
{
    QAction* item = action(Command::Toolbar);
    const bool wasChecked = item->isChecked();
    // A checked item means the bar is visible, so the old check is just the new hidden state:
    // checked gives hidden and then unchecked. The choice is not stored, and a new window starts
    // with the bar shown.
    m_pane->setButtonBarHidden(wasChecked);
    item->setChecked(!wasChecked);
}

void MainWindow::switchStatusbar()
{
    // The pane fills the area above the bar and follows it either way.
    QAction* item = action(Command::Statusbar);
    if (item->isChecked()) {
        statusBar()->hide();
        // The pane must let go of the hidden bar, so it gets null and receives the bar again when
        // it is shown.
        m_pane->setStatusBar(nullptr);
        item->setChecked(false);
    } else {
        statusBar()->show();
        m_pane->setStatusBar(statusBar());
        item->setChecked(true);
    }
}

void MainWindow::startSpeechUnlessScreenReader()
{
    m_decidingSpeech = true;
    emit speechDecisionNeeded();
}

void MainWindow::decideSpeech(bool screenReader, const std::function<bool()>& takeNotice)
{
    if (!m_decidingSpeech || m_unloaded)
        return;   // the user chose meanwhile, or the window is going
    m_decidingSpeech = false;
    const std::vector<std::function<void()>> held = std::exchange(m_heldSpeech, {});
    if (screenReader) {
        if (takeNotice())
            tellOwnSpeechIsOff();
        return;
    }
    // Not the user's choice: the next start decides again.
    switchSpeech(Record::NotStored);
    for (const auto& request : held)
        request();
}

void MainWindow::tellOwnSpeechIsOff()
{
    // Through the screen reader: the desktop's notification, and the text
    // pane and status bar it reads.
    const QString notice = tr("A screen reader is running, so Orlavo 2000's own speech is off. "
                              "Turn it on under Speech, Enable Speech.");
    DesktopNotification::send(QStringLiteral("Orlavo 2000"), notice);
    m_pane->tell(notice);
}

void MainWindow::switchSpeech(Record record)
{
    QAction* speech = action(Command::EnableSpeech);
    QAction* echo = action(Command::EnableKeyboardEcho);
    // Check and store first, so both agree even if the engine fails.
    speech->setChecked(!speech->isChecked());
    const bool on = speech->isChecked();
    if (record == Record::Stored) {
        windowSettings().setFlag(Store::kSpeech, on);
        // The user's choice ends a first start's deciding.
        m_decidingSpeech = false;
        m_heldSpeech.clear();
    }
    echo->setEnabled(on);
    action(Command::RateMenu)->setEnabled(on);
    action(Command::PitchMenu)->setEnabled(on);
    emit speechSwitched(on, echo->isChecked());
}

void MainWindow::switchKeyboardEcho()
{
    QAction* echo = action(Command::EnableKeyboardEcho);
    echo->setChecked(!echo->isChecked());
    windowSettings().setFlag(Store::kKeyEcho, echo->isChecked());
    if (speechChecked())
        emit keyboardEchoSwitched(echo->isChecked());
}

// Only sets the check: it neither writes the store nor calls the MainApp, so a change announced to
// several windows does not come back round. setChecked() raises no triggered signal either.
void MainWindow::showKeyboardEcho(bool enabled)
{
    action(Command::EnableKeyboardEcho)->setChecked(enabled);
}

void MainWindow::showHelpContents()
{
    const QString path = DataFiles::shippedPath(QStringLiteral("orlavohelp.txt"));
    m_pane->showHelp(path);
    // Moves the focus to the pane, where the help is shown, so the keyboard works on the text
    // right away.
    m_pane->setFocus(Qt::OtherFocusReason);
}

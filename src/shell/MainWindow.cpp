#include "shell/MainWindow.h"

#include "pane/BrowserPane.h"
#include "pane/PaneOptions.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "platform/SettingsValues.h"
#include "shell/AboutBox.h"
#include "shell/MainApp.h"
#include "shell/WindowLauncher.h"
#include "speech/SpeechEngine.h"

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

const QString kSeparator = QStringLiteral("-");

// Indexes of the items the handlers refer to.
enum SpeechItem { EnableSpeech = 0, EnableKeyboardEcho = 1, RateEntry = 3, PitchEntry = 4 };
enum ViewItem { Toolbar = 0, Statusbar = 1 };
constexpr int kStatusChangeFeedback = 7;

// The load handler's trap: the first failing step ends the sequence.
struct LoadFailure {
    QString description;
};

std::int16_t readIndex(const QString& application, const QString& key, int defaultValue)
{
    const auto parsed = SettingsValues::parseInt16(
        SettingsStore::read(application, Store::kSettings, key, defaultValue));
    if (!parsed)
        throw LoadFailure{parsed.error};
    return *parsed.value;
}

float readPlacement(const QString& key, int defaultValue)
{
    const auto parsed = SettingsValues::parseSingle(
        SettingsStore::read(Store::kTitle, Store::kSettings, key, defaultValue));
    if (!parsed)
        throw LoadFailure{parsed.error};
    return *parsed.value;
}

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
        const QSignalBlocker block(action);
        action->setChecked(!action->isChecked());
    }
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Orlavo 2000"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_pane = new BrowserPane(this);
    setCentralWidget(m_pane);
    buildStatusBar();
    buildMenus();

    // F10 opens the menu bar at its first menu.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, [this] { openMenuByAccessKey(0); });
    qApp->installEventFilter(this);
}

bool MainWindow::belongsToThisWindow(QObject* object) const
{
    for (auto* w = qobject_cast<QWidget*>(object); w; w = w->parentWidget()) {
        if (w == this)
            return true;
    }
    return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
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
    if (key->modifiers() != Qt::AltModifier || key->key() < Qt::Key_A || key->key() > Qt::Key_Z
        || !belongsToThisWindow(watched))
        return false;
    bool titled = false;
    for (QMenu* menu : m_topMenus)
        titled |= QKeySequence::mnemonic(menu->title()) == QKeySequence(Qt::ALT | Qt::Key(key->key()));
    if (!titled)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Claim the key: it comes back as a key press, handled below.
        event->accept();
        return true;
    }
    return openMenuByAccessKey(key->key());
}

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
    qApp->removeEventFilter(this);
    unload();
}

void MainWindow::buildStatusBar()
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
    tick();
}

QMenu* MainWindow::addTopMenu(const QString& caption)
{
    QMenu* menu = menuBar()->addMenu(caption);
    m_topMenus.append(menu);
    return menu;
}

void MainWindow::addItem(QMenu* menu, QList<QAction*>& group, QAction* action, Handler handler)
{
    action->setProperty("commandId", m_nextCommandId++);
    const int index = int(group.size());
    group.append(action);
    if (!action->menu())
        menu->addAction(action);
    if (handler) {
        connect(action, &QAction::triggered, this, [this, action, handler, index] {
            undoAutomaticToggle(action);
            (this->*handler)(index);
        });
    }
}

void MainWindow::addItems(QMenu* menu, QList<QAction*>& group, const QStringList& captions, Handler handler)
{
    for (const QString& caption : captions) {
        auto* action = new QAction(caption == kSeparator ? QString() : caption, menu);
        if (caption == kSeparator)
            action->setSeparator(true);
        addItem(menu, group, action, handler);
    }
}

QMenu* MainWindow::addSubmenu(QMenu* menu, QList<QAction*>& group, const QString& caption)
{
    QMenu* sub = menu->addMenu(caption);
    addItem(menu, group, sub->menuAction(), nullptr);
    return sub;
}

void MainWindow::buildMenus()
{
    // Numbering runs depth-first: a submenu's items follow its entry.
    QMenu* file = addTopMenu(QStringLiteral("&File"));
    addItems(file, m_fileItems,
             {QStringLiteral("&New Window"), QStringLiteral("&Open Web Site"), QStringLiteral("Open &File"),
              QStringLiteral("&Save as"), kSeparator, QStringLiteral("&Print"), kSeparator,
              QStringLiteral("E&xit")},
             &MainWindow::onFileMenu);

    QMenu* edit = addTopMenu(QStringLiteral("&Edit"));
    addItems(edit, m_editItems,
             {QStringLiteral("Cu&t"), QStringLiteral("&Copy"), QStringLiteral("&Paste"), kSeparator,
              QStringLiteral("Select &All")},
             &MainWindow::onEditMenu);

    QMenu* go = addTopMenu(QStringLiteral("&Go"));
    addItems(go, m_goItems,
             {QStringLiteral("&Back"), QStringLiteral("&Forward"), QStringLiteral("S&top"),
              QStringLiteral("&Refresh"), QStringLiteral("&Home"), QStringLiteral("S&earch")},
             &MainWindow::onGoMenu);

    QMenu* settings = addTopMenu(QStringLiteral("Settin&gs"));
    addItems(settings, m_settingsItems, {QStringLiteral("&IE Settings"), kSeparator}, &MainWindow::onSettingsMenu);
    QMenu* sideBar = addSubmenu(settings, m_settingsItems, QStringLiteral("Side&Bar"));
    addItems(sideBar, m_sideBarContentItems,
             {QStringLiteral("None"), kSeparator, QStringLiteral("Favorites"), QStringLiteral("History"),
              QStringLiteral("Page Structure"), QStringLiteral("Accessibility Browser")},
             &MainWindow::chooseSideBarContent);
    QMenu* textHistory = addSubmenu(settings, m_settingsItems, QStringLiteral("&Text History"));
    addItems(textHistory, m_textHistoryItems, {QStringLiteral("Clear with New Page"), QStringLiteral("Never Clear")},
             &MainWindow::chooseTextHistory);
    QMenu* home = addSubmenu(settings, m_settingsItems, QStringLiteral("&Home"));
    addItems(home, m_homeItems,
             {QStringLiteral("None"), kSeparator, QStringLiteral("Use Explorer's"), QStringLiteral("Use Orlavo's"),
              QStringLiteral("Last one Opened")},
             &MainWindow::chooseHome);
    QMenu* focus = addSubmenu(settings, m_settingsItems, QStringLiteral("Auto&Focus"));
    addItems(focus, m_autoFocusItems,
             {QStringLiteral("None"), kSeparator, QStringLiteral("Links"), QStringLiteral("SideBar"),
              QStringLiteral("WebBrowser"), QStringLiteral("Text Box")},
             &MainWindow::chooseAutoFocus);
    addItems(settings, m_settingsItems, {kSeparator, QStringLiteral("Enable &Status Change Feedback")},
             &MainWindow::onSettingsMenu);

    QMenu* view = addTopMenu(QStringLiteral("&View"));
    addItems(view, m_viewItems, {QStringLiteral("&Toolbar"), QStringLiteral("&Statusbar")}, &MainWindow::onViewMenu);

    QMenu* speech = addTopMenu(QStringLiteral("Spee&ch"));
    addItems(speech, m_speechItems, {QStringLiteral("Enable Speech"), QStringLiteral("Enable Keyboard Echo"), kSeparator},
             &MainWindow::onSpeechMenu);
    QMenu* rate = addSubmenu(speech, m_speechItems, QStringLiteral("Rate"));
    addItems(rate, m_rateItems,
             {QStringLiteral("Very Slow"), QStringLiteral("Slow"), QStringLiteral("Normal"), QStringLiteral("Fast"),
              QStringLiteral("Very Fast")},
             &MainWindow::chooseRate);
    QMenu* pitch = addSubmenu(speech, m_speechItems, QStringLiteral("&Pitch"));
    addItems(pitch, m_pitchItems,
             {QStringLiteral("Very Low"), QStringLiteral("Low"), QStringLiteral("Normal"), QStringLiteral("High"),
              QStringLiteral("Very High")},
             &MainWindow::choosePitch);

    QMenu* help = addTopMenu(QStringLiteral("Help"));
    addItems(help, m_helpItems, {QStringLiteral("&Contents"), QStringLiteral("&About")}, &MainWindow::onHelpMenu);

    // Check items and radio groups; every option item starts unchecked.
    for (QList<QAction*>* group : {&m_sideBarContentItems, &m_textHistoryItems, &m_homeItems, &m_autoFocusItems, &m_rateItems, &m_pitchItems}) {
        for (QAction* action : *group)
            action->setCheckable(true);
    }
    m_settingsItems.at(kStatusChangeFeedback)->setCheckable(true);
    for (QAction* action : m_viewItems) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    m_speechItems.at(EnableSpeech)->setCheckable(true);
    m_speechItems.at(EnableKeyboardEcho)->setCheckable(true);
    m_speechItems.at(EnableKeyboardEcho)->setEnabled(false);
    m_speechItems.at(RateEntry)->setEnabled(false);
    m_speechItems.at(PitchEntry)->setEnabled(false);
}

void MainWindow::setMainApp(MainApp* app)
{
    if (m_mainApp)
        disconnect(m_mainApp, &MainApp::keyboardEchoChanged, this, nullptr);
    m_mainApp = app;
    if (app) {
        app->attachWindow(this);
        connect(app, &MainApp::keyboardEchoChanged, this, &MainWindow::showKeyboardEcho);
    }
}

MainApp* MainWindow::mainApp() const
{
    return m_mainApp;
}

QAction* MainWindow::enableSpeechItem() const
{
    return m_speechItems.value(EnableSpeech);
}

bool MainWindow::speechChecked() const
{
    QAction* item = enableSpeechItem();
    return item && item->isChecked();
}

void MainWindow::say(const QString& text, bool protect)
{
    if (!speechChecked() || !m_mainApp)
        return;
    if (SpeechEngine* engine = m_mainApp->engine())
        engine->say(text, protect);
}

namespace {
// 1440 twips make an inch; a screen without a usable resolution counts as 96 dpi.
double twipsPerPixel(double logicalDpi)
{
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
        m_loaded = true;
        load();
    }
}

void MainWindow::load()
{
    try {
        // The placement is the outer frame's, as the window reports it at
        // unload; each value is applied as soon as it is read.
        const double tx = twipsPerPixelX();
        const double ty = twipsPerPixelY();
        const int frameW = frameGeometry().width() - geometry().width();
        const int frameH = frameGeometry().height() - geometry().height();
        auto pixels = [](float twips, double perPixel) { return int(std::lround(twips / perPixel)); };
        move(pixels(readPlacement(Store::kMainLeft, 500), tx), frameGeometry().y());
        move(frameGeometry().x(), pixels(readPlacement(Store::kMainTop, 350), ty));
        resize(std::max(1, pixels(readPlacement(Store::kMainWidth, 8500), tx) - frameW), height());
        resize(width(), std::max(1, pixels(readPlacement(Store::kMainHeight, 6500), ty) - frameH));

        m_pane->setStatusBar(statusBar());
        m_pane->setAnnouncer(this);
        applyStoredSettings();
    } catch (const LoadFailure& failure) {
        MessageBox::stop(this, this, QStringLiteral("FormLoad Error: ") + failure.description);
    }
}

void MainWindow::applyStoredSettings()
{
    // Each value runs the handler a user's choice runs, in this fixed order,
    // so menus, pane and store end alike.
    chooseSideBarContent(readIndex(Store::kPane, Store::kSideBar, 5));
    chooseTextHistory(readIndex(Store::kPane, Store::kTextHistory, 0));
    chooseHome(readIndex(Store::kPane, Store::kHome, 3));
    chooseAutoFocus(readIndex(Store::kPane, Store::kFocus, 3));
    if (readFlag(Store::kSpeech))
        onSpeechMenu(EnableSpeech);
    if (readFlag(Store::kKeyEcho))
        onSpeechMenu(EnableKeyboardEcho);
    chooseRate(readIndex(Store::kTitle, Store::kRate, 2));
    choosePitch(readIndex(Store::kTitle, Store::kPitch, 2));
    if (readFlag(Store::kStatusChange))
        onSettingsMenu(kStatusChangeFeedback);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    unload();
    event->accept();
}

void MainWindow::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (m_pane)
        m_pane->terminate();
    if (m_loaded && !isMinimized()) {
        const QRect frame = frameGeometry();
        const double tx = twipsPerPixelX();
        const double ty = twipsPerPixelY();
        writeTitleSetting(Store::kMainLeft, SettingsValues::singleText(frame.x() * tx));
        writeTitleSetting(Store::kMainTop, SettingsValues::singleText(frame.y() * ty));
        writeTitleSetting(Store::kMainWidth, SettingsValues::singleText(frame.width() * tx));
        writeTitleSetting(Store::kMainHeight, SettingsValues::singleText(frame.height() * ty));
    }
    if (m_mainApp) {
        disconnect(m_mainApp, &MainApp::keyboardEchoChanged, this, nullptr);
        m_mainApp->detachWindow(this, speechChecked());
    }
    m_mainApp = nullptr;
}

void MainWindow::onFileMenu(int index)
{
    switch (index) {
    case 0:
        if (m_mainApp) {
            WindowLauncher launcher;
            launcher.openWindow(m_mainApp);
        }
        break;
    case 1: m_pane->run(PaneCommand::OpenWebSite); break;
    case 2: openFile(); break;
    case 3: m_pane->run(PaneCommand::SaveAs); break;
    case 5: m_pane->run(PaneCommand::Print); break;
    case 7: close(); break;
    default: break;
    }
}

void MainWindow::openFile()
{
    // The dialog opens at the window's own top-left corner; only existing
    // files can be chosen, and the current folder is left as it is.
    QFileDialog dialog(this);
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
    m_pane->navigate(QDir::toNativeSeparators(chosen.first()));
}

void MainWindow::onEditMenu(int index)
{
    switch (index) {
    case 0: m_pane->edit(EditCommand::Cut); break;
    case 1: m_pane->edit(EditCommand::Copy); break;
    case 2: m_pane->edit(EditCommand::Paste); break;
    case 4: m_pane->edit(EditCommand::SelectAll); break;
    default: break;
    }
}

void MainWindow::onGoMenu(int index)
{
    m_pane->clickToolbarButton(ToolbarButton(index));
}

void MainWindow::onSettingsMenu(int index)
{
    if (index == 0) {
        m_pane->run(PaneCommand::EngineSettings);
    } else if (index == kStatusChangeFeedback) {
        QAction* item = m_settingsItems.at(kStatusChangeFeedback);
        item->setChecked(!item->isChecked());
        writeTitleSetting(Store::kStatusChange, SettingsValues::flagText(item->isChecked()));
        m_pane->run(PaneCommand::SwitchStatusChangeFeedback);
    }
}

void MainWindow::chooseSideBarContent(int index)
{
    PaneOptions::checkOne(m_sideBarContentItems, index, this, this);
    m_pane->chooseSideBarContent(index);
}

void MainWindow::chooseTextHistory(int index)
{
    PaneOptions::checkOne(m_textHistoryItems, index, this, this);
    m_pane->chooseTextHistory(index);
}

void MainWindow::chooseHome(int index)
{
    PaneOptions::checkOne(m_homeItems, index, this, this);
    m_pane->chooseHome(index);
}

void MainWindow::chooseAutoFocus(int index)
{
    PaneOptions::checkOne(m_autoFocusItems, index, this, this);
    m_pane->chooseAutoFocus(index);
}

void MainWindow::onViewMenu(int index)
{
    QAction* item = m_viewItems.value(index);
    if (!item)
        return;
    if (index == Toolbar) {
        const bool wasChecked = item->isChecked();
        m_pane->setButtonBarHidden(wasChecked);
        item->setChecked(!wasChecked);
    } else if (index == Statusbar) {
        // The pane fills the area above the bar and follows it either way.
        if (item->isChecked()) {
            statusBar()->hide();
            m_pane->setStatusBar(nullptr);
            item->setChecked(false);
        } else {
            statusBar()->show();
            m_pane->setStatusBar(statusBar());
            item->setChecked(true);
        }
    }
}

void MainWindow::onSpeechMenu(int index)
{
    QAction* speech = m_speechItems.at(EnableSpeech);
    QAction* echo = m_speechItems.at(EnableKeyboardEcho);
    if (index == EnableSpeech) {
        // Check and store first, so both agree even if the engine fails.
        speech->setChecked(!speech->isChecked());
        const bool on = speech->isChecked();
        writeTitleSetting(Store::kSpeech, SettingsValues::flagText(on));
        echo->setEnabled(on);
        m_speechItems.at(RateEntry)->setEnabled(on);
        m_speechItems.at(PitchEntry)->setEnabled(on);
        if (!m_mainApp)
            return;
        if (on) {
            m_mainApp->acquireSpeech(this);
            m_mainApp->setKeyboardEcho(echo->isChecked());
            // A newly loaded engine speaks at the rate and pitch the menus
            // show, not at its built-in default: the user chose them.
            SpeechEngine* engine = m_mainApp->engine();
            if (engine && m_mainApp->speechUseCount() == 1) {
                const int rate = PaneOptions::checkedIndex(m_rateItems);
                const int pitch = PaneOptions::checkedIndex(m_pitchItems);
                if (rate >= 0)
                    engine->setRate(rate);
                if (pitch >= 0)
                    engine->setPitch(pitch);
            }
        } else {
            m_mainApp->releaseSpeech();
        }
    } else if (index == EnableKeyboardEcho) {
        echo->setChecked(!echo->isChecked());
        writeTitleSetting(Store::kKeyEcho, SettingsValues::flagText(echo->isChecked()));
        if (speech->isChecked() && m_mainApp)
            m_mainApp->setKeyboardEcho(echo->isChecked());
    }
}

void MainWindow::showKeyboardEcho(bool enabled)
{
    m_speechItems.at(EnableKeyboardEcho)->setChecked(enabled);
}

void MainWindow::chooseRate(int index)
{
    PaneOptions::checkOne(m_rateItems, index, this, this);
    writeTitleSetting(Store::kRate, QString::number(index));
    if (speechChecked() && m_mainApp && index >= 0 && index < m_rateItems.size()) {
        if (SpeechEngine* engine = m_mainApp->engine())
            engine->setRate(index);
    }
}

void MainWindow::choosePitch(int index)
{
    PaneOptions::checkOne(m_pitchItems, index, this, this);
    writeTitleSetting(Store::kPitch, QString::number(index));
    if (speechChecked() && m_mainApp && index >= 0 && index < m_pitchItems.size()) {
        if (SpeechEngine* engine = m_mainApp->engine())
            engine->setPitch(index);
    }
}

void MainWindow::onHelpMenu(int index)
{
    if (index == 0) {
        const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orlavohelp.txt"));
        m_pane->showHelp(path);
        m_pane->setFocus(Qt::OtherFocusReason);
    } else if (index == 1) {
        AboutBox* about = AboutBox::instance();
        about->setMainApp(m_mainApp);
        about->show(this);
    }
}

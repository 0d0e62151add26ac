/*
 * Carries the engine choices between the settings store, the controls of a speaking dialog and a
 * live browser. A Values struct is what travels: stored() and values() fill one from the store and
 * from the controls, store() and apply() write one out. The constructor creates, lays out, fills
 * and then connects the controls, in that order. OK stores and applies the choices together, while
 * the clear buttons act at once and are not undone by Cancel.
 */
#include "pane/dialogs/EngineSettingsDialog.h"

#include "platform/Announcer.h"
#include "platform/ModalLoop.h"
#include "platform/SettingsGroup.h"
#include "platform/web/BrowserControl.h"
#include "sidebar/history/HistoryDatabase.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>
#include <utility>

namespace {

// The range a number setting has in the settings table.
std::pair<int, int> range(const QString& key)
{
    const SettingsTable::Entry& e = SettingsTable::entry(Store::kPane, key);
    return {static_cast<int>(e.low), static_cast<int>(e.high)};
}

QString checkPhrase(const QCheckBox* box)
{
    return box->isChecked() ? EngineSettingsDialog::tr("checked") : EngineSettingsDialog::tr("not checked");
}

} // namespace

EngineSettingsDialog::EngineSettingsDialog(QWidget* parent, BrowserControl* browser,
                                           Announcer* announcer, HistoryDatabase* history)
    : SpeakingDialog(parent, announcer)
    , m_browser(browser)
    , m_history(history)
{
    setWindowTitle(tr("Browser Engine Settings"));

    createControls();
    QDialogButtonBox* buttons = layOut();
    // The controls are filled before watchControls() connects them. setChecked() and setValue()
    // emit change signals, so with the connections already made, opening the dialog would speak
    // each stored choice that differs from a fresh control's value.
    const Values current = stored();
    m_javaScript->setChecked(current.javaScript);
    m_images->setChecked(current.images);
    m_fontSize->setValue(current.minimumFontSize);
    m_zoom->setValue(current.defaultZoom);
    m_home->setText(current.homeAddress);
    m_askWhereToSave->setChecked(current.askWhereToSave);

    watchControls(buttons);
}

void EngineSettingsDialog::createControls()
{
    m_javaScript = new QCheckBox(tr("&JavaScript"), this);
    m_images = new QCheckBox(tr("&Images"), this);
    m_fontSize = new QSpinBox(this);
    const auto [lowestSize, highestSize] = range(Store::kMinimumFontSize);
    m_fontSize->setRange(lowestSize, highestSize);
    // Qt shows this text instead of the number when the value is the lowest of the range, so
    // text() gives "Default" there, on screen and in speech.
    m_fontSize->setSpecialValueText(tr("Default"));
    m_fontSize->setAccessibleName(tr("Minimum font size"));
    m_zoom = new QSpinBox(this);
    const auto [lowestZoom, highestZoom] = range(Store::kDefaultZoom);
    m_zoom->setRange(lowestZoom, highestZoom);
    m_zoom->setSingleStep(25);
    m_zoom->setSuffix(tr(" percent"));
    m_zoom->setAccessibleName(tr("Default zoom"));
    m_home = new QLineEdit(this);
    m_home->setAccessibleName(tr("Home page address"));
    m_home->setPlaceholderText(tr("the start page"));
    m_clearCookies = new QPushButton(tr("Clear C&ookies"), this);
    m_clearCache = new QPushButton(tr("Clear C&ache"), this);
    m_clearHistory = new QPushButton(tr("Clear Hi&story"), this);
    m_clearCookies->setAutoDefault(false);
    m_clearCache->setAutoDefault(false);
    m_clearHistory->setAutoDefault(false);
    m_clearHistory->setEnabled(m_history != nullptr);
    m_askWhereToSave = new QCheckBox(tr("As&k where to save each download"), this);
}

// Needs the controls from createControls(). Also sets m_ok and m_cancel, which watchControls()
// hands to watchFocus(), and returns the button box so that its accepted and rejected signals can
// be connected there.
QDialogButtonBox* EngineSettingsDialog::layOut()
{
    auto* form = new QFormLayout;
    form->addRow(m_javaScript);
    form->addRow(m_images);
    auto* fontLabel = new QLabel(tr("Minimum &font size:"), this);
    // A label passed to addRow() as a widget gets no buddy from the form, so it is set by hand;
    // the label's & key then moves focus to the field.
    fontLabel->setBuddy(m_fontSize);
    form->addRow(fontLabel, m_fontSize);
    auto* zoomLabel = new QLabel(tr("Default &zoom:"), this);
    zoomLabel->setBuddy(m_zoom);
    form->addRow(zoomLabel, m_zoom);
    auto* homeLabel = new QLabel(tr("&Home page address:"), this);
    homeLabel->setBuddy(m_home);
    form->addRow(homeLabel, m_home);
    auto* clearRow = new QHBoxLayout;
    clearRow->addWidget(m_clearCookies);
    clearRow->addWidget(m_clearCache);
    clearRow->addWidget(m_clearHistory);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Named for the accessibility bus, where a button box is a panel.
    buttons->setAccessibleName(tr("Buttons"));
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(clearRow);
    layout->addWidget(m_askWhereToSave);
    layout->addWidget(buttons);

    return buttons;
}

// A changed choice is heard as it changes; the keys of every control go
// through the dialog's filter.
void EngineSettingsDialog::watchControls(QDialogButtonBox* buttons)
{
    watchFocus({m_javaScript, m_images, m_fontSize, m_zoom, m_home, m_clearCookies, m_clearCache,
                m_clearHistory, m_askWhereToSave, m_ok, m_cancel});
    connect(m_javaScript, &QCheckBox::toggled, this, [this] { say(checkPhrase(m_javaScript)); });
    connect(m_images, &QCheckBox::toggled, this, [this] { say(checkPhrase(m_images)); });
    connect(m_askWhereToSave, &QCheckBox::toggled, this, [this] { say(checkPhrase(m_askWhereToSave)); });
    connect(m_fontSize, &QSpinBox::valueChanged, this, [this] { say(m_fontSize->text()); });
    connect(m_zoom, &QSpinBox::valueChanged, this, [this] { say(m_zoom->text()); });
    connect(m_clearCookies, &QPushButton::clicked, this, &EngineSettingsDialog::clearCookies);
    connect(m_clearCache, &QPushButton::clicked, this, &EngineSettingsDialog::clearCache);
    connect(m_clearHistory, &QPushButton::clicked, this, &EngineSettingsDialog::clearHistory);
    if (m_history) {
        connect(m_history, &HistoryDatabase::cleared, this, [this](bool ok) {
            say(ok ? tr("History cleared") : tr("History could not be cleared"));
        });
    }
    // This accepted() is the dialog's own method, which hides the QDialog signal of the same name.
    // It ends in accept(), which closes the dialog and emits that signal.
    connect(buttons, &QDialogButtonBox::accepted, this, &EngineSettingsDialog::accepted);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void EngineSettingsDialog::open(QWidget* parent, BrowserControl* browser, Announcer* announcer,
                                HistoryDatabase* history)
{
    // A heap dialog in a loop its window's closing ends: the window never
    // goes while the dialog's loop runs, and the dialog goes with it.
    QPointer<EngineSettingsDialog> dialog =
        new EngineSettingsDialog(parent, browser, announcer, history);
    ModalLoop::exec(dialog);
    // The QPointer is null here if the dialog was destroyed along with its parent during the loop;
    // a plain pointer would then lead to freed memory.
    if (dialog)
        dialog->deleteLater();
}

EngineSettingsDialog::Values EngineSettingsDialog::stored()
{
    const SettingsGroup pane(Store::kPane);
    Values v;
    v.javaScript = pane.flag(Store::kJavaScript);
    v.images = pane.flag(Store::kImages);
    v.minimumFontSize = pane.number(Store::kMinimumFontSize).value();
    v.defaultZoom = pane.number(Store::kDefaultZoom).value();
    v.homeAddress = storedHomeAddress();
    v.askWhereToSave = pane.flag(Store::kAskWhereToSave);
    return v;
}

QString EngineSettingsDialog::storedHomeAddress()
{
    return SettingsGroup(Store::kPane).text(Store::kHomeAddress);
}

void EngineSettingsDialog::store(const Values& values)
{
    const SettingsGroup pane(Store::kPane);
    pane.setFlag(Store::kJavaScript, values.javaScript);
    pane.setFlag(Store::kImages, values.images);
    pane.setNumber(Store::kMinimumFontSize, values.minimumFontSize);
    pane.setNumber(Store::kDefaultZoom, values.defaultZoom);
    pane.setText(Store::kHomeAddress, values.homeAddress);
    pane.setFlag(Store::kAskWhereToSave, values.askWhereToSave);
}

// Does nothing until the browser has a view with a page. The attributes go to that page's own
// settings, not to the profile. The home address is left out, as HomePage::engineHomeUrl() reads
// it from the store on each call.
void EngineSettingsDialog::apply(BrowserControl* browser, const Values& values)
{
    if (!browser || !browser->view() || !browser->view()->page())
        return;
    QWebEngineView* view = browser->view();
    QWebEngineSettings* settings = view->page()->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, values.javaScript);
    settings->setAttribute(QWebEngineSettings::AutoLoadImages, values.images);
    settings->setFontSize(QWebEngineSettings::MinimumFontSize, values.minimumFontSize);
    const auto [lowestZoom, highestZoom] = range(Store::kDefaultZoom);
    // The zoom is limited again because a value can come straight from the store, past the spin
    // box. Dividing by 100.0 keeps the fraction: 125 becomes 1.25, where whole-number division
    // would give 1.
    browser->setDefaultZoom(std::clamp(values.defaultZoom, lowestZoom, highestZoom) / 100.0);
    browser->setDownloadAsking(values.askWhereToSave);
}

void EngineSettingsDialog::applyStored(BrowserControl* browser)
{
    apply(browser, stored());
}

EngineSettingsDialog::Values EngineSettingsDialog::values() const
{
    Values v;
    v.javaScript = m_javaScript->isChecked();
    v.images = m_images->isChecked();
    v.minimumFontSize = m_fontSize->value();
    v.defaultZoom = m_zoom->value();
    // An address of nothing but spaces is trimmed to empty, which stands for the start page.
    v.homeAddress = m_home->text().trimmed();
    v.askWhereToSave = m_askWhereToSave->isChecked();
    return v;
}

// The choices are stored even when the browser has gone; apply() then returns early and they wait
// for the next applyStored().
void EngineSettingsDialog::accepted()
{
    const Values v = values();
    store(v);
    apply(m_browser, v);
    accept();
}

// Builds what is said when a control gains focus, by its type: "JavaScript check box checked",
// "Default zoom spin box 100 percent". Spin boxes and the edit carry no caption, so their
// accessible names stand in. An empty address is read as its placeholder, and a control of another
// type gives an empty phrase.
QString EngineSettingsDialog::focusPhrase(QWidget* control) const
{
    auto plain = [](QString caption) { return caption.remove(QLatin1Char('&')); };
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return tr("%1 check box %2").arg(plain(box->text()), checkPhrase(box));
    if (auto* spin = qobject_cast<QSpinBox*>(control))
        return tr("%1 spin box %2").arg(spin->accessibleName(), spin->text());
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return tr("%1 edit box %2")
            .arg(edit->accessibleName(), edit->text().isEmpty() ? edit->placeholderText() : edit->text());
    if (auto* button = qobject_cast<QPushButton*>(control))
        return tr("%1 button").arg(plain(button->text()));
    return {};
}

void EngineSettingsDialog::clearCookies()
{
    // Cookies belong to the profile, so other pages that share it lose theirs too. Without a page
    // nothing is cleared and nothing is said.
    if (m_browser && m_browser->view() && m_browser->view()->page()) {
        m_browser->view()->page()->profile()->cookieStore()->deleteAllCookies();
        say(tr("Cookies cleared"));
    }
}

void EngineSettingsDialog::clearCache()
{
    if (m_browser && m_browser->view() && m_browser->view()->page()) {
        m_browser->view()->page()->profile()->clearHttpCache();
        say(tr("Cache cleared"));
    }
}

// m_history becomes null if the history is destroyed while the dialog is open; the button, enabled
// once at creation, then does nothing.
void EngineSettingsDialog::clearHistory()
{
    // The history says when it is done (cleared()).
    if (m_history)
        m_history->clear();
}

/*
 * Builds the settings form from a set of starting values and reads the user's choices back out of
 * the same widgets, which hold the state until values() is called. The voice list depends on the
 * chosen backend: listVoices() runs at construction and again on each backend change. For eSpeak
 * NG it fills the box at once; otherwise it shows a placeholder, loads a daemon connection, and
 * lets that object's signals deliver the list later. Both ways end in showVoices(), which rebuilds
 * the box and emits voicesListed() for a final list.
 */
#include "speech/SpeechSettingsDialog.h"

#include "platform/Announcer.h"
#include "platform/voice/EspeakVoice.h"
#include "platform/voice/SpeechDispatcherVoice.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Passed to load() and again to isLoaded(), so both calls must use the same name.
const QString kVoiceCharacter = QStringLiteral("Voices");
// How long the daemon may take to list its voices.
constexpr std::chrono::milliseconds kListWait{1000};

// The caption is translated for display; the value is the untranslated key kept as item data, so
// it stays the same in any interface language.
struct Choice {
    const char* caption;
    const char* value;
};
constexpr Choice kBackends[] = {
    {QT_TRANSLATE_NOOP("SpeechSettingsDialog", "Automatic"), "auto"},
    {"Speech Dispatcher", "speechd"},
    {"eSpeak NG", "espeak"}};
// The row number is cast to and from Punctuation, so the order here must follow that enum's
// values.
constexpr const char* kPunctuationCaptions[] = {
    QT_TRANSLATE_NOOP("SpeechSettingsDialog", "None"), QT_TRANSLATE_NOOP("SpeechSettingsDialog", "Some"),
    QT_TRANSLATE_NOOP("SpeechSettingsDialog", "Most"), QT_TRANSLATE_NOOP("SpeechSettingsDialog", "All")};

// The accessible name is also what focusPhrase() speaks, so a box made without it would be
// announced namelessly.
QComboBox* comboBox(QWidget* parent, const QString& name)
{
    auto* box = new QComboBox(parent);
    box->setAccessibleName(name);
    return box;
}

QLabel* label(QWidget* parent, const QString& caption, QWidget* buddy)
{
    auto* l = new QLabel(caption, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

SpeechSettingsDialog::SpeechSettingsDialog(QWidget* parent, Announcer* announcer,
                                           const Values& current, const QStringList& rateSteps,
                                           const QStringList& pitchSteps)
    : SpeakingDialog(parent, announcer)
{
    setWindowTitle(tr("Speech Settings"));
    m_backend = comboBox(this, tr("Backend"));
    for (const Choice& c : kBackends)
        m_backend->addItem(tr(c.caption), QString::fromLatin1(c.value));
    m_voice = comboBox(this, tr("Voice"));
    m_rate = comboBox(this, tr("Rate"));
    m_rate->addItems(rateSteps);
    m_pitch = comboBox(this, tr("Pitch"));
    m_pitch->addItems(pitchSteps);
    m_volume = new QSpinBox(this);
    m_volume->setRange(0, 100);
    m_volume->setSingleStep(10);
    m_volume->setSuffix(tr(" percent"));
    m_volume->setAccessibleName(tr("Volume"));
    m_punctuation = comboBox(this, tr("Punctuation"));
    for (const char* caption : kPunctuationCaptions)
        m_punctuation->addItem(tr(caption));
    m_keyEcho = comboBox(this, tr("Key echo says"));
    m_keyEcho->addItems({tr("Characters"), tr("Key names")});

    auto* form = new QFormLayout;
    form->addRow(label(this, tr("&Backend:"), m_backend), m_backend);
    form->addRow(label(this, tr("&Voice:"), m_voice), m_voice);
    form->addRow(label(this, tr("&Rate:"), m_rate), m_rate);
    form->addRow(label(this, tr("&Pitch:"), m_pitch), m_pitch);
    form->addRow(label(this, tr("V&olume:"), m_volume), m_volume);
    form->addRow(label(this, tr("P&unctuation:"), m_punctuation), m_punctuation);
    form->addRow(label(this, tr("&Key echo says:"), m_keyEcho), m_keyEcho);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // findData gives -1 for an unknown backend, which then falls back to row 0, "auto".
    const int backend = m_backend->findData(current.backend);
    m_backend->setCurrentIndex(backend >= 0 ? backend : 0);
    // With five steps, a stored 7 selects row 4 and a stored -1 selects row 0.
    m_rate->setCurrentIndex(std::clamp(current.rate, 0, int(m_rate->count()) - 1));
    m_pitch->setCurrentIndex(std::clamp(current.pitch, 0, int(m_pitch->count()) - 1));
    m_volume->setValue(current.volume);
    m_punctuation->setCurrentIndex(static_cast<int>(current.punctuation));
    m_keyEcho->setCurrentIndex(current.keyEchoSaysKeyNames ? 1 : 0);
    // Runs before the backend box is connected below; that connection passes an empty name and
    // would lose the saved voice. With "espeak", voicesListed() is emitted in here, before a
    // caller can connect to it, so listedVoices() is the way to read that first list.
    listVoices(current.voiceName);

    watchFocus({m_backend, m_voice, m_rate, m_pitch, m_volume, m_punctuation, m_keyEcho, m_ok, m_cancel});
    // A changed choice is heard as it changes.
    for (QComboBox* box : {m_backend, m_voice, m_rate, m_pitch, m_punctuation, m_keyEcho}) {
        // The focus test keeps a box silent when code changes it while the user is elsewhere.
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] {
            if (box->hasFocus())
                say(box->currentText());
        });
    }
    // Connected after the starting value is set, so opening the dialog does not speak it. The text
    // includes the suffix, as in "70 percent".
    connect(m_volume, &QSpinBox::valueChanged, this, [this] { say(m_volume->text()); });
    // A voice name belongs to one backend, so switching goes back to "Default".
    connect(m_backend, &QComboBox::currentIndexChanged, this, [this] { listVoices(QString()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Defined here because unique_ptr needs the complete SpeechDispatcherVoice to delete it, and the
// header only forward-declares it.
SpeechSettingsDialog::~SpeechSettingsDialog() = default;

QString SpeechSettingsDialog::chosenBackend() const
{
    return m_backend->currentData().toString();
}

SpeechSettingsDialog::Values SpeechSettingsDialog::values() const
{
    Values v;
    v.backend = chosenBackend();
    v.voiceName = m_voice->currentData().toString();
    v.rate = m_rate->currentIndex();
    v.pitch = m_pitch->currentIndex();
    v.volume = m_volume->value();
    // A combo box without a selection reports -1; max turns that into the first level before the
    // cast.
    v.punctuation = static_cast<Punctuation>(std::max(0, m_punctuation->currentIndex()));
    v.keyEchoSaysKeyNames = m_keyEcho->currentIndex() == 1;
    return v;
}

void SpeechSettingsDialog::listVoices(const QString& wanted)
{
    // The old question's answer no longer matters.
    if (m_daemon)
        m_daemon.release()->deleteLater();
    // Placeholder while the answer is pending: "Default" plus the wanted voice, if any, without
    // emitting voicesListed().
    showVoices({}, wanted, false);
    const QString backend = chosenBackend();
    if (backend == QLatin1String("espeak")) {
        showVoices(EspeakVoice::availableVoices(), wanted, true);
        return;
    }
    // The daemon's own list; "auto" speaks with eSpeak NG's when no daemon answers.
    SpeechDispatcherOptions options;
    options.timeout = kListWait;
    m_daemon = std::make_unique<SpeechDispatcherVoice>(options);
    SpeechDispatcherVoice* daemon = m_daemon.get();
    const bool orEspeak = backend == QLatin1String("auto");
    // Both connections are made before load(), so an early answer cannot be missed. An empty list
    // becomes eSpeak NG's under "auto", but stays empty under "speechd", leaving "Default".
    connect(daemon, &SpeechDispatcherVoice::voicesListed, this,
            [this, wanted, orEspeak](const VoiceList& voices) {
                showVoices(voices.isEmpty() && orEspeak ? EspeakVoice::availableVoices() : voices,
                           wanted, true);
            });
    // Completion alone does not mean success, so isLoaded() decides: a loaded daemon is asked for
    // its voices, a failed load goes straight to the fallback.
    connect(daemon, &SpeechBackend::requestComplete, this, [this, daemon, wanted, orEspeak] {
        if (daemon->isLoaded(kVoiceCharacter))
            daemon->listVoices();
        else
            showVoices(orEspeak ? EspeakVoice::availableVoices() : VoiceList(), wanted, true);
    });
    daemon->load(kVoiceCharacter, QString());
}

void SpeechSettingsDialog::showVoices(const VoiceList& voices, const QString& wanted, bool final)
{
    m_voices = voices;
    // Clearing and refilling move the current index, which would otherwise be spoken if this box
    // had the focus.
    const QSignalBlocker quiet(m_voice);
    m_voice->clear();
    m_voice->addItem(tr("Default"), QString());
    for (const VoiceEntry& v : voices) {
        // The language appears in the caption only, as in "Anna (de)"; the item data is the bare
        // name, which findData and values() use.
        const QString caption = v.language.isEmpty() ? v.name : v.name + QStringLiteral(" (") + v.language + QLatin1Char(')');
        m_voice->addItem(caption, v.name);
    }
    // A wanted voice not (yet) listed is kept, so that OK never drops it
    // unseen.
    int index = wanted.isEmpty() ? 0 : m_voice->findData(wanted);
    // With three voices listed, rows 0 to 3 are taken, so an unlisted wanted voice is added and
    // selected as row 4.
    if (index < 0) {
        m_voice->addItem(wanted, wanted);
        index = m_voice->count() - 1;
    }
    m_voice->setCurrentIndex(index);
    // Emitted last, so a listener finds the box and listedVoices() already up to date.
    if (final)
        emit voicesListed();
}

QString SpeechSettingsDialog::focusPhrase(QWidget* control) const
{
    if (auto* box = qobject_cast<QComboBox*>(control))
        return tr("%1 combo box %2").arg(box->accessibleName(), box->currentText());
    if (auto* spin = qobject_cast<QSpinBox*>(control))
        return tr("%1 spin box %2").arg(spin->accessibleName(), spin->text());
    // The mnemonic mark is removed so that "&OK" is spoken as "OK button".
    if (auto* button = qobject_cast<QPushButton*>(control))
        return tr("%1 button").arg(button->text().remove(QLatin1Char('&')));
    return {};
}

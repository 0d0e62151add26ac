#pragma once
#include "platform/SpeakingDialog.h"
#include "platform/voice/Utterance.h"
#include "platform/voice/VoiceEntry.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class Announcer;
class QComboBox;
class QPushButton;
class QSpinBox;
class SpeechDispatcherVoice;

// Speech > Speech Settings: the backend, the voice (from the backend's own
// list), rate and pitch (the menus' five steps), volume, punctuation level
// and what key echo says. Every control announces itself on focus, and a
// changed choice is heard as it changes, through the announcer it is given.
// The dialog only gathers the choices: its opener stores and applies them.
class SpeechSettingsDialog : public SpeakingDialog {
    Q_OBJECT
public:
    struct Values {
        QString backend;      // "auto", "speechd", "espeak"
        QString voiceName;    // empty: the backend's default
        int rate = 2;         // a step of the Rate menu
        int pitch = 2;        // a step of the Pitch menu
        int volume = 100;     // percent
        Punctuation punctuation = Punctuation::Some;
        bool keyEchoSaysKeyNames = false;
        bool operator==(const Values&) const = default;
    };

    // rateSteps and pitchSteps: the captions of the menus' steps.
    SpeechSettingsDialog(QWidget* parent, Announcer* announcer, const Values& current,
                         const QStringList& rateSteps, const QStringList& pitchSteps);
    ~SpeechSettingsDialog() override;

    Values values() const;

    QComboBox* backendBox() const { return m_backend; }
    QComboBox* voiceBox() const { return m_voice; }
    QComboBox* rateBox() const { return m_rate; }
    QComboBox* pitchBox() const { return m_pitch; }
    QSpinBox* volumeBox() const { return m_volume; }
    QComboBox* punctuationBox() const { return m_punctuation; }
    QComboBox* keyEchoBox() const { return m_keyEcho; }
    // The voices listed for the backend shown (after "Default").
    VoiceList listedVoices() const { return m_voices; }

signals:
    // The voice list has been filled for the backend shown.
    void voicesListed();

private:
    QString focusPhrase(QWidget* control) const override;
    QString chosenBackend() const;
    // Fills the voice list for the backend shown, keeping wanted selected
    // when it is listed.
    void listVoices(const QString& wanted);
    // final: the list as the backend gave it (not the placeholder shown
    // while it is asked).
    void showVoices(const VoiceList& voices, const QString& wanted, bool final);

    QComboBox* m_backend;
    QComboBox* m_voice;
    QComboBox* m_rate;
    QComboBox* m_pitch;
    QSpinBox* m_volume;
    QComboBox* m_punctuation;
    QComboBox* m_keyEcho;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    VoiceList m_voices;
    // Asks the daemon for its list; replaced by each new question.
    std::unique_ptr<SpeechDispatcherVoice> m_daemon;
};

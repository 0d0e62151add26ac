#pragma once
#include <QDialog>
#include <initializer_list>

class Announcer;

// A dialog heard through an announcer: each control it watches says its
// focus phrase as it takes the focus.
class SpeakingDialog : public QDialog {
    Q_OBJECT
public:
    SpeakingDialog(QWidget* parent, Announcer* announcer);

protected:
    // Says the text through the announcer (nothing without one).
    void say(const QString& text);
    void watchFocus(std::initializer_list<QWidget*> controls);
    // What a watched control says as it takes the focus.
    virtual QString focusPhrase(QWidget* control) const = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Announcer* m_announcer = nullptr;
};

#include "forms/ButtonSpeaker.h"

#include <QCoreApplication>
#include <QStringList>

namespace {
// This file's texts in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ButtonSpeaker)
};

QString stateWords(const QString& pressed)
{
    if (pressed == QLatin1String("true"))
        return Texts::tr("pressed");
    if (pressed == QLatin1String("false"))
        return Texts::tr("not pressed");
    if (pressed == QLatin1String("mixed"))
        return Texts::tr("half pressed");
    return {};
}
} // namespace

void ButtonSpeaker::initialize(const ElementInfo& element, FormFields* fields)
{
    attach(element, fields);
}

QString ButtonSpeaker::focusPhrase(const ElementInfo& button)
{
    const QString name = button.label.trimmed().isEmpty() ? button.value : button.label;
    const QString state = stateWords(button.pressed);
    if (state.isEmpty())
        return joined({name, Texts::tr("button")});
    return joined({name, Texts::tr("toggle button"), state});
}

void ButtonSpeaker::onFocus(const ElementEvent& event)
{
    say(focusPhrase(currentState(event)));
}

void ButtonSpeaker::onChange(const ElementEvent& event)
{
    // A plain button has no state to tell; a toggle button tells its new one.
    say(stateWords(event.element.pressed));
}

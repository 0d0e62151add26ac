#include "forms/ButtonSpeaker.h"

#include <QStringList>

namespace {
QString stateWords(const QString& pressed)
{
    if (pressed == QLatin1String("true"))
        return QStringLiteral("pressed");
    if (pressed == QLatin1String("false"))
        return QStringLiteral("not pressed");
    if (pressed == QLatin1String("mixed"))
        return QStringLiteral("half pressed");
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
        return joined({name, QStringLiteral("button")});
    return joined({name, QStringLiteral("toggle button"), state});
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

/*
 * Turns events on an input into speech, with the type, compared without regard to case, deciding
 * the words. Each handler first completes the event through currentState, because the event may
 * leave the type out. Focus and change depend on that state alone, while key-ups in a text field
 * also move the remembered caret, so their order matters.
 */
#include "forms/InputSpeaker.h"

#include <QStringList>

namespace {

// The adjacent text when there is one, else the page's own label.
QString labelOr(const QString& adjacent, const ElementInfo& input)
{
    return adjacent.isEmpty() ? input.label : adjacent;
}
}

void InputSpeaker::initialize(const ElementInfo& element, FormFields* fields)
{
    attach(element, fields);
}

QString InputSpeaker::focusPhrase(const ElementInfo& input)
{
    const QString& type = input.type;
    const QString kind = type.toLower();
    if (kind == QLatin1String("radio") || kind == QLatin1String("checkbox")) {
        const QString state = kind == QLatin1String("radio")
            ? (input.checked ? tr("selected") : tr("unselected"))
            : (input.checked ? tr("checked") : tr("unchecked"));
        // With neither adjacent text nor label the value stands in: a nameless, unchecked
        // "checkbox" of value "news" gives "checkbox, news, unchecked".
        const QString label = labelOr(input.textAfter, input);
        return joined({type, input.name, label.isEmpty() ? input.value : label, state});
    }
    if (kind == QLatin1String("text")) {
        const QString label = labelOr(input.textBefore, input);
        if (label.isEmpty())
            return joined({type, input.name, input.value});
        return joined({type, input.name, label, input.value});
    }
    if (kind == QLatin1String("password")) {
        // The value is left out whatever the field reports.
        const QString label = labelOr(input.textBefore, input);
        if (label.isEmpty())
            return joined({type, input.name});
        return joined({type, input.name, label});
    }
    // The remaining types speak type and value alone: "submit" with "Send" gives "submit, Send".
    return joined({type, input.value});
}

void InputSpeaker::onFocus(const ElementEvent& event)
{
    say(focusPhrase(currentState(event)));
}

void InputSpeaker::onChange(const ElementEvent& event)
{
    const ElementInfo input = currentState(event);
    const QString kind = input.type.toLower();
    if (kind == QLatin1String("checkbox"))
        say(input.checked ? tr("checked") : tr("unchecked"));
    else if (kind == QLatin1String("radio") && input.checked)
        say(tr("selected"));
}

void InputSpeaker::onKeyUp(const ElementEvent& event)
{
    const ElementInfo input = currentState(event);
    // Password fields stop here too, so typing in them is not spoken.
    if (input.type.compare(QLatin1String("text"), Qt::CaseInsensitive) != 0)
        return;
    // From a remembered 0, a caret at 3 in "cat" says "cat"; moving back to 2 then says "t".
    say(m_caret.step(input.value, event));
}

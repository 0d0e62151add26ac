/*
 * Builds what a text area says on focus and after a released key, both from the state currentState
 * gives for the event.
 */
#include "forms/TextAreaSpeaker.h"

#include <QStringList>

void TextAreaSpeaker::initialize(const ElementInfo& element, FormFields* fields)
{
    attach(element, fields);
}

QString TextAreaSpeaker::focusPhrase(const ElementInfo& textArea)
{
    const QString& label = textArea.textBefore.isEmpty() ? textArea.label : textArea.textBefore;
    // Reached only when textBefore and label are both empty; the phrase then has three parts, not
    // four.
    if (label.isEmpty())
        return joined({textArea.type, textArea.name, textArea.value});
    return joined({textArea.type, textArea.name, label, textArea.value});
}

void TextAreaSpeaker::onFocus(const ElementEvent& event)
{
    say(focusPhrase(currentState(event)));
}

void TextAreaSpeaker::onKeyUp(const ElementEvent& event)
{
    say(m_caret.step(currentState(event).value, event));
}

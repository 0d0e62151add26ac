/*
 * Speaks a text area: its whole content on focus, then only what the caret passes over.
 */
#include "forms/AATextAreaElement.h"

#include <QStringList>

void AATextAreaElement::Initialize(const ElementInfo& oAATextArea, AAFormCollection* oOCallBack)
{
    attach(oAATextArea, oOCallBack);
}

QString AATextAreaElement::focusPhrase(const ElementInfo& textArea)
{
    const QString& L = textArea.textBefore;
    if (L.isEmpty())
        return QStringList{textArea.type, textArea.name, textArea.value}.join(QStringLiteral(", "));
    return QStringList{textArea.type, textArea.name, L, textArea.value}.join(QStringLiteral(", "));
}

void AATextAreaElement::onfocus(const ElementEvent& event)
{
    say(focusPhrase(currentState(event)));
}

void AATextAreaElement::onkeyup(const ElementEvent& event)
{
    // With 5 remembered and the caret now at 2 in "hello", step gives "llo". A backspace at the
    // end gives nothing, since the removed character is no longer in the value.
    say(m_caret.step(currentState(event).value, event));
}

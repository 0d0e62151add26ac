/*
 * Common ground of the element speakers: attach stores an element and its collection, handleEvent
 * picks the handler by event kind, and currentState and say serve the handlers.
 */
#include "forms/AAElementSpeaker.h"

#include "forms/AAFormCollection.h"

void AAElementSpeaker::handleEvent(const ElementEvent& event)
{
    switch (event.kind) {
    case ElementEvent::Kind::Focus: onfocus(event); break;
    case ElementEvent::Kind::KeyUp: onkeyup(event); break;
    case ElementEvent::Kind::Change: onchange(event); break;
    }
}

void AAElementSpeaker::attach(const ElementInfo& element, AAFormCollection* collection)
{
    m_element = element;
    m_collection = collection;
}

ElementInfo AAElementSpeaker::currentState(const ElementEvent& event) const
{
    // Only empty strings and lists fall back to the stored element. The value, checked state and
    // selected index stay as the event gives them, so a field the user emptied reads as empty.
    ElementInfo now = event.element;
    if (now.typeName.isEmpty())
        now.typeName = m_element.typeName;
    if (now.type.isEmpty())
        now.type = m_element.type;
    if (now.name.isEmpty())
        now.name = m_element.name;
    if (now.options.isEmpty())
        now.options = m_element.options;
    if (now.innerText.isEmpty())
        now.innerText = m_element.innerText;
    return now;
}

void AAElementSpeaker::say(const QString& phrase) const
{
    if (!phrase.isEmpty() && m_collection)
        m_collection->Say(phrase);
}

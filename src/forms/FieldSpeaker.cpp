/*
 * Routes an element event to the handler of its kind, and gives those handlers the steps they
 * share: currentState completes the event, joined builds the phrase and say passes it on.
 */
#include "forms/FieldSpeaker.h"

#include "forms/FormFields.h"

void FieldSpeaker::handleEvent(const ElementEvent& event)
{
    switch (event.kind) {
    case ElementEvent::Kind::Focus: onFocus(event); break;
    case ElementEvent::Kind::KeyUp: onKeyUp(event); break;
    case ElementEvent::Kind::Change: onChange(event); break;
    }
}

void FieldSpeaker::attach(const ElementInfo& element, FormFields* collection)
{
    m_element = element;
    m_collection = collection;
}

ElementInfo FieldSpeaker::currentState(const ElementEvent& event) const
{
    ElementInfo now = event.element;
    // Only the six fields below fall back to the wrapped element; an empty value stays empty, so a
    // field just cleared is not read with its old text.
    const auto keep = [&](auto ElementInfo::*field) {
        if ((now.*field).isEmpty())
            now.*field = m_element.*field;
    };
    keep(&ElementInfo::typeName);
    keep(&ElementInfo::type);
    keep(&ElementInfo::name);
    keep(&ElementInfo::options);
    keep(&ElementInfo::innerText);
    keep(&ElementInfo::label);
    return now;
}

void FieldSpeaker::say(const QString& phrase) const
{
    // The pointer is null before attach and again once the collection is destroyed.
    if (!phrase.isEmpty() && m_collection)
        m_collection->say(phrase);
}

QString FieldSpeaker::joined(const QStringList& parts)
{
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.trimmed().isEmpty())
            kept.append(part);
    }
    return kept.join(QStringLiteral(", "));
}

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
    if (now.label.isEmpty())
        now.label = m_element.label;
    return now;
}

void FieldSpeaker::say(const QString& phrase) const
{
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

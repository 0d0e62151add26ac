#pragma once
#include "platform/web/DocumentSnapshot.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class FormFields;

// What the four element speakers share: the element they listen to, the
// collection they report to, and the routing of one element event to the
// handler of its kind. The collection delivers only events whose id is the
// element's, and only while it holds the speaker; a speaker it has released
// hears nothing more.
class FieldSpeaker {
public:
    virtual ~FieldSpeaker() = default;
    FieldSpeaker(const FieldSpeaker&) = delete;
    FieldSpeaker& operator=(const FieldSpeaker&) = delete;

    const QString& elementId() const { return m_element.id; }
    // The element as it was wrapped.
    const ElementInfo& element() const { return m_element; }

    // Runs the handler for the event's kind; kinds the element does not
    // listen to are ignored.
    void handleEvent(const ElementEvent& event);

    virtual void onFocus(const ElementEvent&) {}
    virtual void onKeyUp(const ElementEvent&) {}
    virtual void onChange(const ElementEvent&) {}

protected:
    FieldSpeaker() = default;
    void attach(const ElementInfo& element, FormFields* collection);
    // The element as it is now: the event's state, with the identity the
    // event leaves out (type, name, options, link text) taken from the
    // element as it was read.
    ElementInfo currentState(const ElementEvent& event) const;
    // Hands a phrase to the collection; empty phrases go nowhere.
    void say(const QString& phrase) const;
    // The parts of a phrase between commas, those without text left out:
    // a field without a name is not read "checkbox, , Exact match".
    static QString joined(const QStringList& parts);

private:
    ElementInfo m_element;
    QPointer<FormFields> m_collection;
};

#include "forms/LinkSpeaker.h"

void LinkSpeaker::initialize(const ElementInfo& element, FormFields* fields)
{
    attach(element, fields);
}

void LinkSpeaker::onFocus(const ElementEvent& event)
{
    // Named, then what it is, as the window's own controls are.
    // A link with no name of its own goes by the text of its picture.
    if (event.element.innerText.trimmed().isEmpty() && element().nameFromImage) {
        say(tr("%1, link, text from image").arg(element().innerText));
        return;
    }
    const QString name = currentState(event).innerText.trimmed();
    say(name.isEmpty() ? tr("link") : tr("%1 link").arg(name));
}

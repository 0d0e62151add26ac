/*
 * Passes a focused link's inner text, taken from currentState, to say.
 */
#include "forms/LinkSpeaker.h"

void LinkSpeaker::initialize(const ElementInfo& element, FormFields* fields)
{
    attach(element, fields);
}

void LinkSpeaker::onFocus(const ElementEvent& event)
{
    say(currentState(event).innerText);
}

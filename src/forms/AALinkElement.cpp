/*
 * Speaks a link's inner text on focus, using the stored text when the event brings none.
 */
#include "forms/AALinkElement.h"

void AALinkElement::Initialize(const ElementInfo& oAALink, AAFormCollection* oOCallBack)
{
    attach(oAALink, oOCallBack);
}

void AALinkElement::onfocus(const ElementEvent& event)
{
    say(currentState(event).innerText);
}

/*
 * Speaks a select element: type, name and chosen option on focus, the option alone on a change.
 */
#include "forms/AASelectElement.h"

#include <QStringList>

void AASelectElement::Initialize(const ElementInfo& oAASelect, AAFormCollection* oOCallBack)
{
    attach(oAASelect, oOCallBack);
}

QString AASelectElement::selectedText(const ElementInfo& select)
{
    // The index comes from the event but the options may come from the stored element, so both
    // ends are checked. An empty result makes no sound, because say drops it.
    if (select.selectedIndex < 0 || select.selectedIndex >= select.options.size())
        return QString();
    return select.options.at(select.selectedIndex);
}

QString AASelectElement::focusPhrase(const ElementInfo& select)
{
    QStringList parts{select.type, select.name};
    if (select.selectedIndex >= 0 && select.selectedIndex < select.options.size())
        parts.append(select.options.at(select.selectedIndex));
    return parts.join(QStringLiteral(", "));
}

void AASelectElement::onfocus(const ElementEvent& event)
{
    say(focusPhrase(currentState(event)));
}

void AASelectElement::onchange(const ElementEvent& event)
{
    say(selectedText(currentState(event)));
}

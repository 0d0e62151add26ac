/*
 * Builds both phrases from the state currentState completes: the options may come from the wrapped
 * element, while the selected index is the event's own.
 */
#include "forms/SelectSpeaker.h"

#include <QStringList>

void SelectSpeaker::initialize(const ElementInfo& element, FormFields* fields)
{
    attach(element, fields);
}

QString SelectSpeaker::selectedText(const ElementInfo& select)
{
    // The index is checked at both ends before at() uses it: with two options, 1 gives the second,
    // while -1 and 2 give an empty text.
    if (select.selectedIndex < 0 || select.selectedIndex >= select.options.size())
        return QString();
    return select.options.at(select.selectedIndex);
}

QString SelectSpeaker::focusPhrase(const ElementInfo& select)
{
    // A select has no adjacent-text label; the page's own label, if any.
    QStringList parts{select.type, select.name};
    if (!select.label.isEmpty())
        parts.append(select.label);
    if (select.selectedIndex >= 0 && select.selectedIndex < select.options.size())
        parts.append(select.options.at(select.selectedIndex));
    return joined(parts);
}

void SelectSpeaker::onFocus(const ElementEvent& event)
{
    say(focusPhrase(currentState(event)));
}

void SelectSpeaker::onChange(const ElementEvent& event)
{
    // With nothing selected the text is empty and say drops it.
    say(selectedText(currentState(event)));
}

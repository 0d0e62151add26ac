#include "forms/RoleStateSpeaker.h"

#include <QCoreApplication>

namespace {
// The words are the catalogue's sources, said in the user's language.
struct RoleWords {
    const char* role;
    const char* spoken;
    const char* on;
    const char* off;
    const char* mixed;
};

constexpr RoleWords kRoles[] = {
    {"checkbox", QT_TRANSLATE_NOOP("RoleStateSpeaker", "check box"), QT_TRANSLATE_NOOP("RoleStateSpeaker", "checked"),
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "not checked"), QT_TRANSLATE_NOOP("RoleStateSpeaker", "half checked")},
    {"radio", QT_TRANSLATE_NOOP("RoleStateSpeaker", "radio button"), QT_TRANSLATE_NOOP("RoleStateSpeaker", "selected"),
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "not selected"), QT_TRANSLATE_NOOP("RoleStateSpeaker", "not selected")},
    {"switch", QT_TRANSLATE_NOOP("RoleStateSpeaker", "switch"), QT_TRANSLATE_NOOP("RoleStateSpeaker", "on"),
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "off"), QT_TRANSLATE_NOOP("RoleStateSpeaker", "off")},
};

QString said(const char* words)
{
    return QCoreApplication::translate("RoleStateSpeaker", words);
}

const RoleWords* wordsFor(const QString& role)
{
    for (const RoleWords& words : kRoles)
        if (role == QLatin1String(words.role))
            return &words;
    return nullptr;
}
} // namespace

void RoleStateSpeaker::initialize(const ElementInfo& element, FormFields* fields)
{
    attach(element, fields);
}

QString RoleStateSpeaker::stateWords(const ElementInfo& control)
{
    const RoleWords* words = wordsFor(control.role);
    if (!words)
        return {};
    if (control.ariaChecked == QLatin1String("true"))
        return said(words->on);
    if (control.ariaChecked == QLatin1String("mixed"))
        return said(words->mixed);
    return said(words->off);
}

QString RoleStateSpeaker::focusPhrase(const ElementInfo& control)
{
    const RoleWords* words = wordsFor(control.role);
    if (!words)
        return {};
    return joined({control.label, said(words->spoken), stateWords(control)});
}

void RoleStateSpeaker::onFocus(const ElementEvent& event)
{
    say(focusPhrase(currentState(event)));
}

void RoleStateSpeaker::onChange(const ElementEvent& event)
{
    say(stateWords(currentState(event)));
}

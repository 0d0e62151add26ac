#include "forms/RoleStateSpeaker.h"

namespace {
struct RoleWords {
    const char* role;
    const char* spoken;
    const char* on;
    const char* off;
    const char* mixed;
};

constexpr RoleWords kRoles[] = {
    {"checkbox", "check box", "checked", "not checked", "half checked"},
    {"radio", "radio button", "selected", "not selected", "not selected"},
    {"switch", "switch", "on", "off", "off"},
};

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
        return QString::fromLatin1(words->on);
    if (control.ariaChecked == QLatin1String("mixed"))
        return QString::fromLatin1(words->mixed);
    return QString::fromLatin1(words->off);
}

QString RoleStateSpeaker::focusPhrase(const ElementInfo& control)
{
    const RoleWords* words = wordsFor(control.role);
    if (!words)
        return {};
    return joined({control.label, QString::fromLatin1(words->spoken), stateWords(control)});
}

void RoleStateSpeaker::onFocus(const ElementEvent& event)
{
    say(focusPhrase(currentState(event)));
}

void RoleStateSpeaker::onChange(const ElementEvent& event)
{
    say(stateWords(currentState(event)));
}

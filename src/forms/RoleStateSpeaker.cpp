#include "forms/RoleStateSpeaker.h"

namespace {
// Which of the element's attributes holds its state.
enum class StateFrom { None, Checked, Selected };

struct RoleWords {
    const char* role;
    const char* spoken;
    StateFrom from;
    const char* on;
    const char* off;
    const char* mixed;
};

constexpr RoleWords kRoles[] = {
    {"checkbox", "check box", StateFrom::Checked, "checked", "not checked", "half checked"},
    {"radio", "radio button", StateFrom::Checked, "selected", "not selected", "not selected"},
    {"switch", "switch", StateFrom::Checked, "on", "off", "off"},
    {"link", "link", StateFrom::None, "", "", ""},
    {"tab", "tab", StateFrom::Selected, "selected", "not selected", "not selected"},
    {"menuitem", "menu item", StateFrom::None, "", "", ""},
    {"menuitemcheckbox", "check menu item", StateFrom::Checked, "checked", "not checked", "half checked"},
    {"menuitemradio", "radio menu item", StateFrom::Checked, "checked", "not checked", "not checked"},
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
    if (!words || words->from == StateFrom::None)
        return {};
    const QString& state = words->from == StateFrom::Selected ? control.ariaSelected : control.ariaChecked;
    if (state == QLatin1String("true"))
        return QString::fromLatin1(words->on);
    if (state == QLatin1String("mixed"))
        return QString::fromLatin1(words->mixed);
    return QString::fromLatin1(words->off);
}

QString RoleStateSpeaker::focusPhrase(const ElementInfo& control)
{
    const RoleWords* words = wordsFor(control.role);
    if (!words)
        return {};
    // A tab also says where it is among its list's tabs.
    const QString place = control.setSize > 0
        ? QStringLiteral("%1 of %2").arg(control.positionInSet).arg(control.setSize) : QString();
    return joined({control.label, QString::fromLatin1(words->spoken), stateWords(control), place});
}

void RoleStateSpeaker::onFocus(const ElementEvent& event)
{
    say(focusPhrase(currentState(event)));
}

void RoleStateSpeaker::onChange(const ElementEvent& event)
{
    // A link or a plain menu item has no state to change.
    const QString state = stateWords(currentState(event));
    if (!state.isEmpty())
        say(state);
}

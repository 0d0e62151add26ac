/*
 * Speaks controls known by their role, driven by one table that gives each role its spoken name,
 * the attribute its state is read from and the words for that state. Both handlers complete the
 * event with currentState, which does not fill in role, state or place, so those come from the
 * event itself. A role missing from the table yields empty phrases, which are not spoken.
 */
#include "forms/RoleStateSpeaker.h"

#include <QCoreApplication>

namespace {
// Which of the element's attributes holds its state.
enum class StateFrom { None, Checked, Selected };

// The words are the catalogue's sources, said in the user's language.
struct RoleWords {
    const char* role;
    const char* spoken;
    StateFrom from;
    // The rows of kRoles fill these by position, in the order on, off, mixed; words swapped there
    // would still compile and be spoken for the wrong state.
    const char* on;
    const char* off;
    const char* mixed;
};

// QT_TRANSLATE_NOOP only marks the words for the catalogue, which lets the table be constexpr;
// said translates them at each use. Stateful roles without a half state repeat their off word as
// mixed.
constexpr RoleWords kRoles[] = {
    {"checkbox", QT_TRANSLATE_NOOP("RoleStateSpeaker", "check box"), StateFrom::Checked,
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "checked"),
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "not checked"),
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "half checked")},
    {"radio", QT_TRANSLATE_NOOP("RoleStateSpeaker", "radio button"), StateFrom::Checked,
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "selected"),
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "not selected"),
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "not selected")},
    {"switch", QT_TRANSLATE_NOOP("RoleStateSpeaker", "switch"), StateFrom::Checked,
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "on"),
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "off"),
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "off")},
    {"link", QT_TRANSLATE_NOOP("RoleStateSpeaker", "link"), StateFrom::None, "", "", ""},
    {"tab", QT_TRANSLATE_NOOP("RoleStateSpeaker", "tab"), StateFrom::Selected,
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "selected"),
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "not selected"),
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "not selected")},
    {"menuitem", QT_TRANSLATE_NOOP("RoleStateSpeaker", "menu item"), StateFrom::None, "", "", ""},
    {"menuitemcheckbox", QT_TRANSLATE_NOOP("RoleStateSpeaker", "check menu item"), StateFrom::Checked,
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "checked"),
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "not checked"),
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "half checked")},
    {"menuitemradio", QT_TRANSLATE_NOOP("RoleStateSpeaker", "radio menu item"), StateFrom::Checked,
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "checked"),
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "not checked"),
     QT_TRANSLATE_NOOP("RoleStateSpeaker", "not checked")},
};

// The context must match the one in kRoles, or the lookup finds no translation and the source text
// is spoken.
QString said(const char* words)
{
    return QCoreApplication::translate("RoleStateSpeaker", words);
}

// Matches the whole role, case included, so "Checkbox" finds nothing.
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
        return said(words->on);
    if (state == QLatin1String("mixed"))
        return said(words->mixed);
    // A missing or unknown value counts as off: a "checkbox" with an empty ariaChecked is "not
    // checked".
    return said(words->off);
}

QString RoleStateSpeaker::focusPhrase(const ElementInfo& control)
{
    const RoleWords* words = wordsFor(control.role);
    if (!words)
        return {};
    // A tab also says where it is among its list's tabs.
    const QString place = control.setSize > 0
        ? QCoreApplication::translate("RoleStateSpeaker", "%1 of %2")
              .arg(QString::number(control.positionInSet), QString::number(control.setSize))
        : QString();
    // Empty parts drop out in joined: label "Alarm", role "switch", ariaChecked "mixed" and
    // setSize 0 give "Alarm, switch, off".
    return joined({control.label, said(words->spoken), stateWords(control), place});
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

/*
 * Moves the caret of the text pane from element to element of a page by single keys, and announces
 * where it lands. A key pressed in the editor passes from eventFilter to handleKey, which turns it
 * into a jump; find picks the element and moveTo sets the caret and speaks. setPage supplies the
 * elements, whose positions count from m_bodyStart, and textReplaced keeps both in step with later
 * edits of the text. The elements must stay sorted by position, since the lookups are binary
 * searches. Until setPage reports a complete map, a jump is only remembered.
 */
#include "pane/browsing/QuickNavigator.h"

#include "pane/CaretReader.h"
#include "platform/web/RoleWords.h"
#include "platform/Announcer.h"
#include "platform/OffThreadRelease.h"
#include "platform/SettingsGroup.h"
#include "platform/input/KeyMap.h"
#include "textpane/TextPane.h"

#include <QKeyEvent>
#include <algorithm>
#include <utility>

namespace {

using Kind = PageElement::Kind;
using Target = QuickNavigator::Target;

// Several targets share one kind, so this is only the first sieve: fits then tells a button from a
// check box by the field's type, and a visited link from an unvisited one by its address.
Kind kindOf(Target target)
{
    switch (target) {
    case Target::Heading: return Kind::Heading;
    case Target::Landmark: return Kind::Landmark;
    case Target::Link:
    case Target::VisitedLink:
    case Target::UnvisitedLink: return Kind::Link;
    case Target::Field:
    case Target::Button:
    case Target::Edit:
    case Target::CheckBox:
    case Target::RadioButton:
    case Target::ComboBox: return Kind::Field;
    case Target::List: return Kind::List;
    case Target::Table: return Kind::Table;
    case Target::Graphic: return Kind::Graphic;
    case Target::ListItem: return Kind::ListItem;
    case Target::Frame: return Kind::Frame;
    case Target::Quote: return Kind::Quote;
    case Target::Object: return Kind::Object;
    }
    return Kind::Heading;
}

QString targetName(Target target)
{
    switch (target) {
    case Target::Heading: return QuickNavigator::tr("heading");
    case Target::Landmark: return QuickNavigator::tr("landmark");
    case Target::Link: return QuickNavigator::tr("link");
    case Target::Field: return QuickNavigator::tr("form field");
    case Target::List: return QuickNavigator::tr("list");
    case Target::Table: return QuickNavigator::tr("table");
    case Target::Button: return QuickNavigator::tr("button");
    case Target::Edit: return QuickNavigator::tr("edit field");
    case Target::CheckBox: return QuickNavigator::tr("check box");
    case Target::RadioButton: return QuickNavigator::tr("radio button");
    case Target::ComboBox: return QuickNavigator::tr("combo box");
    case Target::Graphic: return QuickNavigator::tr("graphic");
    case Target::ListItem: return QuickNavigator::tr("list item");
    case Target::Frame: return QuickNavigator::tr("frame");
    case Target::VisitedLink: return QuickNavigator::tr("visited link");
    case Target::UnvisitedLink: return QuickNavigator::tr("unvisited link");
    case Target::Quote: return QuickNavigator::tr("block quote");
    case Target::Object: return QuickNavigator::tr("embedded object");
    }
    return {};
}

// The kind of field a field target takes, by the field's type.
bool isButtonType(const QString& type)
{
    return type == QLatin1String("submit") || type == QLatin1String("reset")
           || type == QLatin1String("button") || type == QLatin1String("image");
}

// Compares lower-case names, so the caller lowers the type first. The "select" prefix covers both
// "select-one" and "select-multiple".
bool fieldFits(Target target, const QString& type)
{
    switch (target) {
    case Target::Button: return isButtonType(type);
    case Target::CheckBox: return type == QLatin1String("checkbox");
    case Target::RadioButton: return type == QLatin1String("radio");
    case Target::ComboBox: return type.startsWith(QLatin1String("select"));
    case Target::Edit:
        // An edit field is whatever the other tests leave over, so a type not named here, such as
        // "email" or "date", counts as one. A new type that is not typed into has to be excluded
        // here.
        return !isButtonType(type) && type != QLatin1String("checkbox")
               && type != QLatin1String("radio") && type != QLatin1String("switch")
               && !type.startsWith(QLatin1String("select"))
               && type != QLatin1String("file") && type != QLatin1String("range")
               && type != QLatin1String("color");
    // Target::Field ends here and takes a field of any type.
    default: return true;
    }
}

// Whether a line's text is all links: what is left of it once the texts
// of the links placed on it are taken out is blanks and punctuation.
bool allLinks(QString line, const QVector<PageElement>& onLine)
{
    bool any = false;
    for (const PageElement& e : onLine) {
        // A nameless link must be passed over: an empty string is found at 0 in any line, which
        // would set any without a link's text having been taken out.
        if (e.kind != Kind::Link || e.name.isEmpty())
            continue;
        const qsizetype at = line.indexOf(e.name.simplified(), 0, Qt::CaseInsensitive);
        if (at >= 0) {
            // Each link takes out one occurrence only, so two links named "More" are needed to use
            // up "More | More". "Home | News" with both words linked leaves " | " and is all
            // links; "See News" with one link leaves "See" and is not.
            line.remove(at, e.name.simplified().size());
            any = true;
        }
    }
    if (!any)
        return false;
    for (QChar c : std::as_const(line)) {
        if (c.isLetterOrNumber())
            return false;
    }
    return true;
}

// The element jump a quick key makes.
struct Move {
    Target target;
    bool forward;
};

// Gives nothing for a command that is not an element jump, which lets handleKey go on to its
// blocking of typed keys. The heading level is not part of the move; it comes from the key's
// binding.
std::optional<Move> moveOf(KeyMap::Command command)
{
    using C = KeyMap::Command;
    switch (command) {
    case C::NextHeading: return Move{Target::Heading, true};
    case C::PreviousHeading: return Move{Target::Heading, false};
    case C::NextLandmark: return Move{Target::Landmark, true};
    case C::PreviousLandmark: return Move{Target::Landmark, false};
    case C::NextLink: return Move{Target::Link, true};
    case C::PreviousLink: return Move{Target::Link, false};
    case C::NextField: return Move{Target::Field, true};
    case C::PreviousField: return Move{Target::Field, false};
    case C::NextList: return Move{Target::List, true};
    case C::PreviousList: return Move{Target::List, false};
    case C::NextTable: return Move{Target::Table, true};
    case C::PreviousTable: return Move{Target::Table, false};
    case C::NextButton: return Move{Target::Button, true};
    case C::PreviousButton: return Move{Target::Button, false};
    case C::NextEdit: return Move{Target::Edit, true};
    case C::PreviousEdit: return Move{Target::Edit, false};
    case C::NextCheckBox: return Move{Target::CheckBox, true};
    case C::PreviousCheckBox: return Move{Target::CheckBox, false};
    case C::NextRadioButton: return Move{Target::RadioButton, true};
    case C::PreviousRadioButton: return Move{Target::RadioButton, false};
    case C::NextComboBox: return Move{Target::ComboBox, true};
    case C::PreviousComboBox: return Move{Target::ComboBox, false};
    case C::NextGraphic: return Move{Target::Graphic, true};
    case C::PreviousGraphic: return Move{Target::Graphic, false};
    case C::NextListItem: return Move{Target::ListItem, true};
    case C::PreviousListItem: return Move{Target::ListItem, false};
    case C::NextFrame: return Move{Target::Frame, true};
    case C::PreviousFrame: return Move{Target::Frame, false};
    case C::NextVisitedLink: return Move{Target::VisitedLink, true};
    case C::PreviousVisitedLink: return Move{Target::VisitedLink, false};
    case C::NextUnvisitedLink: return Move{Target::UnvisitedLink, true};
    case C::PreviousUnvisitedLink: return Move{Target::UnvisitedLink, false};
    case C::NextQuote: return Move{Target::Quote, true};
    case C::PreviousQuote: return Move{Target::Quote, false};
    case C::NextObject: return Move{Target::Object, true};
    case C::PreviousObject: return Move{Target::Object, false};
    default: return std::nullopt;
    }
}

} // namespace

QuickNavigator::QuickNavigator(TextPane& text, Announcer& announcer, QObject* parent)
    : QObject(parent), m_text(text), m_announcer(announcer)
{
    m_on = SettingsGroup(Store::kPane).flag(Store::kQuickNavigation);
    // Ahead of the pane's own key handling: a navigation key is not typed.
    m_text.editor()->installEventFilter(this);
}

bool QuickNavigator::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true here keeps the key from the editor; false lets the editor handle it as usual.
    if (event->type() == QEvent::KeyPress && watched == m_text.editor())
        return handleKey(*static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}

void QuickNavigator::setPage(const QVector<PageElement>& elements, int bodyStart, bool complete)
{
    // The last page's elements, a hundred thousand on a big page, are let
    // go off the interface thread.
    releaseOffThread(std::exchange(m_elements, elements));
    // The elements, the body start and the waiting flag must all be set before the deferred jump
    // below: jump searches with the first two, and with the flag still set it would only defer
    // itself again.
    m_bodyStart = bodyStart;
    m_awaitingMap = !complete;
    if (!complete) {
        m_deferred.reset();   // a key pressed on the page before is not this page's
        return;
    }
    if (const std::optional<Jump> asked = std::exchange(m_deferred, std::nullopt))
        jump(asked->target, asked->forward, asked->level);
}

void QuickNavigator::forgetElements()
{
    releaseOffThread(std::exchange(m_elements, {}));
    m_bodyStart = 0;
}

// Keeps the element positions true after an edit of the pane's text; position is in the whole
// text, not in the body. An edit that leaves the length unchanged moves nothing.
void QuickNavigator::textReplaced(int position, int removed, int added)
{
    const int delta = added - removed;
    if (delta == 0)
        return;
    // An edit wholly before the body moves the body as one piece. Element positions are relative
    // to its start, so they stay as they are.
    if (position + removed <= m_bodyStart) {
        m_bodyStart += delta;
        return;
    }
    const int from = position - m_bodyStart;   // in the body text
    for (PageElement& e : m_elements) {
        // With the body at 100, replacing 4 characters at 150 by 10 gives from 50 and delta 6: an
        // element at 54 moves to 60, while one at 40 stays. Adding the same delta to everything
        // past the edit keeps the order the searches rely on.
        if (e.position >= from + removed) {
            e.position += delta;
            continue;
        }
        // The change lies inside a list, a table or a passage of a language.
        const bool spans = e.kind == PageElement::Kind::List || e.kind == PageElement::Kind::Table;
        // A language passage keeps its length in detail, where a list has its item count, so the
        // right one of the two must be grown. A list at 40 with length 30 becomes 36 long in the
        // example above.
        int& length = spans ? e.length : e.detail;
        if ((spans || e.kind == PageElement::Kind::Language) && e.position <= from
            && from + removed <= e.position + length)
            length = std::max(0, length + delta);
    }
}

// For a link, detail is the link's number on the page. Each element with that number is named, but
// a name already there is kept.
void QuickNavigator::nameLinkFromImage(int link, const QString& text)
{
    for (PageElement& element : m_elements) {
        if (element.kind == PageElement::Kind::Link && element.detail == link && element.name.isEmpty())
            element.name = RoleWords::fromImage(text);
    }
}

void QuickNavigator::nameFromImage(PageElement::Kind kind, const QString& id, const QString& text)
{
    PageElements::nameFromImage(m_elements, kind, id, text);
}

void QuickNavigator::textInserted(int first, int position, int length)
{
    PageElements::textInserted(m_elements, first, position, length);
}

void QuickNavigator::setOn(bool on)
{
    m_on = on;
    SettingsGroup(Store::kPane).setFlag(Store::kQuickNavigation, on);
    m_announcer.say(on ? tr("quick navigation on") : tr("quick navigation off"), false);
}

QString QuickNavigator::phrase(const PageElement& e)
{
    // A check box or radio button says its state after its name; a switch
    // is on or off.
    auto withState = [&](QString said) {
        // A negative checked means the element has no state, and nothing is added. The switch is
        // tested first because it carries the same value but is said with other words.
        if (e.checked >= 0 && e.role == QLatin1String("switch"))
            said = (e.checked ? tr("%1, on") : tr("%1, off")).arg(said);
        else if (e.checked >= 0)
            said = (e.checked ? tr("%1, checked") : tr("%1, not checked")).arg(said);
        return said;
    };
    auto withName = [&e](QString what, const QString& name) {
        if (e.nameFromImage)
            return tr("%1, %2, text from image").arg(what, name);
        return name.isEmpty() ? what : tr("%1, %2").arg(what, name);
    };
    switch (e.kind) {
    case Kind::Heading:
        return withName(tr("heading level %1").arg(e.detail), e.name);
    case Kind::Landmark:
        return withName(RoleWords::landmark(e.role), e.name);
    case Kind::Link: return withName(tr("link"), e.name);
    // The state is wrapped around the name, not the other way, so that it is heard last.
    case Kind::Field: return withState(withName(RoleWords::field(e.role), e.name));
    case Kind::List: return RoleWords::list(e.detail);
    case Kind::Table: return withName(RoleWords::table(e.detail, e.columns), e.name);
    case Kind::Graphic:
    case Kind::ListItem:
    case Kind::Frame:
    case Kind::Quote:
    case Kind::Object: return withName(RoleWords::of(e), e.name);
    case Kind::Language: break;   // not a place to move to
    }
    return {};
}

// Gives an index into m_elements, or nothing when no element fits in that direction; the search
// does not wrap round. A caret before the body makes the position negative: forward then starts at
// the first element and backward finds none.
std::optional<int> QuickNavigator::find(Target target, bool forward, int level) const
{
    const int caret = m_text.selectionStart() - m_bodyStart;
    auto fits = [&](const PageElement& e) { return this->fits(e, target, level); };
    // The elements are in document order, their positions never decrease.
    if (forward) {
        // Both directions leave out elements exactly at the caret, or pressing a key again would
        // stay on the same one. With elements at 0, 40 and 90 and the caret at 40, forward starts
        // at 90 and backward at 0.
        auto it = std::upper_bound(m_elements.cbegin(), m_elements.cend(), caret,
                                   [](int at, const PageElement& e) { return at < e.position; });
        for (; it != m_elements.cend(); ++it) {
            if (fits(*it))
                return int(it - m_elements.cbegin());
        }
        return std::nullopt;
    }
    auto it = std::lower_bound(m_elements.cbegin(), m_elements.cend(), caret,
                               [](const PageElement& e, int at) { return e.position < at; });
    while (it != m_elements.cbegin()) {
        --it;
        if (fits(*it))
            return int(it - m_elements.cbegin());
    }
    return std::nullopt;
}

bool QuickNavigator::fits(const PageElement& e, Target target, int level) const
{
    if (e.kind != kindOf(target))
        return false;
    switch (target) {
    // Level 0 stands for a heading of any level.
    case Target::Heading: return level == 0 || e.detail == level;
    case Target::VisitedLink:
    case Target::UnvisitedLink: {
        // For a link, role holds its address. Without a lookup function set, every link counts as
        // unvisited.
        const bool visited = m_visited && m_visited(e.role);
        return visited == (target == Target::VisitedLink);
    }
    default: return e.kind != Kind::Field || fieldFits(target, e.role.toLower());
    }
}

bool QuickNavigator::pastLinks(bool forward)
{
    const int lines = m_text.lineOfPosition(m_text.appendPosition()) + 1;
    const int here = m_text.lineOfPosition(m_text.selectionStart());
    // The search starts on the neighbouring line, so the caret's own line is never the answer.
    for (int line = here + (forward ? 1 : -1); line >= 0 && line < lines; line += forward ? 1 : -1) {
        const QString text = m_text.lineText(line);
        if (text.trimmed().isEmpty())
            continue;
        const int from = m_text.lineStart(line) - m_bodyStart;
        // A line above the body is skipped going forward, since the body is still to come; going
        // backward, every further line would lie above it too.
        if (from < 0) {
            if (forward)
                continue;
            break;   // before the page's text
        }
        const int to = from + m_text.lineLength(line);
        auto it = std::lower_bound(m_elements.cbegin(), m_elements.cend(), from,
                                   [](const PageElement& e, int at) { return e.position < at; });
        QVector<PageElement> onLine;
        for (; it != m_elements.cend() && it->position < to; ++it)
            onLine.append(*it);
        // A line on which no element begins is not all links, so plain text ends the search here.
        if (allLinks(text, onLine))
            continue;
        m_text.setSelectionStart(m_text.lineStart(line));
        m_announcer.say(text, false);
        emit caretMoved();
        return true;
    }
    m_announcer.say(forward ? tr("no next text past links") : tr("no previous text past links"), false);
    return false;
}

// Returns true also for a jump that is only deferred: nothing has been said or moved yet, and
// setPage makes the jump when the complete map arrives.
bool QuickNavigator::jump(Target target, bool forward, int level)
{
    if (m_awaitingMap) {
        // The newest key wins, made as soon as the map is in.
        m_deferred = Jump{target, forward, level};
        return true;
    }
    const std::optional<int> found = find(target, forward, level);
    if (!found) {
        QString what = targetName(target);
        // The level is named only if one was asked for: "no next heading level 2", but plain "no
        // next heading".
        if (level > 0)
            what = tr("%1 level %2").arg(what).arg(level);
        m_announcer.say((forward ? tr("no next %1") : tr("no previous %1")).arg(what), false);
        return false;
    }
    moveTo(m_elements.at(*found));
    return true;
}

void QuickNavigator::moveTo(const PageElement& element)
{
    // The caret is set before the line is read from the pane, so that the text spoken belongs to
    // the new place. The clamp covers a position that lies outside the present text.
    m_text.setSelectionStart(std::clamp(m_bodyStart + element.position, 0, m_text.appendPosition()));
    const QString line = CaretReader::readTextPane(m_text).text;
    QString said = phrase(element);
    m_announcer.say(said, false);
    // The line is left out when it would only repeat the name: a heading "Deltas" alone on its
    // line is heard once, as "heading level 2, Deltas".
    if (!line.trimmed().isEmpty() && line.simplified() != element.name)
        m_announcer.sayQueued(line);
    // The signal goes out last because element is a reference into m_elements, which a receiver
    // calling setPage would replace.
    emit caretMoved();
}

bool QuickNavigator::enter()
{
    // The link or field that begins on the caret's line, the first there.
    const int line = m_text.lineOfPosition(m_text.selectionStart());
    const int from = m_text.lineStart(line) - m_bodyStart;
    const int to = from + m_text.lineLength(line);
    auto it = std::lower_bound(m_elements.cbegin(), m_elements.cend(), from,
                               [](const PageElement& e, int at) { return e.position < at; });
    // The end is included, so an empty line, where from equals to, can still give the field placed
    // on it.
    for (; it != m_elements.cend() && it->position <= to; ++it) {
        if (it->kind == Kind::Link) {
            emit linkChosen(it->role);
            return true;
        }
        // A field without an id cannot be named to the receiver, so the search goes on to the next
        // link or field of the line.
        if (it->kind == Kind::Field && !it->id.isEmpty()) {
            emit fieldChosen(it->id);
            return true;
        }
    }
    return false;
}

bool QuickNavigator::handleKey(const QKeyEvent& key)
{
    using C = KeyMap::Command;
    // This key is looked up before the m_on test; after it, quick navigation could be turned off
    // by key but never on again.
    if (const KeyMap::Binding* b = KeyMap::find(key, KeyMap::Scope::TextPane);
        b && b->command == C::SwitchQuickNavigation) {
        setOn(!m_on);
        return true;
    }
    if (!m_on)
        return false;
    if (const KeyMap::Binding* b = KeyMap::find(key, KeyMap::Scope::QuickNavigation)) {
        // The key is used up even when enter finds nothing on the line, so it never reaches the
        // editor as typing. The same holds for the jumps below that find no target.
        if (b->command == C::FollowLine) {
            enter();
            return true;
        }
        if (b->command == C::NextPastLinks || b->command == C::PreviousPastLinks) {
            pastLinks(b->command == C::NextPastLinks);
            return true;
        }
        if (const std::optional<Move> move = moveOf(b->command)) {
            jump(move->target, move->forward, b->level);
            return true;
        }
    }
    // Nothing the user types edits the page's text while the letters move.
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        break;
    }
    if (key.matches(QKeySequence::Cut) || key.matches(QKeySequence::Paste)
        || key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo)
        || key.matches(QKeySequence::DeleteEndOfWord) || key.matches(QKeySequence::DeleteStartOfWord))
        return true;
    // Ignoring the keypad flag blocks keypad digits like the others. A plain or shifted printable
    // character is swallowed even if bound to nothing, while Ctrl+C passes because of its
    // modifier, and the arrow keys because they carry no printable text.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    return (mods == Qt::NoModifier || mods == Qt::ShiftModifier) && !key.text().isEmpty()
           && key.text().at(0).isPrint();
}

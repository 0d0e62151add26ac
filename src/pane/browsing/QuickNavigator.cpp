#include "pane/browsing/QuickNavigator.h"

#include "pane/CaretReader.h"
#include "platform/Announcer.h"
#include "platform/OffThreadRelease.h"
#include "platform/SettingsGroup.h"
#include "platform/input/KeyMap.h"
#include "textpane/TextPane.h"

#include <QHash>
#include <QKeyEvent>
#include <algorithm>
#include <utility>

namespace {

using Kind = PageElement::Kind;
using Target = QuickNavigator::Target;

Kind kindOf(Target target)
{
    switch (target) {
    case Target::Heading: return Kind::Heading;
    case Target::Landmark: return Kind::Landmark;
    case Target::Link: return Kind::Link;
    case Target::Field: return Kind::Field;
    case Target::List: return Kind::List;
    case Target::Table: return Kind::Table;
    }
    return Kind::Heading;
}

QString targetName(Target target)
{
    switch (target) {
    case Target::Heading: return QStringLiteral("heading");
    case Target::Landmark: return QStringLiteral("landmark");
    case Target::Link: return QStringLiteral("link");
    case Target::Field: return QStringLiteral("form field");
    case Target::List: return QStringLiteral("list");
    case Target::Table: return QStringLiteral("table");
    }
    return {};
}

QString fieldKind(const QString& type)
{
    static const QHash<QString, QString> kinds{
        {QStringLiteral("checkbox"), QStringLiteral("check box")},
        {QStringLiteral("radio"), QStringLiteral("radio button")},
        {QStringLiteral("select"), QStringLiteral("combo box")},
        {QStringLiteral("textarea"), QStringLiteral("edit multi line")},
        {QStringLiteral("submit"), QStringLiteral("button")},
        {QStringLiteral("reset"), QStringLiteral("button")},
        {QStringLiteral("button"), QStringLiteral("button")},
        {QStringLiteral("image"), QStringLiteral("button")},
        {QStringLiteral("password"), QStringLiteral("password edit")},
        {QStringLiteral("file"), QStringLiteral("file upload button")},
    };
    return kinds.value(type.toLower(), QStringLiteral("edit"));
}

QString plural(int count, const char* one, const char* many)
{
    return QString::number(count) + QLatin1Char(' ')
           + QString::fromLatin1(count == 1 ? one : many);
}

// The element jump a quick key makes.
struct Move {
    Target target;
    bool forward;
};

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
    if (event->type() == QEvent::KeyPress && watched == m_text.editor())
        return handleKey(*static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}

void QuickNavigator::setPage(const QVector<PageElement>& elements, int bodyStart, bool complete)
{
    // The last page's elements, a hundred thousand on a big page, are let
    // go off the interface thread.
    releaseOffThread(std::exchange(m_elements, elements));
    m_bodyStart = bodyStart;
    m_awaitingMap = !complete;
    if (!complete) {
        m_deferred.reset();   // a key pressed on the page before is not this page's
        return;
    }
    if (const std::optional<Jump> asked = std::exchange(m_deferred, std::nullopt))
        jump(asked->target, asked->forward, asked->level);
}

void QuickNavigator::setOn(bool on)
{
    m_on = on;
    SettingsGroup(Store::kPane).setFlag(Store::kQuickNavigation, on);
    m_announcer.say(on ? QStringLiteral("quick navigation on") : QStringLiteral("quick navigation off"),
                    false);
}

QString QuickNavigator::fieldWords(const PageElement& element)
{
    return fieldKind(element.role);
}

QString QuickNavigator::phrase(const PageElement& e)
{
    auto withName = [](QString what, const QString& name) {
        return name.isEmpty() ? what : what + QStringLiteral(", ") + name;
    };
    switch (e.kind) {
    case Kind::Heading:
        return withName(QStringLiteral("heading level ") + QString::number(e.detail), e.name);
    case Kind::Landmark:
        return withName(e.role + QStringLiteral(" landmark"), e.name);
    case Kind::Link: return withName(QStringLiteral("link"), e.name);
    case Kind::Field: return withName(fieldKind(e.role), e.name);
    case Kind::List: return QStringLiteral("list of ") + plural(e.detail, "item", "items");
    case Kind::Table:
        return withName(QStringLiteral("table with ") + plural(e.detail, "row", "rows"), e.name);
    case Kind::Language: break;   // not a place to move to
    }
    return {};
}

std::optional<int> QuickNavigator::find(Target target, bool forward, int level) const
{
    const Kind kind = kindOf(target);
    const int caret = m_text.selectionStart() - m_bodyStart;
    auto fits = [&](const PageElement& e) {
        return e.kind == kind && (level == 0 || e.detail == level);
    };
    // The elements are in document order, their positions never decrease.
    if (forward) {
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
        if (level > 0)
            what += QStringLiteral(" level ") + QString::number(level);
        m_announcer.say((forward ? QStringLiteral("no next ") : QStringLiteral("no previous ")) + what,
                        false);
        return false;
    }
    moveTo(m_elements.at(*found));
    return true;
}

void QuickNavigator::moveTo(const PageElement& element)
{
    m_text.setSelectionStart(std::clamp(m_bodyStart + element.position, 0, m_text.appendPosition()));
    const QString line = CaretReader::readTextPane(m_text).text;
    QString said = phrase(element);
    m_announcer.say(said, false);
    if (!line.trimmed().isEmpty() && line.simplified() != element.name)
        m_announcer.sayQueued(line);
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
    for (; it != m_elements.cend() && it->position <= to; ++it) {
        if (it->kind == Kind::Link) {
            emit linkChosen(it->role);
            return true;
        }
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
    if (const KeyMap::Binding* b = KeyMap::find(key, KeyMap::Scope::TextPane);
        b && b->command == C::SwitchQuickNavigation) {
        setOn(!m_on);
        return true;
    }
    const KeyMap::Binding* b =
        m_on ? KeyMap::find(key, KeyMap::Scope::QuickNavigation) : nullptr;
    if (!b)
        return false;
    if (b->command == C::FollowLine)
        return enter();
    const std::optional<Move> move = moveOf(b->command);
    if (!move)
        return false;
    jump(move->target, move->forward, b->level);
    return true;
}

#include "pane/browsing/QuickNavigator.h"

#include "pane/CaretReader.h"
#include "platform/Announcer.h"
#include "platform/OffThreadRelease.h"
#include "platform/SettingsGroup.h"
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
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_Q && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        setOn(!m_on);
        return true;
    }
    if (!m_on || (mods != Qt::NoModifier && mods != Qt::ShiftModifier))
        return false;
    const bool forward = mods == Qt::NoModifier;
    const int k = key.key();
    if (k >= Qt::Key_1 && k <= Qt::Key_6 && forward) {
        jump(Target::Heading, true, k - Qt::Key_0);
        return true;
    }
    // Shift with a digit: the digit, or its sign on a US layout.
    static const int kShiftedDigits[] = {Qt::Key_Exclam, Qt::Key_At, Qt::Key_NumberSign,
                                         Qt::Key_Dollar, Qt::Key_Percent, Qt::Key_AsciiCircum};
    for (int level = 1; level <= 6; ++level) {
        if (!forward && (k == Qt::Key_0 + level || k == kShiftedDigits[level - 1])) {
            jump(Target::Heading, false, level);
            return true;
        }
    }
    switch (k) {
    case Qt::Key_H: jump(Target::Heading, forward); return true;
    case Qt::Key_D: jump(Target::Landmark, forward); return true;
    case Qt::Key_K: jump(Target::Link, forward); return true;
    case Qt::Key_F: jump(Target::Field, forward); return true;
    case Qt::Key_L: jump(Target::List, forward); return true;
    case Qt::Key_T: jump(Target::Table, forward); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return forward && enter();
    default: return false;
    }
}

#include "speech/MenuPhrase.h"

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QVariant>

MenuPhrase::Highlight MenuPhrase::ofAction(const QAction* action)
{
    Highlight h;
    if (!action)
        return h;
    h.item = action->property("commandId").toInt();
    h.flags = kHighlighted;
    if (!action->isEnabled())
        h.flags |= kDisabled;
    if (action->isChecked())
        h.flags |= kChecked;
    if (action->menu())
        h.flags |= kSubmenu;
    h.text = action->text();
    return h;
}

QString MenuPhrase::phrase(const Highlight& highlight)
{
    // The menu-bar titles, spoken without " popup".
    static const QStringList kTitles{
        QStringLiteral("file"), QStringLiteral("edit"), QStringLiteral("go"),
        QStringLiteral("settings"), QStringLiteral("view"), QStringLiteral("speech"),
        QStringLiteral("help")};

    QString text = highlight.text;
    text.remove(QLatin1Char('&'));
    const int flags = highlight.flags;
    if (flags & kDisabled) {
        if (!text.isEmpty())
            text += QStringLiteral(" disabled");
    } else if (flags & kSubmenu) {
        if (!kTitles.contains(text.toLower()))
            text += QStringLiteral(" popup");
    } else if (flags & kChecked) {
        text += QStringLiteral(" checked");
    } else if ((flags & kHighlighted) && highlight.item >= kFirstOption
               && highlight.item <= kLastOption) {
        text += QStringLiteral(" unchecked");
    }
    return text;
}

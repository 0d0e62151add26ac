/*
 * Turns a highlighted menu action into the phrase spoken for it. ofAction() copies the action's
 * caption and state into a plain Highlight, and phrase() works from that value alone, without the
 * action. The rate and pitch marks travel as dynamic properties, written by markPreview() and read
 * back by ofAction().
 */
#include "speech/MenuPhrase.h"

#include "platform/AccessKeys.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QStringList>
#include <QVariant>

namespace {
const char* const kPreviewProperty = "menuPreview";
const char* const kStepProperty = "menuStep";
}

void MenuPhrase::markPreview(QAction* item, Preview preview, int step)
{
    item->setProperty(kPreviewProperty, static_cast<int>(preview));
    item->setProperty(kStepProperty, step);
}

MenuPhrase::Highlight MenuPhrase::ofAction(const QAction* action)
{
    Highlight h;
    // A null action gives the default Highlight, with no flags and no text.
    if (!action)
        return h;
    // A property that was never set reads as 0, which gives no command, Preview::None and step 0.
    h.item = action->property(kCommandIdProperty).toInt();
    h.flags = kHighlighted;
    if (!action->isEnabled())
        h.flags |= kDisabled;
    if (action->isChecked())
        h.flags |= kChecked;
    if (action->menu())
        h.flags |= kSubmenu;
    h.text = action->text();
    h.checkable = action->isCheckable();
    h.preview = static_cast<Preview>(action->property(kPreviewProperty).toInt());
    h.step = action->property(kStepProperty).toInt();
    return h;
}

QString MenuPhrase::phrase(const Highlight& highlight)
{
    // The menu-bar titles, spoken without " popup": the window's menu
    // table's captions, in the user's language.
    static const char* const kTitles[] = {"&File", "&Edit", "&Go", "Settin&gs", "&View", "Spee&ch", "Help"};
    // The text compared has already been through AccessKeys::spoken, so each translated title must
    // go through it too before they can match.
    const auto isTitle = [](const QString& text) {
        for (const char* title : kTitles) {
            const QString caption = AccessKeys::spoken(QCoreApplication::translate("MainMenu", title));
            if (caption.compare(text, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };

    QString text = AccessKeys::spoken(highlight.text);
    const int flags = highlight.flags;
    // One suffix at most, and the first match wins: a disabled checked item has flags 128 + 2 + 8
    // = 138 and is said as "disabled" alone.
    if (flags & kDisabled) {
        if (!text.isEmpty())
            text = QCoreApplication::translate("MenuPhrase", "%1 disabled").arg(text);
    } else if (flags & kSubmenu) {
        if (!isTitle(text))
            text = QCoreApplication::translate("MenuPhrase", "%1 popup").arg(text);
    } else if (flags & kChecked) {
        text = QCoreApplication::translate("MenuPhrase", "%1 checked").arg(text);
    } else if ((flags & kHighlighted) && highlight.checkable && highlight.item != 0) {
        // A check item or option of the window's menus (other menus carry
        // no command identifier) is said unchecked too.
        text = QCoreApplication::translate("MenuPhrase", "%1 unchecked").arg(text);
    }
    return text;
}

// Which of a page's fields Tab switches to focus mode: those typed into.
#include "pane/browsing/BrowseMode.h"

#include <gtest/gtest.h>

namespace {

// Neither the element kind nor a plain match on its type is enough: HTMLInputElement gives true
// for "text" but false for "checkbox", and "TEXT" must count the same as "text". A select list
// counts as typed into, while a link with an empty type does not.
TEST(BrowseMode, TabSwitchesOnlyOnFieldsThatTakeTyping)
{
    const struct {
        const char* typeName;
        const char* type;
        bool typed;
    } cases[] = {
        {"HTMLInputElement", "text", true},
        {"HTMLInputElement", "search", true},
        {"HTMLInputElement", "password", true},
        {"HTMLInputElement", "email", true},
        {"HTMLInputElement", "number", true},
        {"HTMLInputElement", "TEXT", true},
        {"HTMLTextAreaElement", "textarea", true},
        {"HTMLSelectElement", "select-one", true},
        {"HTMLInputElement", "checkbox", false},
        {"HTMLInputElement", "radio", false},
        {"HTMLInputElement", "submit", false},
        {"HTMLInputElement", "button", false},
        {"HTMLInputElement", "reset", false},
        {"HTMLInputElement", "image", false},
        {"HTMLInputElement", "file", false},
        {"HTMLButtonElement", "submit", false},
        {"HTMLAnchorElement", "", false},
    };
    for (const auto& c : cases) {
        // A new element for each row keeps values from carrying over, and fields other than these
        // two stay at their defaults.
        ElementInfo element;
        element.typeName = QString::fromLatin1(c.typeName);
        element.type = QString::fromLatin1(c.type);
        EXPECT_EQ(BrowseMode::takesTyping(element), c.typed) << c.typeName << " " << c.type;
    }
}

} // namespace

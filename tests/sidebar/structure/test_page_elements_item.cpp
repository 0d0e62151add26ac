// The Headings and Landmarks tree's folders from a page's element map: the
// form fields and buttons folder, its labels and tags, and no folder left
// empty.
#include "../SidebarFixtures.h"
#include "sidebar/structure/PageElementsItem.h"

#include <gtest/gtest.h>

namespace {

using Kind = PageElement::Kind;

// The default of -1 for checked leaves the state out of a label, as in "Your name, edit", while 1
// adds ", checked".
PageElement element(Kind kind, const QString& name, const QString& role = {}, int detail = 0,
                    qint8 checked = -1)
{
    PageElement e;
    e.kind = kind;
    e.name = name;
    e.role = role;
    e.detail = detail;
    e.checked = checked;
    return e;
}

TEST(PageElementsItem, FieldsAndButtonsAreAThirdFolderNamedThenWhatTheyAre)
{
    // Kinds are mixed on purpose: the field at index 1 comes before the landmark at index 2, yet
    // the landmark folder is expected first. The folder order is therefore fixed, not that of
    // first appearance. The link gets no folder, and the white space around "Send" must go.
    const QVector<PageElement> elements = {
        element(Kind::Heading, QStringLiteral("Contact"), {}, 2),
        element(Kind::Field, QStringLiteral("Your name"), QStringLiteral("text")),
        element(Kind::Landmark, {}, QStringLiteral("main")),
        element(Kind::Field, QStringLiteral("  Send \n"), QStringLiteral("submit")),
        element(Kind::Field, {}, QStringLiteral("checkbox"), 0, 1),
        element(Kind::Link, QStringLiteral("Help")),
    };
    const TreeItemPtr root = PageElementsItem::forElements(elements);
    const TreeItemList folders = root->children();
    // An assertion that stops the test is needed here, since the lines below index folder 2.
    ASSERT_EQ(labels(folders), (QStringList{QStringLiteral("Headings"), QStringLiteral("Landmarks"),
                                            QStringLiteral("Form Fields and Buttons")}));
    const TreeItemList fields = folders.at(2)->children();
    // A field without a name is called by what it is alone: no empty slot.
    EXPECT_EQ(labels(fields), (QStringList{QStringLiteral("Your name, edit"), QStringLiteral("Send, button"),
                                           QStringLiteral("check box, checked")}));
    QStringList tags;
    for (const TreeItemPtr& f : fields)
        tags << f->itemData();
    // A tag is the element's index in the whole vector, not its place in the folder: the three
    // fields sit at 1, 3 and 4, so headings and landmarks count too.
    EXPECT_EQ(tags, (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(folders.at(2)->itemData(), QString());
}

TEST(PageElementsItem, AFolderWithNothingInItIsLeftOut)
{
    const struct {
        const char* name;
        QVector<PageElement> elements;
        QStringList folders;
    } cases[] = {
        {"no fields", {element(Kind::Heading, QStringLiteral("Top"), {}, 1)}, {QStringLiteral("Headings")}},
        {"only fields", {element(Kind::Field, QStringLiteral("Name"), QStringLiteral("text"))},
         {QStringLiteral("Form Fields and Buttons")}},
        {"a blank name: what it is alone", {element(Kind::Field, QStringLiteral(" "), QStringLiteral("radio"))},
         {QStringLiteral("Form Fields and Buttons")}},
    };
    // Only the folder names are compared. The single blank in the radio button's name must not
    // make its folder count as empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TreeItemPtr root = PageElementsItem::forElements(c.elements);
        EXPECT_EQ(labels(root->children()), c.folders);
    }
}

} // namespace

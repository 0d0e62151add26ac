// Matching the tree's links to the snapshot's addresses, document by
// document.
#include "platform/web/DocumentSnapshot.h"
#include "sidebar/LinkAddressBook.h"

#include <gtest/gtest.h>

namespace {

using Links = std::vector<std::pair<LinkAddressBook::Key, QString>>;

ElementInfo link(const QString& text, const QString& href)
{
    ElementInfo e;
    e.typeName = QStringLiteral("HTMLAnchorElement");
    e.innerText = text;
    e.href = href;
    return e;
}

DocumentSnapshot page(const QString& title, QVector<ElementInfo> links)
{
    DocumentSnapshot doc;
    doc.valid = true;
    doc.title = title;
    doc.links = std::move(links);
    return doc;
}

LinkAddressBook::DocumentLinks tree(const QString& title, Links links)
{
    return {title, std::move(links)};
}

FrameInfo frame(std::shared_ptr<DocumentSnapshot> document)
{
    FrameInfo f;
    f.document = std::move(document);
    return f;
}

TEST(LinkAddressBook, AsManyLinksOnBothSidesPairInOrder)
{
    // Names the snapshot's texts cannot tell (a picture's alternative text,
    // an aria-label) still pair by position.
    const auto doc = page("P", {link("One", "/1"), link("", "/2"), link("Three", "/3")});
    const LinkAddressBook book({tree("P", {{11, "One"}, {12, "Logo"}, {13, "Go to three"}})}, doc);
    EXPECT_EQ(book.addressOf(11), "/1");
    EXPECT_EQ(book.addressOf(12), "/2");
    EXPECT_EQ(book.addressOf(13), "/3");
    EXPECT_EQ(book.addressOf(99), "");
    EXPECT_EQ(book.size(), 3);
}

TEST(LinkAddressBook, LinksTheTreeLeavesOutDoNotShiftTheOthers)
{
    // The snapshot holds a hidden link the tree does not show.
    const auto doc = page("P", {link("Hidden", "/h"), link("One", "/1"), link("  Two\n words ", "/2"),
                                link("", "/img")});
    const LinkAddressBook book({tree("P", {{11, "One"}, {12, "Two words"}, {13, ""}})}, doc);
    EXPECT_EQ(book.addressOf(11), "/1");
    EXPECT_EQ(book.addressOf(12), "/2");
    EXPECT_EQ(book.addressOf(13), "/img");
    // Between links that agree, as many left over on each side pair in
    // order; otherwise a link gets no address rather than a wrong one.
    const auto more = page("P", {link("Hidden", "/h"), link("One", "/1"), link("", "/logo"),
                                 link("Two", "/2"), link("", "/x"), link("", "/y")});
    const LinkAddressBook book2({tree("P", {{21, "One"}, {22, "Logo"}, {23, "Two"}, {24, "Pic"}})},
                                more);
    EXPECT_EQ(book2.addressOf(21), "/1");
    EXPECT_EQ(book2.addressOf(22), "/logo");
    EXPECT_EQ(book2.addressOf(23), "/2");
    EXPECT_EQ(book2.addressOf(24), "");
    const LinkAddressBook other({tree("P", {{31, "Elsewhere"}, {32, "One"}})}, doc);
    EXPECT_EQ(other.addressOf(31), "");
    EXPECT_EQ(other.addressOf(32), "/1");
}

TEST(LinkAddressBook, FramesMatchInDocumentOrderOrByTitle)
{
    auto top = page("Top", {link("T", "/t")});
    auto one = std::make_shared<DocumentSnapshot>(page("One", {link("A", "/a")}));
    auto two = std::make_shared<DocumentSnapshot>(page("Two", {link("B", "/b")}));
    auto nested = std::make_shared<DocumentSnapshot>(page("Nested", {link("N", "/n")}));
    two->frames.push_back(frame(nested));
    top.frames.push_back(frame(one));
    top.frames.push_back(frame(nullptr));   // another site's frame: unreadable
    top.frames.push_back(frame(two));

    const LinkAddressBook book({tree("Top", {{1, "T"}}), tree("One", {{2, "A"}}),
                                tree("Foreign", {{3, "F"}}), tree("Two", {{4, "B"}}),
                                tree("Nested", {{5, "N"}})},
                               top);
    EXPECT_EQ(book.addressOf(1), "/t");
    EXPECT_EQ(book.addressOf(2), "/a");
    EXPECT_EQ(book.addressOf(3), "");
    EXPECT_EQ(book.addressOf(4), "/b");
    EXPECT_EQ(book.addressOf(5), "/n");

    // A frame the snapshot did not see: the others match by their titles.
    const LinkAddressBook shifted({tree("Top", {{1, "T"}}), tree("Late", {{6, "L"}}),
                                   tree("Two", {{4, "B"}}), tree("Nested", {{5, "N"}})},
                                  top);
    EXPECT_EQ(shifted.addressOf(1), "/t");
    EXPECT_EQ(shifted.addressOf(6), "");
    EXPECT_EQ(shifted.addressOf(4), "/b");
    EXPECT_EQ(shifted.addressOf(5), "/n");
}

TEST(LinkAddressBook, NoSnapshotNoAddresses)
{
    const LinkAddressBook book({tree("P", {{11, "One"}})}, DocumentSnapshot{});
    EXPECT_EQ(book.addressOf(11), "");
    EXPECT_EQ(LinkAddressBook({}, page("P", {link("One", "/1")})).size(), 0);
}

} // namespace

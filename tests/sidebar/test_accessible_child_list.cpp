// Listing long child lists of a real page fast: the gathered list is the one
// the engine gives index by index, also after the page has inserted, moved,
// hidden and unwrapped children under a node, and for part of a list.
#include "AccessibleFixture.h"

#include "sidebar/AccessibleChildList.h"

#include <QWebEnginePage>
#include <QWebEngineView>

using accessiblefixture::AccessiblePage;
namespace A = AccessibleAccess;
namespace R = AccessibleRoles;

namespace {

// Paragraphs under the body, with nodes the engine leaves out of the list
// (presentational wrappers, which give their children to the body).
QByteArray longList()
{
    QByteArray body;
    for (int i = 0; i < 300; ++i) {
        if (i % 50 == 0)
            body += "<div role='presentation'><span role='presentation'>";
        body += "<p id='p" + QByteArray::number(i) + "'>Paragraph " + QByteArray::number(i) + "</p>\n";
        if (i % 50 == 49)
            body += "</span></div>";
    }
    return "<!DOCTYPE html><html><head><title>Long</title></head><body>" + body + "</body></html>";
}

class AccessibleChildListTest : public AccessiblePage {
protected:
    void SetUp() override
    {
        AccessiblePage::SetUp();
        server.route("/long.html", longList());
        ASSERT_TRUE(load("/long.html", "Long"));
    }

    static QStringList names(const std::vector<QAccessibleInterface*>& list)
    {
        QStringList out;
        for (QAccessibleInterface* i : list)
            out << (i ? i->text(QAccessible::Name) + QLatin1Char('/') + QString::number(i->role())
                      : QStringLiteral("(none)"));
        return out;
    }

    // The engine's list index by index and the gathered one, of the top
    // document's children.
    void expectSameLists(int count, const char* when)
    {
        QAccessibleInterface* node = A::interfaceOf(top());
        ASSERT_NE(node, nullptr) << when;
        const int total = node->childCount();
        ASSERT_GT(total, AccessibleChildList::kDirectListing) << when;
        const int asked = count < 0 ? total : count;
        const auto byIndex = AccessibleChildList::childrenByIndex(node, asked);
        const auto gathered = AccessibleChildList::children(node, count);
        EXPECT_EQ(gathered, byIndex) << when;
        EXPECT_EQ(names(gathered), names(byIndex)) << when;
    }

    // Runs a script on the page and waits until the top document has
    // `count` children.
    bool change(const QString& script, int count)
    {
        view()->page()->runJavaScript(script);
        return waitFor([&] {
            QAccessibleInterface* node = A::interfaceOf(top());
            return node && node->childCount() == count;
        }, 20000);
    }
};

TEST_F(AccessibleChildListTest, AGatheredListIsTheEnginesList)
{
    expectSameLists(-1, "as loaded");
    expectSameLists(100, "the first 100");
    expectSameLists(AccessibleChildList::kDirectListing + 1, "just over the direct listing");
    // The elements the access layer hands out are those children.
    const std::vector<AccessibleElement> elements = A::children(top());
    ASSERT_EQ(int(elements.size()), 300);
    EXPECT_EQ(A::name(A::children(elements[0])[0]), "Paragraph 0");
    EXPECT_EQ(A::name(A::children(elements[299])[0]), "Paragraph 299");
}

TEST_F(AccessibleChildListTest, AListStaysTheEnginesAfterThePageChangedIt)
{
    struct Step {
        const char* what;
        QString script;
        int count;
    };
    const Step steps[] = {
        {"inserted in the middle",
         "var n = document.createElement('p'); n.textContent = 'Inserted';"
         "var at = document.getElementById('p120'); at.parentNode.insertBefore(n, at);",
         301},
        {"moved from the end to the front",
         "for (var i = 299; i > 289; --i) document.body.insertBefore(document.getElementById('p' + i),"
         " document.body.firstChild);",
         301},
        {"a wrapper made a group of its own",
         "document.querySelectorAll('div[role=presentation]')[2].setAttribute('role', 'group');", 251},
        {"a group unwrapped again",
         "document.querySelector('div[role=group]').setAttribute('role', 'presentation');", 301},
        {"hidden from the tree",
         "for (var i = 0; i < 20; ++i) document.getElementById('p' + (i * 7)).setAttribute('aria-hidden', 'true');",
         281},
        {"removed", "document.getElementById('p5').remove(); document.getElementById('p250').remove();", 279},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(change(step.script, step.count)) << step.what << ": "
                                                     << A::childCount(top()) << " children";
        expectSameLists(-1, step.what);
        expectSameLists(150, step.what);
    }
}

TEST_F(AccessibleChildListTest, AWidgetsChildrenAreListedByIndex)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&this->window);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(AccessibleChildList::children(window), AccessibleChildList::childrenByIndex(window, window->childCount()));
    EXPECT_TRUE(AccessibleChildList::children(nullptr).empty());
}

} // namespace

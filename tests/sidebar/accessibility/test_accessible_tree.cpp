// The tree read through the engine's DevTools protocol against the same
// tree as Qt's own interfaces show it (the oracle): the first levels of
// several pages, element by element, with their role numbers, names, values
// of fields and whether they can be opened.
#include "AccessibleFixture.h"
#include "QtAccessibleOracle.h"

#include <QFile>

using accessiblefixture::AccessiblePage;
namespace oracle = qtaccessibleoracle;

namespace {

// Depth counts from 0 at the document, so lines are written for depths 0 to 3. At depth 3 a node
// is still listed, with its mark for children, but not opened.
constexpr int kLevels = 3;
// Lines compared at most: a long page's third level is long.
constexpr int kMostLines = 3000;

// One node as one line of text: depth 1, role 30, name "Next page", no value and children give "
// 30|Next page| +". Blanks and line breaks in the value are folded, so a text area's value cannot
// split the line.
QString line(int depth, int role, const QString& name, const QString& value, bool hasChildren)
{
    return QString(depth * 2, QLatin1Char(' ')) + QString::number(role) + QLatin1Char('|')
           + name + QLatin1Char('|') + value.simplified() + (hasChildren ? QStringLiteral(" +") : QString());
}

// A field's value is compared; other values differ by design (a link's
// address, which Qt's view does not give).
QString comparedValue(int role, const QString& value)
{
    return role == AccessibleRoles::kEditField ? value : QString();
}

// Writes both trees in the same line format and compares them as text, so one failure shows every
// difference at once.
class AccessibleTreeOracle : public AccessiblePage {
protected:
    void SetUp() override
    {
        AccessiblePage::SetUp();
        // Qt's own interfaces are needed as the side to compare with, so accessibility is switched
        // on for the test.
        QAccessible::setActive(true);
    }
    // The setting belongs to the whole process, so it is switched off again for the tests that
    // follow.
    void TearDown() override { QAccessible::setActive(false); }

    void dumpOurs(const AccessibleNode& node, int depth, QStringList& out)
    {
        // Both dumps stop at the same number of lines and walk in the same order, so equal trees
        // stay equal when cut off.
        if (out.size() >= kMostLines)
            return;
        out << line(depth, node.role, node.name, comparedValue(node.role, node.value), node.hasChildren);
        // Comes after the line is written, so nodes on the last level still show whether they can
        // be opened.
        if (depth == kLevels || !node.hasChildren)
            return;
        for (const AccessibleNode& child : kids(node))
            dumpOurs(child, depth + 1, out);
    }

    static void dumpQt(QAccessibleInterface* node, int depth, QStringList& out)
    {
        if (out.size() >= kMostLines)
            return;
        // Qt's role is turned into the numbering that our nodes use, or equal elements would give
        // different lines.
        const int role = oracle::roleOf(node->role());
        QString value = node->text(QAccessible::Value);
        // Our reading gives no value for a password field, so Qt's is emptied before the
        // comparison.
        if (node->state().passwordEdit)
            value.clear();
        // Fetched before the line is written, because Qt's side takes the mark for children from
        // this list, where ours has a flag on the node.
        const std::vector<QAccessibleInterface*> children = oracle::childrenOf(node);
        out << line(depth, role, node->text(QAccessible::Name), comparedValue(role, value), !children.empty());
        if (depth == kLevels)
            return;
        for (QAccessibleInterface* child : children)
            dumpQt(child, depth + 1, out);
    }

    QString ours()
    {
        QStringList out;
        // Only the first root is dumped, the one for the page itself. With no root yet the text is
        // empty.
        const auto r = roots();
        if (!r.empty())
            dumpOurs(r.front(), 0, out);
        return out.join(QLatin1Char('\n'));
    }
    QString qts()
    {
        QStringList out;
        // Until Qt has a document for the view the result is empty, which compare() takes as not
        // ready.
        if (QAccessibleInterface* document = oracle::documentOf(view()))
            dumpQt(document, 0, out);
        return out.join(QLatin1Char('\n'));
    }

    // Both trees, once Qt's has arrived and both agree or the time is up.
    void compare(const QString& path, const QString& title)
    {
        // An assertion here leaves compare() only, so the calling test still goes on to its next
        // page.
        ASSERT_TRUE(load(path, title));
        // Declared outside the wait, so that after a timeout they hold the texts of the last try
        // and the failure message shows how those differ.
        QString a, b;
        waitFor([&] {
            b = qts();
            // Qt's first line must be the document with the awaited title and with children. That
            // rules out an empty tree and that of the page before, and our tree is not read until
            // it holds.
            if (!b.startsWith(line(0, QAccessible::WebDocument, title, QString(), true)))
                return false;
            a = ours();
            return a == b;
        }, 20000);
        EXPECT_EQ(a.toStdString(), b.toStdString()) << path.toStdString();
        // Two empty texts would be equal as well, so at least four line breaks, that is five
        // lines, are required.
        EXPECT_GT(a.count(QLatin1Char('\n')), 3);
    }
};

const QByteArray kFramedPage = R"(<!DOCTYPE html>
<html><head><title>Own</title></head><body>
<h1>Welcome</h1>
<p>Some <a href="/one.html">first link</a> and <a href="/two.html">second link</a>.</p>
<a href="/picture.html"><img src="/missing.png" width="20" height="20"></a>
<button type="button">Press me</button>
<label><input type="checkbox"> Agree</label>
<label>Your name <input type="text" value="Ann"></label>
<iframe src="/one.html" width="300" height="100"></iframe>
<iframe src="/two.html" width="300" height="100"></iframe>
</body></html>)";

// Roles given by attribute rather than by tag, with parts hidden from accessibility among them, so
// that both sides have to agree on what is left out as well as on the numbers.
const QByteArray kAriaPage = R"(<!DOCTYPE html>
<html><head><title>Aria</title></head><body>
<header><nav aria-label="Site"><ul><li><a href="/a">Home</a></li><li><a href="/b">About</a></li></ul></nav></header>
<main>
<div role="banner" aria-hidden="true"><p>Hidden banner</p></div>
<div role="tablist"><div role="tab" aria-selected="true">One</div><div role="tab">Two</div></div>
<div role="alert">Alert words</div>
<div role="button" tabindex="0">Fake button</div>
<div role="checkbox" aria-checked="mixed" tabindex="0">Mixed</div>
<span aria-hidden="true">Not shown</span>
<div role="region" aria-label="Area"><p>Region text</p></div>
<div role="listbox" aria-label="Pick"><div role="option">A</div><div role="option">B</div></div>
<div role="slider" aria-valuenow="5" aria-label="Level" tabindex="0"></div>
<div role="progressbar" aria-valuenow="30" aria-label="Done"></div>
<div role="img" aria-label="Picture"></div>
<div role="dialog" aria-label="Box"><p>Inside</p></div>
</main>
<footer><p>Foot</p></footer>
</body></html>)";

// Tables, lists and form controls bring elements that the engine adds on its own, such as list
// markers, and these have to match too.
const QByteArray kTablePage = R"(<!DOCTYPE html>
<html><head><title>Table</title></head><body>
<table><caption>Scores</caption><tr><th>Name</th><th>Score</th></tr><tr><td>Ann</td><td>3</td></tr></table>
<ol><li>First</li><li>Second <em>item</em></li></ol>
<dl><dt>Term</dt><dd>Definition</dd></dl>
<form><fieldset><legend>Choice</legend><input type="radio" name="r" id="r1"><label for="r1">One</label></fieldset>
<textarea aria-label="Notes">Text</textarea><input type="search" aria-label="Find">
<input type="submit" value="Send"></form>
<pre>Code block</pre><blockquote>Quote</blockquote><hr><p>Line<br>break</p>
</body></html>)";

} // namespace

TEST_F(AccessibleTreeOracle, TheFirstLevelsAreTheEnginesOwn)
{
    server.route("/own.html", kFramedPage);
    server.route("/one.html", TestHttpServer::htmlPage("One", "<p>First frame.</p>"));
    server.route("/two.html", TestHttpServer::htmlPage("Two", "<p>Second frame.</p>"));
    server.route("/aria.html", kAriaPage);
    server.route("/table.html", kTablePage);
    const struct {
        const char* path;
        // Must equal the page's title element exactly, since both the load and the wait for Qt's
        // tree go by it.
        const char* title;
    } pages[] = {
        {"/own.html", "Own"}, {"/elements.html", "Elements"}, {"/aria.html", "Aria"}, {"/table.html", "Table"},
    };
    for (const auto& page : pages)
        compare(QString::fromLatin1(page.path), QString::fromLatin1(page.title));
}

TEST_F(AccessibleTreeOracle, TheFirstLevelsOfALongReferencePageAreTheEnginesOwn)
{
    const QString stdtypes = QStringLiteral("/usr/share/doc/python3.11/html/library/stdtypes.html");
    // The page comes from the machine's own documentation, so where it is not installed the test
    // is skipped rather than failed.
    if (!QFile::exists(stdtypes))
        GTEST_SKIP() << "no Python documentation on this machine";
    ASSERT_TRUE(server.routeFile("/stdtypes.html", stdtypes));
    // The title includes the documentation's version, so a page from another release would not be
    // recognised as loaded. The escape is the long dash in that title.
    compare(QStringLiteral("/stdtypes.html"), QString::fromUtf8("Built-in Types \u2014 Python 3.11.2 documentation"));
}

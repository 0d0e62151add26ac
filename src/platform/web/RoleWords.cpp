/*
 * Turns an element's kind, role, counts and state into the phrase that names it in the user's
 * language. of() chooses by kind and leaves landmarks, fields, lists and tables to the functions
 * that build those phrases. Nothing is kept between calls, so each phrase is looked up in the
 * translation in force at that moment.
 */
#include "platform/web/RoleWords.h"

#include <QCoreApplication>

namespace {

// This file's texts in the user's language.
struct Texts {
    // Gives Texts a static tr() with the context "RoleWords". The landmark table marks its names
    // with the same context; were the two to differ, the lookup would miss and the English name
    // would come back.
    Q_DECLARE_TR_FUNCTIONS(RoleWords)
};

// The words for a field of that type; an unknown type is an edit field.
QString fieldKind(const QString& type)
{
    // The names compared below have to be in lower case: "CheckBox" matches as "checkbox", while
    // "email" or an empty type falls through to "edit".
    const QString t = type.toLower();
    if (t == QLatin1String("checkbox"))
        return Texts::tr("check box");
    if (t == QLatin1String("radio"))
        return Texts::tr("radio button");
    if (t == QLatin1String("select") || t == QLatin1String("select-one"))
        return Texts::tr("combo box");
    if (t == QLatin1String("select-multiple"))
        return Texts::tr("list box");
    if (t == QLatin1String("textarea"))
        return Texts::tr("edit multi line");
    if (t == QLatin1String("submit") || t == QLatin1String("reset") || t == QLatin1String("button")
        || t == QLatin1String("image"))
        return Texts::tr("button");
    if (t == QLatin1String("password"))
        return Texts::tr("password edit");
    if (t == QLatin1String("file"))
        return Texts::tr("file upload button");
    if (t == QLatin1String("switch"))
        return Texts::tr("switch");
    return Texts::tr("edit");
}

// The landmark roles a page marks, by their ARIA names.
const char* const kLandmarkNames[][2] = {
    {"main", QT_TRANSLATE_NOOP("RoleWords", "main")},
    {"navigation", QT_TRANSLATE_NOOP("RoleWords", "navigation")},
    {"banner", QT_TRANSLATE_NOOP("RoleWords", "banner")},
    {"contentinfo", QT_TRANSLATE_NOOP("RoleWords", "contentinfo")},
    {"complementary", QT_TRANSLATE_NOOP("RoleWords", "complementary")},
    {"search", QT_TRANSLATE_NOOP("RoleWords", "search")},
    {"form", QT_TRANSLATE_NOOP("RoleWords", "form")},
    {"region", QT_TRANSLATE_NOOP("RoleWords", "region")},
};

} // namespace

QString RoleWords::landmark(const QString& role)
{
    // A role not in the table keeps its own name, untranslated: "feed" gives "feed landmark".
    // Unlike a field's type, the role is matched with its case.
    QString name = role;
    for (const auto& known : kLandmarkNames)
        if (role == QLatin1String(known[0]))
            name = Texts::tr(known[1]);
    return Texts::tr("%1 landmark").arg(name);
}

QString RoleWords::field(const QString& type, qint8 checked)
{
    const QString role = fieldKind(type);
    // Below 0 means the field has no checked state to tell; 0 is unchecked and anything above is
    // checked. So ("checkbox", 1) gives "check box, checked", ("switch", 0) gives "switch, off"
    // and ("text", -1) just "edit".
    if (checked < 0)
        return role;
    // A switch (made from a role) is on or off.
    if (type.compare(QLatin1String("switch"), Qt::CaseInsensitive) == 0)
        return (checked ? Texts::tr("%1, on") : Texts::tr("%1, off")).arg(role);
    return (checked ? Texts::tr("%1, checked") : Texts::tr("%1, not checked")).arg(role);
}

QString RoleWords::list(int items)
{
    // One and many are texts of their own: English needs no catalogue.
    return (items == 1 ? Texts::tr("list of %1 item") : Texts::tr("list of %1 items")).arg(items);
}

QString RoleWords::table(int rows, int columns)
{
    // Without a column count only the rows are told: (3, 0) gives "table with 3 rows".
    if (columns <= 0)
        return (rows == 1 ? Texts::tr("table with %1 row") : Texts::tr("table with %1 rows")).arg(rows);
    // Rows and columns are singular or plural independently, hence four whole sentences, which a
    // translator can word freely: (1, 2) gives "table with 1 row and 2 columns".
    const QString words = rows == 1 ? (columns == 1 ? Texts::tr("table with %1 row and %2 column")
                                                    : Texts::tr("table with %1 row and %2 columns"))
                                    : (columns == 1 ? Texts::tr("table with %1 rows and %2 column")
                                                    : Texts::tr("table with %1 rows and %2 columns"));
    // Each arg() fills the lowest-numbered place left, so the rows have to go in before the
    // columns, even where a translation puts %2 first.
    return words.arg(rows).arg(columns);
}

QString RoleWords::fromImage(const QString& text)
{
    // A single arg() call leaves a "%1" within the image's own text as it is.
    return Texts::tr("%1, text from image").arg(text);
}

QString RoleWords::of(const PageElement& e, bool visited)
{
    using Kind = PageElement::Kind;
    // detail means something else for each kind: a heading's level, a list's items, a table's
    // rows. With no default case, a compiler that checks enum switches can point out a kind left
    // out here.
    switch (e.kind) {
    case Kind::Heading: return Texts::tr("heading level %1").arg(e.detail);
    case Kind::Landmark: return landmark(e.role);
    case Kind::Link: return visited ? Texts::tr("visited link") : Texts::tr("link");
    case Kind::Field: return field(e.role, e.checked);
    case Kind::List: return list(e.detail);
    case Kind::Table: return table(e.detail, e.columns);
    case Kind::Graphic: return Texts::tr("graphic");
    case Kind::ListItem: return Texts::tr("list item");
    case Kind::Frame: return Texts::tr("frame");
    case Kind::Quote: return Texts::tr("block quote");
    case Kind::Object: return Texts::tr("embedded object");
    case Kind::Language: break;
    }
    // A Language element has no words: the caller gets a null string and has to cope with it.
    return {};
}

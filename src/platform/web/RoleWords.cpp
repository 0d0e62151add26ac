#include "platform/web/RoleWords.h"

#include <QHash>

namespace {

QString plural(int count, const char* one, const char* many)
{
    return QString::number(count) + QLatin1Char(' ')
           + QString::fromLatin1(count == 1 ? one : many);
}

} // namespace

QString RoleWords::field(const QString& type, qint8 checked)
{
    static const QHash<QString, QString> kinds{
        {QStringLiteral("checkbox"), QStringLiteral("check box")},
        {QStringLiteral("radio"), QStringLiteral("radio button")},
        {QStringLiteral("select"), QStringLiteral("combo box")},
        {QStringLiteral("select-one"), QStringLiteral("combo box")},
        {QStringLiteral("select-multiple"), QStringLiteral("list box")},
        {QStringLiteral("textarea"), QStringLiteral("edit multi line")},
        {QStringLiteral("submit"), QStringLiteral("button")},
        {QStringLiteral("reset"), QStringLiteral("button")},
        {QStringLiteral("button"), QStringLiteral("button")},
        {QStringLiteral("image"), QStringLiteral("button")},
        {QStringLiteral("password"), QStringLiteral("password edit")},
        {QStringLiteral("file"), QStringLiteral("file upload button")},
        {QStringLiteral("switch"), QStringLiteral("switch")},
    };
    const QString lower = type.toLower();
    QString role = kinds.value(lower, QStringLiteral("edit"));
    // A switch (made from a role) is on or off.
    if (checked >= 0 && lower == QLatin1String("switch"))
        role += checked ? QStringLiteral(", on") : QStringLiteral(", off");
    else if (checked >= 0)
        role += checked ? QStringLiteral(", checked") : QStringLiteral(", not checked");
    return role;
}

QString RoleWords::list(int items)
{
    return QStringLiteral("list of ") + plural(items, "item", "items");
}

QString RoleWords::table(int rows, int columns)
{
    QString words = QStringLiteral("table with ") + plural(rows, "row", "rows");
    if (columns > 0)
        words += QStringLiteral(" and ") + plural(columns, "column", "columns");
    return words;
}

QString RoleWords::of(const PageElement& e, bool visited)
{
    using Kind = PageElement::Kind;
    switch (e.kind) {
    case Kind::Heading: return QStringLiteral("heading level ") + QString::number(e.detail);
    case Kind::Landmark: return e.role + QStringLiteral(" landmark");
    case Kind::Link: return visited ? QStringLiteral("visited link") : QStringLiteral("link");
    case Kind::Field: return field(e.role, e.checked);
    case Kind::List: return list(e.detail);
    case Kind::Table: return table(e.detail, e.columns);
    case Kind::Graphic: return QStringLiteral("graphic");
    case Kind::ListItem: return QStringLiteral("list item");
    case Kind::Frame: return QStringLiteral("frame");
    case Kind::Quote: return QStringLiteral("block quote");
    case Kind::Object: return QStringLiteral("embedded object");
    case Kind::Language: break;
    }
    return {};
}

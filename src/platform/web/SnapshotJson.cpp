#include "platform/web/SnapshotJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace {

// A string value cut to at most limit characters; anything else reads as empty.
QString clampedText(const QJsonValue& v, qsizetype limit)
{
    if (!v.isString())
        return {};
    QString s = v.toString();
    if (s.size() > limit)
        s.truncate(limit);
    return s;
}

QString text(const QJsonObject& o, QLatin1String key, qsizetype limit)
{
    return clampedText(o.value(key), limit);
}

QString wholeText(const QJsonObject& o, QLatin1String key)
{
    return o.value(key).toString();
}

int integer(const QJsonObject& o, QLatin1String key, int fallback)
{
    const QJsonValue v = o.value(key);
    if (!v.isDouble())
        return fallback;
    const double d = v.toDouble();
    if (!(d >= -1e9 && d <= 1e9))
        return fallback;
    return int(d);
}

// A link or anchor as [id, typeName, name, innerText, href].
ElementInfo parseLinkTuple(const QJsonArray& a)
{
    using namespace SnapshotJson;
    ElementInfo e;
    e.id = clampedText(a.at(0), kMaxShortText);
    e.typeName = clampedText(a.at(1), kMaxShortText);
    e.name = clampedText(a.at(2), kMaxShortText);
    e.innerText = clampedText(a.at(3), kMaxLongText);
    e.href = clampedText(a.at(4), kMaxLongText);
    return e;
}

QVector<ElementInfo> parseElements(const QJsonValue& v)
{
    QVector<ElementInfo> out;
    const QJsonArray a = v.toArray();
    out.reserve(a.size());
    for (const QJsonValue& e : a) {
        if (e.isObject())
            out.append(SnapshotJson::parseElement(e.toObject()));
        else if (e.isArray())
            out.append(parseLinkTuple(e.toArray()));
    }
    return out;
}

DocumentSnapshot parseDocument(const QJsonObject& o, int depth)
{
    using SnapshotJson::kMaxShortText;
    DocumentSnapshot d;
    d.valid = true;
    d.title = text(o, QLatin1String("title"), SnapshotJson::kMaxLongText);
    d.nameProp = text(o, QLatin1String("nameProp"), SnapshotJson::kMaxLongText);
    d.location = text(o, QLatin1String("location"), SnapshotJson::kMaxLongText);
    d.bodyText = wholeText(o, QLatin1String("bodyText"));
    d.links = parseElements(o.value(QLatin1String("links")));
    d.anchors = parseElements(o.value(QLatin1String("anchors")));
    for (const QJsonValue& f : o.value(QLatin1String("frames")).toArray()) {
        if (!f.isObject())
            continue;
        const QJsonObject fo = f.toObject();
        FrameInfo frame;
        frame.name = text(fo, QLatin1String("name"), kMaxShortText);
        frame.location = text(fo, QLatin1String("location"), SnapshotJson::kMaxLongText);
        const QJsonValue doc = fo.value(QLatin1String("document"));
        if (doc.isObject() && depth < 8)
            frame.document = std::make_shared<DocumentSnapshot>(parseDocument(doc.toObject(), depth + 1));
        d.frames.append(frame);
    }
    for (const QJsonValue& f : o.value(QLatin1String("forms")).toArray()) {
        if (!f.isObject())
            continue;
        const QJsonObject fo = f.toObject();
        FormInfo form;
        form.id = text(fo, QLatin1String("id"), kMaxShortText);
        form.name = text(fo, QLatin1String("name"), kMaxShortText);
        form.elements = parseElements(fo.value(QLatin1String("elements")));
        d.forms.append(form);
    }
    return d;
}

} // namespace

ElementInfo SnapshotJson::parseElement(const QJsonObject& o)
{
    ElementInfo e;
    e.id = text(o, QLatin1String("id"), kMaxShortText);
    e.typeName = text(o, QLatin1String("typeName"), kMaxShortText);
    e.type = text(o, QLatin1String("type"), kMaxShortText);
    e.name = text(o, QLatin1String("name"), kMaxShortText);
    // A password's value never leaves the page; the script sends none, and
    // one that arrives anyway is dropped here.
    if (e.type.compare(QLatin1String("password"), Qt::CaseInsensitive) != 0)
        e.value = text(o, QLatin1String("value"), kMaxLongText);
    e.checked = o.value(QLatin1String("checked")).toBool(false);
    e.textBefore = text(o, QLatin1String("textBefore"), kMaxLongText);
    e.textAfter = text(o, QLatin1String("textAfter"), kMaxLongText);
    e.label = text(o, QLatin1String("label"), kMaxLongText);
    const QJsonArray options = o.value(QLatin1String("options")).toArray();
    const qsizetype n = std::min<qsizetype>(options.size(), kMaxOptions);
    e.options.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        e.options.append(clampedText(options.at(i), kMaxShortText));
    e.selectedIndex = integer(o, QLatin1String("selectedIndex"), -1);
    if (e.selectedIndex < -1 || e.selectedIndex >= e.options.size())
        e.selectedIndex = -1;
    e.innerText = text(o, QLatin1String("innerText"), kMaxLongText);
    e.href = text(o, QLatin1String("href"), kMaxLongText);
    return e;
}

DocumentSnapshot SnapshotJson::parseSnapshot(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return {};
    return parseDocument(doc.object(), 0);
}

std::optional<ElementEvent> SnapshotJson::parseEvent(const QByteArray& json)
{
    if (json.size() > kMaxEventJson)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    ElementEvent ev;
    const QString kind = o.value(QLatin1String("kind")).toString();
    if (kind == QLatin1String("focus"))
        ev.kind = ElementEvent::Kind::Focus;
    else if (kind == QLatin1String("keyup"))
        ev.kind = ElementEvent::Kind::KeyUp;
    else if (kind == QLatin1String("change"))
        ev.kind = ElementEvent::Kind::Change;
    else
        return std::nullopt;
    const QJsonValue element = o.value(QLatin1String("element"));
    if (!element.isObject())
        return std::nullopt;
    ev.element = parseElement(element.toObject());
    if (ev.element.id.isEmpty())
        return std::nullopt;
    const int length = int(ev.element.value.size());
    ev.selectionStart = std::clamp(integer(o, QLatin1String("selectionStart"), 0), 0, length);
    ev.selectionEnd =
        std::clamp(integer(o, QLatin1String("selectionEnd"), 0), ev.selectionStart, length);
    ev.selectedText = text(o, QLatin1String("selectedText"), kMaxLongText);
    return ev;
}

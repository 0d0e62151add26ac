#include "platform/web/SnapshotJson.h"

#include <QStringBuilder>
#include <simdjson.h>

#include <algorithm>
#include <string_view>
#include <thread>
#include <vector>

// simdjson reads the text in one pass with every string checked for valid
// UTF-8; a 15 MB snapshot parses in a fraction of the time QJsonDocument
// takes (see bench_snapshot).
namespace {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::object;

// UTF-8 text cut to at most limit UTF-16 units. Only a prefix that surely
// holds that many units is decoded: a huge string is not decoded whole to
// be thrown away.
QString clamped(std::string_view utf8, qsizetype limit)
{
    const std::size_t enough = std::size_t(limit) * 4;
    if (utf8.size() > enough)
        utf8 = utf8.substr(0, enough);
    QString s = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    if (s.size() > limit)
        s.truncate(limit);
    return s;
}

// A string value cut to at most limit characters; anything else reads as empty.
QString clampedText(element value, qsizetype limit)
{
    std::string_view s;
    if (value.get_string().get(s) != simdjson::SUCCESS)
        return {};
    return clamped(s, limit);
}

QString text(object o, std::string_view key, qsizetype limit)
{
    element value;
    if (o.at_key(key).get(value) != simdjson::SUCCESS)
        return {};
    return clampedText(value, limit);
}

QString wholeText(object o, std::string_view key)
{
    std::string_view s;
    if (o.at_key(key).get_string().get(s) != simdjson::SUCCESS)
        return {};
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

int integer(object o, std::string_view key, int fallback)
{
    double d = 0;
    if (o.at_key(key).get_double().get(d) != simdjson::SUCCESS)
        return fallback;
    if (!(d >= -1e9 && d <= 1e9))
        return fallback;
    return int(d);
}

bool flag(object o, std::string_view key)
{
    bool b = false;
    return o.at_key(key).get_bool().get(b) == simdjson::SUCCESS && b;
}

// Calls each(element) for the items of the array under key, if there is one.
template <typename Each>
void forEachIn(object o, std::string_view key, Each each)
{
    array a;
    if (o.at_key(key).get_array().get(a) != simdjson::SUCCESS)
        return;
    for (element e : a)
        each(e);
}

// Each entry of the array at key that is an object; the others are passed over.
template <typename Each>
void forEachObjectIn(object o, std::string_view key, Each each)
{
    forEachIn(o, key, [&](element e) {
        object entry;
        if (e.get_object().get(entry) == simdjson::SUCCESS)
            each(entry);
    });
}

bool isAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
}

// Where the script shortened a link's address, the document's own address
// or its site goes back in front (see PageScripts).
struct AddressBase {
    QString page;     // the document's address without its fragment
    QString origin;   // scheme, host and port; empty when the page has none
    QString expand(QString href) const
    {
        if (href.startsWith(QLatin1Char('#')))
            return page + href;
        if (href.startsWith(QLatin1Char('/')) && !origin.isEmpty())
            return origin + href;
        return href;
    }
    // The same from the address as sent, at most limit characters of it:
    // an address in ASCII (nearly all are) is made in one piece.
    QString expand(std::string_view sent, qsizetype limit) const
    {
        if (sent.empty() || qsizetype(sent.size()) > limit || !isAscii(sent))
            return expand(clamped(sent, limit));
        const QLatin1StringView latin(sent.data(), qsizetype(sent.size()));
        if (sent.front() == '#')
            return page % latin;
        if (sent.front() == '/' && !origin.isEmpty())
            return origin % latin;
        return latin;
    }
};

// The kinds the script sends in short; any other kind is a type name.
QString typeNameOfKind(element value)
{
    std::string_view kind;
    if (value.get_string().get(kind) == simdjson::SUCCESS) {
        if (kind == "a")
            return QStringLiteral("HTMLAnchorElement");
        if (kind == "area")
            return QStringLiteral("HTMLAreaElement");
    }
    return clampedText(value, SnapshotJson::kMaxShortText);
}

ElementInfo parseElement(object o)
{
    using namespace SnapshotJson;
    ElementInfo e;
    e.id = text(o, "id", kMaxShortText);
    e.typeName = text(o, "typeName", kMaxShortText);
    e.type = text(o, "type", kMaxShortText);
    e.name = text(o, "name", kMaxShortText);
    // A password's value never leaves the page; the script sends none, and
    // one that arrives anyway is dropped here.
    if (e.type.compare(QLatin1String("password"), Qt::CaseInsensitive) != 0)
        e.value = text(o, "value", kMaxLongText);
    e.checked = flag(o, "checked");
    e.pressed = text(o, "pressed", kMaxShortText);
    e.role = text(o, "role", kMaxShortText);
    e.ariaChecked = text(o, "ariaChecked", kMaxShortText);
    e.ariaSelected = text(o, "ariaSelected", kMaxShortText);
    // A place among a list's tabs is one within it, else none.
    e.setSize = integer(o, "setSize", 0);
    e.positionInSet = integer(o, "positionInSet", 0);
    if (e.setSize < 1 || e.setSize > 100000 || e.positionInSet < 1 || e.positionInSet > e.setSize)
        e.setSize = e.positionInSet = 0;
    e.outsideForm = flag(o, "outsideForm");
    e.textBefore = text(o, "textBefore", kMaxLongText);
    e.textAfter = text(o, "textAfter", kMaxLongText);
    e.label = text(o, "label", kMaxLongText);
    forEachIn(o, "options", [&](element option) {
        if (e.options.size() < kMaxOptions)
            e.options.append(clampedText(option, kMaxShortText));
    });
    e.selectedIndex = integer(o, "selectedIndex", -1);
    if (e.selectedIndex < -1 || e.selectedIndex >= e.options.size())
        e.selectedIndex = -1;
    e.innerText = text(o, "innerText", kMaxLongText);
    e.href = text(o, "href", kMaxLongText);
    return e;
}

// An element's id: a link tuple sends its number alone, everything else
// "e" and the number.
QString elementId(element value)
{
    uint64_t number = 0;
    if (value.get_uint64().get(number) == simdjson::SUCCESS)
        return QLatin1Char('e') + QString::number(number);
    return clampedText(value, SnapshotJson::kMaxShortText);
}

// A link or anchor as [id, kind, name, text, address], into a fresh entry.
void parseLinkTuple(array a, const AddressBase& base, ElementInfo& e)
{
    using namespace SnapshotJson;
    int field = 0;
    for (element value : a) {
        switch (field++) {
        case 0: e.id = elementId(value); break;
        case 1: e.typeName = typeNameOfKind(value); break;
        case 2: e.name = clampedText(value, kMaxShortText); break;
        // Text content keeps the markup's line breaks and indents; a link
        // is named on one line.
        case 3: e.innerText = clampedText(value, kMaxLongText).simplified(); break;
        case 4: {
            std::string_view sent;
            if (value.get_string().get(sent) == simdjson::SUCCESS)
                e.href = base.expand(sent, kMaxLongText);
            break;
        }
        default: break;
        }
    }
}

// One element as an object (a form field) or a tuple (a link); false for
// anything else.
bool parseOne(element e, const AddressBase& base, ElementInfo& into)
{
    object o;
    array tuple;
    if (e.get_object().get(o) == simdjson::SUCCESS) {
        into = parseElement(o);
        return true;
    }
    if (e.get_array().get(tuple) == simdjson::SUCCESS) {
        parseLinkTuple(tuple, base, into);
        return true;
    }
    return false;
}

// A long list is read by several threads at once, each its own part: the
// parsed text is only read, and each thread fills its own entries.
constexpr std::size_t kSplitFrom = 16384;
constexpr std::size_t kMaxParts = 4;

QVector<ElementInfo> parseElements(object parent, std::string_view key, const AddressBase& base)
{
    QVector<ElementInfo> out;
    array elements;
    if (parent.at_key(key).get_array().get(elements) != simdjson::SUCCESS)
        return out;
    if (elements.size() < kSplitFrom) {
        out.reserve(qsizetype(elements.size()));
        for (element e : elements) {
            ElementInfo info;
            if (parseOne(e, base, info))
                out.append(std::move(info));
        }
        return out;
    }
    std::vector<element> items(elements.begin(), elements.end());
    std::vector<char> kept(items.size(), 0);
    out.resize(qsizetype(items.size()));
    ElementInfo* entries = out.data();
    const std::size_t parts = std::min<std::size_t>(
        kMaxParts, std::max(1u, std::thread::hardware_concurrency()));
    const std::size_t step = (items.size() + parts - 1) / parts;
    std::vector<std::thread> threads;
    for (std::size_t from = step; from < items.size(); from += step) {
        threads.emplace_back([&, from] {
            for (std::size_t i = from; i < std::min(items.size(), from + step); ++i)
                kept[i] = parseOne(items[i], base, entries[i]);
        });
    }
    for (std::size_t i = 0; i < std::min(items.size(), step); ++i)
        kept[i] = parseOne(items[i], base, entries[i]);
    for (std::thread& t : threads)
        t.join();
    // Anything that was neither an object nor a tuple leaves no entry.
    qsizetype at = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!kept[i])
            continue;
        if (at != qsizetype(i))
            entries[at] = std::move(entries[i]);
        ++at;
    }
    out.resize(at);
    return out;
}

PageElement::Kind kindOf(std::string_view kind, bool& known)
{
    known = true;
    using K = PageElement::Kind;
    if (kind == "h") return K::Heading;
    if (kind == "m") return K::Landmark;
    if (kind == "l") return K::List;
    if (kind == "t") return K::Table;
    if (kind == "f") return K::Field;
    if (kind == "g") return K::Language;
    if (kind == "li") return K::ListItem;
    if (kind == "i") return K::Graphic;
    if (kind == "fr") return K::Frame;
    if (kind == "bq") return K::Quote;
    if (kind == "o") return K::Object;
    known = false;
    return K::Heading;
}

// A number of an outline tuple, kept when it is a sensible count.
void countInto(element value, int& into)
{
    double d = 0;
    if (value.get_double().get(d) == simdjson::SUCCESS && d >= 0 && d <= 1e9)
        into = int(d);
}

// One outline tuple as read, before it is held to the page's link count.
struct OutlineTuple {
    OutlineEntry entry;
    bool known = false;
    bool hidden = false;
    bool heading = false;
};

OutlineTuple readOutlineTuple(array a)
{
    using namespace SnapshotJson;
    OutlineTuple tuple;
    OutlineEntry& entry = tuple.entry;
    int field = 0;
    for (element value : a) {
        std::string_view s;
        switch (field++) {
        case 0:
            if (value.get_string().get(s) == simdjson::SUCCESS) {
                entry.kind = kindOf(s, tuple.known);
                tuple.hidden = s == "x";
                tuple.heading = s == "h";
            }
            break;
        case 1: countInto(value, entry.linksBefore); break;
        case 2:
            if (value.is_number())
                countInto(value, entry.detail);
            else
                entry.role = clampedText(value, kMaxShortText);
            break;
        case 3:
            if (tuple.heading)
                entry.text = clampedText(value, kMaxShortText);
            else
                entry.name = clampedText(value, kMaxShortText).simplified();
            break;
        case 4:
            if (tuple.heading)
                countInto(value, entry.linksInside);
            else
                entry.text = clampedText(value, kMaxShortText);
            break;
        case 5:
            if (!tuple.heading)
                entry.id = clampedText(value, kMaxShortText);
            break;
        case 6: countInto(value, entry.length); break;
        case 7:
            if (entry.kind == PageElement::Kind::Table) {
                countInto(value, entry.columns);
            } else if (entry.kind == PageElement::Kind::Field) {
                int state = 0;
                countInto(value, state);
                entry.checked = state ? 1 : 0;
            }
            break;
        case 8:
            if (entry.kind == PageElement::Kind::Table)
                countInto(value, entry.headerRow);
            break;
        case 9:
            if (entry.kind == PageElement::Kind::Table)
                countInto(value, entry.headerColumn);
            break;
        default: break;
        }
    }
    return tuple;
}

// The outline as [kind, links before, detail, name, text, id, length,
// columns or checked] tuples (the last two for lists, tables, check boxes;
// a table whose markup marks headers adds the line of its column headers
// and the column of its row headers, each from 1, 0 for none), a
// heading as ["h", links before, level, text, links inside]; an "x" tuple
// marks the link of that index as not drawn.
QVector<OutlineEntry> parseOutline(object o, int linkCount, std::vector<bool>& linkShown)
{
    using namespace SnapshotJson;
    QVector<OutlineEntry> out;
    int lastLinksBefore = 0;
    forEachIn(o, "outline", [&](element e) {
        array a;
        if (e.get_array().get(a) != simdjson::SUCCESS)
            return;
        OutlineTuple tuple = readOutlineTuple(a);
        OutlineEntry& entry = tuple.entry;
        const bool heading = tuple.heading;
        if (tuple.hidden && entry.linksBefore >= 0 && entry.linksBefore < int(linkShown.size()))
            linkShown[size_t(entry.linksBefore)] = false;
        if (!tuple.known)
            return;
        // The count only grows in document order; a report that says
        // otherwise is held to it.
        entry.linksBefore = std::clamp(entry.linksBefore, lastLinksBefore, linkCount);
        entry.linksInside = std::clamp(entry.linksInside, 0, linkCount - entry.linksBefore);
        lastLinksBefore = entry.linksBefore;
        if (heading) {
            entry.detail = std::clamp(entry.detail, 1, 6);
            entry.name = entry.text;
        }
        out.append(std::move(entry));
    });
    return out;
}

// topBodyText, when given, is the top document's body text, read apart
// from the rest of it.
DocumentSnapshot parseDocument(object o, int depth, const QString* topBodyText = nullptr)
{
    using namespace SnapshotJson;
    DocumentSnapshot d;
    d.valid = true;
    d.title = text(o, "title", kMaxLongText);
    d.nameProp = d.title;
    d.location = text(o, "location", kMaxLongText);
    d.bodyText = topBodyText ? *topBodyText : wholeText(o, "bodyText");
    AddressBase base;
    base.page = d.location.left(d.location.indexOf(QLatin1Char('#')));
    base.origin = text(o, "origin", kMaxShortText);
    d.links = parseElements(o, "links", base);
    d.anchors = parseElements(o, "anchors", base);
    forEachObjectIn(o, "frames", [&](object fo) {
        FrameInfo frame;
        frame.name = text(fo, "name", kMaxShortText);
        frame.location = text(fo, "location", kMaxLongText);
        object doc;
        if (depth < 8 && fo.at_key("document").get_object().get(doc) == simdjson::SUCCESS)
            frame.document = std::make_shared<DocumentSnapshot>(parseDocument(doc, depth + 1));
        d.frames.append(frame);
    });
    forEachObjectIn(o, "forms", [&](object fo) {
        FormInfo form;
        form.id = text(fo, "id", kMaxShortText);
        form.name = text(fo, "name", kMaxShortText);
        form.elements = parseElements(fo, "elements", base);
        d.forms.append(form);
    });
    std::vector<bool> linkShown(size_t(d.links.size()), true);
    const QVector<OutlineEntry> outline = parseOutline(o, int(d.links.size()), linkShown);
    // A snapshot taken without the outline asks for no element map.
    const bool mapAsked = o.at_key("outline").error() == simdjson::SUCCESS;
    if (depth == 0 && mapAsked && (!outline.isEmpty() || !d.links.isEmpty())) {
        QVector<PageElements::Link> links;
        links.reserve(d.links.size());
        for (qsizetype i = 0; i < d.links.size(); ++i)
            links.append({d.links[i].innerText, d.links[i].href, linkShown[size_t(i)]});
        d.elements = PageElements::locate(d.bodyText, links, outline);
    }
    return d;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The UTF-16 unit of a "\uXXXX" escape starting at i, or -1.
int escapedUnit(const QByteArray& json, qsizetype i)
{
    if (i + 6 > json.size() || json[i] != '\\' || json[i + 1] != 'u')
        return -1;
    int unit = 0;
    for (qsizetype k = i + 2; k < i + 6; ++k) {
        const int digit = hexValue(json[k]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// A page's text may hold lone surrogates, which JSON.stringify writes as
// "\uD800"-style escapes: no character, and simdjson refuses the whole text
// for one. Each becomes "\uFFFD" (the replacement character, an escape of
// the same length) as other readers of such text show it.
QByteArray withoutLoneSurrogates(QByteArray json)
{
    static const char kReplacement[] = "\\ufffd";
    qsizetype i = json.indexOf('\\');
    while (i >= 0 && i + 1 < json.size()) {
        if (json[i + 1] != 'u') {
            i = json.indexOf('\\', i + 2);   // a two-character escape
            continue;
        }
        const int unit = escapedUnit(json, i);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const int next = escapedUnit(json, i + 6);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                i = json.indexOf('\\', i + 12);   // a pair: one character
                continue;
            }
            json.replace(i, 6, kReplacement, 6);
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            json.replace(i, 6, kReplacement, 6);
        }
        i = json.indexOf('\\', i + 6);
    }
    return json;
}

// Parses a JSON text into root; false when it is not a JSON object.
bool parseObject(simdjson::dom::parser& parser, const QByteArray& json, object& root)
{
    const QByteArray text = json.contains("\\u") ? withoutLoneSurrogates(json) : json;
    return parser.parse(text.constData(), std::size_t(text.size())).get_object().get(root)
           == simdjson::SUCCESS;
}

} // namespace

DocumentSnapshot SnapshotJson::parseSnapshot(const QByteArray& json)
{
    simdjson::dom::parser parser;
    object root;
    if (!parseObject(parser, json, root))
        return {};
    return parseDocument(root, 0);
}

DocumentSnapshot SnapshotJson::parseSnapshot(const QByteArray& json, const QString& topBodyText)
{
    simdjson::dom::parser parser;
    object root;
    if (!parseObject(parser, json, root))
        return {};
    return parseDocument(root, 0, &topBodyText);
}

std::optional<ElementEvent> SnapshotJson::parseEvent(const QByteArray& json)
{
    if (json.size() > kMaxEventJson)
        return std::nullopt;
    simdjson::dom::parser parser;
    object o;
    if (!parseObject(parser, json, o))
        return std::nullopt;
    ElementEvent ev;
    std::string_view kind;
    if (o.at_key("kind").get_string().get(kind) != simdjson::SUCCESS)
        return std::nullopt;
    if (kind == "focus")
        ev.kind = ElementEvent::Kind::Focus;
    else if (kind == "keyup")
        ev.kind = ElementEvent::Kind::KeyUp;
    else if (kind == "change")
        ev.kind = ElementEvent::Kind::Change;
    else
        return std::nullopt;
    object element;
    if (o.at_key("element").get_object().get(element) != simdjson::SUCCESS)
        return std::nullopt;
    ev.element = parseElement(element);
    if (ev.element.id.isEmpty())
        return std::nullopt;
    const int length = int(ev.element.value.size());
    ev.selectionStart = std::clamp(integer(o, "selectionStart", 0), 0, length);
    ev.selectionEnd = std::clamp(integer(o, "selectionEnd", 0), ev.selectionStart, length);
    ev.selectedText = text(o, "selectedText", kMaxLongText);
    return ev;
}

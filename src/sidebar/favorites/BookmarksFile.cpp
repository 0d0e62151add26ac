#include "sidebar/favorites/BookmarksFile.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// Longest character reference read, '&' to ';' ("&#x10FFFF;" is ten).
constexpr qsizetype kMaxReference = 10;

// Decodes the HTML character references of text.
QString decodeEntities(QStringView text)
{
    if (!text.contains(QLatin1Char('&')))
        return text.toString();
    static const struct {
        const char* name;
        char16_t value;
    } kNamed[] = {{"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'},
                  {"apos", u'\''}, {"nbsp", u' '}};
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != QLatin1Char('&')) {
            out += c;
            ++i;
            continue;
        }
        // A reference is short: look for its ';' a few characters on only,
        // so a text of many '&' costs one pass.
        const qsizetype semi =
            text.first(std::min(text.size(), i + kMaxReference + 1)).indexOf(QLatin1Char(';'), i + 1);
        if (semi < 0) {
            out += c;
            ++i;
            continue;
        }
        const QStringView name = text.sliced(i + 1, semi - i - 1);
        bool decoded = false;
        if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const uint code = (name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X')))
                                  ? name.sliced(2).toUInt(&ok, 16)
                                  : name.sliced(1).toUInt(&ok, 10);
            if (ok && code != 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                const char32_t point = code;
                out += QString::fromUcs4(&point, 1);
                decoded = true;
            }
        } else {
            for (const auto& entity : kNamed) {
                if (name.compare(QLatin1String(entity.name), Qt::CaseInsensitive) == 0) {
                    out += QChar(entity.value);
                    decoded = true;
                    break;
                }
            }
        }
        if (decoded) {
            i = semi + 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The value of attribute name in a tag's attribute text, entities decoded.
QString attribute(QStringView attributes, const QString& name)
{
    qsizetype i = 0;
    const qsizetype n = attributes.size();
    while (i < n) {
        while (i < n && (attributes[i].isSpace() || attributes[i] == QLatin1Char('/')))
            ++i;
        const qsizetype nameStart = i;
        while (i < n && !attributes[i].isSpace() && attributes[i] != QLatin1Char('='))
            ++i;
        const QStringView attributeName = attributes.sliced(nameStart, i - nameStart);
        while (i < n && attributes[i].isSpace())
            ++i;
        QStringView value;
        if (i < n && attributes[i] == QLatin1Char('=')) {
            ++i;
            while (i < n && attributes[i].isSpace())
                ++i;
            if (i < n && (attributes[i] == QLatin1Char('"') || attributes[i] == QLatin1Char('\''))) {
                const QChar quote = attributes[i];
                const qsizetype close = attributes.indexOf(quote, i + 1);
                if (close < 0) {
                    // A value whose quote never closes is no value: what
                    // follows it is another attribute's text.
                    if (attributeName.compare(name, Qt::CaseInsensitive) == 0)
                        return QString();
                    break;
                }
                value = attributes.sliced(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const qsizetype start = i;
                while (i < n && !attributes[i].isSpace())
                    ++i;
                value = attributes.sliced(start, i - start);
            }
        }
        if (attributeName.compare(name, Qt::CaseInsensitive) == 0)
            return decodeEntities(value);
        if (attributeName.isEmpty() && i < n)
            ++i;   // a stray character: step over it
    }
    return QString();
}

// Finds where tags end. A tag ends at the first '>' outside quoted values,
// or, when a quote is never closed, simply at the first '>'. A quote that
// is never closed is looked past once only: where the scan for its partner
// stopped is remembered, so later tags inside the same stretch do not scan
// it again, and a whole file costs a bounded number of passes.
class TagEnds {
public:
    explicit TagEnds(const QString& text) : m_text(text) {}

    // The end of the tag that opens at lt, or -1 when none does.
    qsizetype after(qsizetype lt)
    {
        const qsizetype n = m_text.size();
        for (qsizetype i = lt + 1; i < n; ++i) {
            const QChar c = m_text[i];
            if (c == QLatin1Char('>'))
                return i;
            if (c != QLatin1Char('"') && c != QLatin1Char('\''))
                continue;
            const qsizetype close = partner(i);
            if (close < 0)
                return firstGreater(lt);
            i = close;
        }
        return -1;
    }

private:
    // The closing quote of the one at open, or -1 when a line break or the
    // end comes first (attribute values hold no line breaks).
    qsizetype partner(qsizetype open)
    {
        Unclosed& known = m_unclosed[m_text[open] == QLatin1Char('"') ? 0 : 1];
        if (open > known.from && open < known.until)
            return -1;
        const qsizetype n = m_text.size();
        for (qsizetype i = open + 1; i < n; ++i) {
            const QChar c = m_text[i];
            if (c == m_text[open])
                return i;
            if (c == QLatin1Char('\n')) {
                known = {open, i};
                return -1;
            }
        }
        known = {open, n};
        return -1;
    }

    qsizetype firstGreater(qsizetype lt)
    {
        if (m_nextGreater <= lt)
            m_nextGreater = m_text.indexOf(QLatin1Char('>'), lt + 1);
        return m_nextGreater;
    }

    // No such quote lies strictly between from and until.
    struct Unclosed {
        qsizetype from = -1;
        qsizetype until = -1;
    };

    const QString& m_text;
    Unclosed m_unclosed[2];
    qsizetype m_nextGreater = -1;
};

// Whether what follows a '<' can open a tag, a closing tag, a comment or
// a declaration; anything else makes the '<' text.
bool opensTag(QStringView rest)
{
    if (rest.isEmpty())
        return false;
    const QChar c = rest.front() == QLatin1Char('/') && rest.size() > 1 ? rest[1] : rest.front();
    return c.isLetterOrNumber() || c == QLatin1Char('!') || c == QLatin1Char('?');
}

class Reader {
public:
    explicit Reader(BookmarksFile& file) : m_file(file) { m_open.push_back(&file.root); }

    void text(QStringView text)
    {
        if (m_capture != Capture::None)
            m_captured += text;
    }

    void tag(QStringView name, bool closing, QStringView attributes)
    {
        const auto is = [&](const char* tagName) {
            return name.compare(QLatin1String(tagName), Qt::CaseInsensitive) == 0;
        };
        if (m_capture == Capture::Anchor && is("a") && closing)
            return finishAnchor();
        if (m_capture == Capture::Heading && is("h3") && closing)
            return finishHeading();
        const bool structural = is("dt") || is("dl") || is("dd") || is("hr") || is("a")
                                || is("h3") || is("h1") || is("p");
        if (!structural)
            return;   // an inline tag inside a title, or one the format has no use for
        if (m_capture == Capture::Anchor)
            finishAnchor();
        else if (m_capture == Capture::Heading)
            finishHeading();

        if (is("a") && !closing) {
            m_capture = Capture::Anchor;
            m_href = attribute(attributes, QStringLiteral("href"));
            m_captured.clear();
        } else if (is("h3") && !closing) {
            m_capture = Capture::Heading;
            m_captured.clear();
        } else if (is("hr") && !closing) {
            ++m_file.separators;
        } else if (is("dl") && !closing) {
            openList();
        } else if (is("dl") && closing) {
            if (m_open.size() > 1)
                m_open.pop_back();
            m_pending = kNone;
        }
    }

    void finish()
    {
        if (m_capture == Capture::Anchor)
            finishAnchor();
        else if (m_capture == Capture::Heading)
            finishHeading();
    }

private:
    enum class Capture { None, Anchor, Heading };
    static constexpr qsizetype kNone = -1;
    static constexpr qsizetype kMerged = -2;

    Bookmark& current() { return *m_open.back(); }

    bool roomForOne()
    {
        if (m_entries >= BookmarksFile::kMaxEntries) {
            ++m_file.droppedEntries;
            return false;
        }
        ++m_entries;
        return true;
    }

    void finishAnchor()
    {
        m_capture = Capture::None;
        m_pending = kNone;
        if (!roomForOne())
            return;
        Bookmark bookmark;
        bookmark.title = decodeEntities(m_captured).simplified();
        bookmark.address = m_href.trimmed();
        current().children.push_back(std::move(bookmark));
    }

    void finishHeading()
    {
        m_capture = Capture::None;
        // Too deep: the folder's content goes into the folder open now.
        if (static_cast<int>(m_open.size()) > BookmarksFile::kMaxDepth) {
            ++m_file.mergedFolders;
            m_pending = kMerged;
            return;
        }
        m_pending = kNone;
        if (!roomForOne())
            return;
        Bookmark folder;
        folder.title = decodeEntities(m_captured).simplified();
        folder.isFolder = true;
        current().children.push_back(std::move(folder));
        m_pending = static_cast<qsizetype>(current().children.size()) - 1;
    }

    void openList()
    {
        if (m_pending >= 0) {
            m_open.push_back(&current().children[static_cast<size_t>(m_pending)]);
        } else if (!m_rootOpened && m_open.size() == 1 && m_pending == kNone) {
            m_rootOpened = true;   // the file's top list is the root itself
        } else {
            // A list without its heading, or one merged for depth: its
            // entries join the folder open now.
            m_open.push_back(m_open.back());
        }
        m_pending = kNone;
    }

    BookmarksFile& m_file;
    std::vector<Bookmark*> m_open;   // each element a child of the one before
    qsizetype m_pending = kNone;     // index in current() of a heading's folder
    bool m_rootOpened = false;
    Capture m_capture = Capture::None;
    QString m_captured;
    QString m_href;
    int m_entries = 0;
};
}

QString BookmarksFile::decode(const QByteArray& content)
{
    if (content.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(content.constData() + 3, content.size() - 3);
    if (content.startsWith("\xFF\xFE") || content.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(content.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                            : QStringConverter::Utf16BE);
        return utf16.decode(content.sliced(2));
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(content);
    if (!utf8.hasError())
        return text;
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_.:-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch declared =
        charset.match(QString::fromLatin1(content.left(4096)));
    if (declared.hasMatch()) {
        QStringDecoder named(declared.captured(1).toLatin1().constData());
        if (named.isValid() && QString::fromLatin1(named.name()).compare(QLatin1String("UTF-8"),
                                                                         Qt::CaseInsensitive) != 0)
            return named.decode(content);
    }
    return text;   // UTF-8 with the broken bytes replaced
}

BookmarksFile BookmarksFile::parse(const QByteArray& content)
{
    BookmarksFile file;
    file.root.isFolder = true;
    const QString text = decode(content);
    Reader reader(file);
    TagEnds tagEnds(text);
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        const qsizetype lt = text.indexOf(QLatin1Char('<'), pos);
        if (lt < 0) {
            reader.text(QStringView(text).sliced(pos));
            break;
        }
        if (lt > pos)
            reader.text(QStringView(text).sliced(pos, lt - pos));
        if (QStringView(text).sliced(lt).startsWith(QLatin1String("<!--"))) {
            const qsizetype close = text.indexOf(QLatin1String("-->"), lt + 4);
            pos = close < 0 ? n : close + 3;
            continue;
        }
        if (!opensTag(QStringView(text).sliced(lt + 1))) {
            // "a < b": a lone '<' is text, and no tag end is looked for.
            reader.text(QStringView(text).sliced(lt, 1));
            pos = lt + 1;
            continue;
        }
        const qsizetype gt = tagEnds.after(lt);
        if (gt < 0) {
            reader.text(QStringView(text).sliced(lt));
            break;
        }
        QStringView inside = QStringView(text).sliced(lt + 1, gt - lt - 1);
        const bool closing = inside.startsWith(QLatin1Char('/'));
        if (closing)
            inside = inside.sliced(1);
        qsizetype nameEnd = 0;
        while (nameEnd < inside.size() && inside[nameEnd].isLetterOrNumber())
            ++nameEnd;
        if (nameEnd == 0) {
            // Not a tag ("a < b", "<!DOCTYPE ...>"): a lone '<' is text.
            if (!inside.startsWith(QLatin1Char('!')) && !inside.startsWith(QLatin1Char('?')))
                reader.text(QStringView(text).sliced(lt, 1));
            pos = inside.startsWith(QLatin1Char('!')) || inside.startsWith(QLatin1Char('?'))
                      ? gt + 1
                      : lt + 1;
            continue;
        }
        reader.tag(inside.first(nameEnd), closing, inside.sliced(nameEnd));
        pos = gt + 1;
    }
    reader.finish();
    return file;
}

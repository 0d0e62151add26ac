#include "sidebar/LinkAddressBook.h"

#include "platform/web/DocumentSnapshot.h"

namespace {

// How far ahead in the snapshot a link's text is looked for.
constexpr int kLookAhead = 50;

// The snapshot's documents in tree order: each document, then its frames'
// documents (null where a frame could not be read).
void flatten(const DocumentSnapshot* document, std::vector<const DocumentSnapshot*>& out)
{
    out.push_back(document);
    if (!document)
        return;
    for (const FrameInfo& frame : document->frames)
        flatten(frame.document.get(), out);
}

QString normalized(const QString& text)
{
    return text.simplified();
}

void matchLinks(const LinkAddressBook::DocumentLinks& tree, const DocumentSnapshot& page,
                QHash<LinkAddressBook::Key, QString>& out)
{
    const auto& links = tree.links;
    const QVector<ElementInfo>& read = page.links;
    if (int(links.size()) == read.size()) {
        for (size_t i = 0; i < links.size(); ++i)
            out.insert(links[i].first, read[int(i)].href);
        return;
    }
    // Links whose texts agree anchor the match. Between two anchors, links
    // left over on both sides in equal numbers pair in order where the
    // page's link has no text: a picture link, named in the tree by the
    // picture's alternative text.
    std::vector<int> match(links.size(), -1);
    int next = 0;
    for (size_t i = 0; i < links.size(); ++i) {
        const QString wanted = normalized(links[i].second);
        const int end = qMin(int(read.size()), next + kLookAhead);
        for (int k = next; k < end; ++k) {
            if (normalized(read[k].innerText) == wanted) {
                match[i] = k;
                next = k + 1;
                break;
            }
        }
    }
    size_t i = 0;
    int previous = -1;
    while (i < links.size()) {
        if (match[i] >= 0) {
            previous = match[i++];
            continue;
        }
        size_t runEnd = i;
        while (runEnd < links.size() && match[runEnd] < 0)
            ++runEnd;
        const int following = runEnd < links.size() ? match[runEnd] : int(read.size());
        if (following - previous - 1 == int(runEnd - i)) {
            for (size_t k = i; k < runEnd; ++k) {
                const int candidate = previous + 1 + int(k - i);
                if (normalized(read[candidate].innerText).isEmpty())
                    match[k] = candidate;
            }
        }
        i = runEnd;
    }
    for (size_t k = 0; k < links.size(); ++k) {
        if (match[k] >= 0)
            out.insert(links[k].first, read[match[k]].href);
    }
}

} // namespace

LinkAddressBook::LinkAddressBook(const std::vector<DocumentLinks>& documents,
                                 const DocumentSnapshot& snapshot)
{
    if (!snapshot.valid || documents.empty())
        return;
    std::vector<const DocumentSnapshot*> read;
    flatten(&snapshot, read);
    if (documents.size() == read.size()) {
        for (size_t i = 0; i < documents.size(); ++i) {
            if (read[i])
                matchLinks(documents[i], *read[i], m_addresses);
        }
        return;
    }
    // The frames differ (one came or went between the two reads): the top
    // document still matches, the frames only where their titles do.
    matchLinks(documents.front(), snapshot, m_addresses);
    size_t next = 1;
    for (size_t i = 1; i < documents.size(); ++i) {
        for (size_t k = next; k < read.size(); ++k) {
            if (read[k] && read[k]->title == documents[i].title) {
                matchLinks(documents[i], *read[k], m_addresses);
                next = k + 1;
                break;
            }
        }
    }
}

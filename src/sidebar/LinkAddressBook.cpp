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
                QHash<QAccessible::Id, QString>& out)
{
    const auto& links = tree.links;
    const QVector<ElementInfo>& read = page.links;
    if (int(links.size()) == read.size()) {
        for (size_t i = 0; i < links.size(); ++i)
            out.insert(links[i].first, read[int(i)].href);
        return;
    }
    int next = 0;
    for (const auto& [id, name] : links) {
        const QString wanted = normalized(name);
        const int end = qMin(int(read.size()), next + kLookAhead);
        for (int k = next; k < end; ++k) {
            if (normalized(read[k].innerText) == wanted) {
                out.insert(id, read[k].href);
                next = k + 1;
                break;
            }
        }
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

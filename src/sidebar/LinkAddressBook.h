#pragma once
#include <QHash>
#include <QString>
#include <utility>
#include <vector>

struct DocumentSnapshot;

// The addresses behind the links of the accessibility tree. The tree names
// a link but does not give its address; the page reading's snapshot lists
// every document's links with their addresses, in document order. The two
// lists are matched document by document: in order when both hold as many
// links, otherwise by their texts, so that a link the tree leaves out (a
// hidden one) does not shift the others.
class LinkAddressBook {
public:
    // A link of the tree: its element's node id in the page.
    using Key = int;
    // The links one document of the tree shows, in tree order: each link's
    // id and name.
    struct DocumentLinks {
        QString title;
        std::vector<std::pair<Key, QString>> links;
    };

    LinkAddressBook() = default;
    // `documents` in tree order: the top document, then every frame's
    // document in document order.
    LinkAddressBook(const std::vector<DocumentLinks>& documents, const DocumentSnapshot& snapshot);

    // The address of the link with that id; empty when none is known.
    QString addressOf(Key link) const { return m_addresses.value(link); }
    int size() const { return int(m_addresses.size()); }

private:
    QHash<Key, QString> m_addresses;
};

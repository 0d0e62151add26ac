#pragma once
#include "sidebar/AccessibleElement.h"
#include "sidebar/LinkAddressBook.h"

#include <QString>
#include <unordered_map>
#include <vector>

// One walk over the accessibility tree of a view's top document, done a
// slice at a time so that a large page never stalls the window. It finds the
// documents (the top one and every frame's, in document order), the links
// of each, and lists the children of each document and of the document's
// children, the levels a new tree opens at once.
//
// Each element's children are listed in one go when the walk comes to it
// (AccessibleChildList), and the walk goes on in slices. Elements that die
// while the walk goes on are skipped.
class AccessibleTreeScan {
public:
    // Levels below a document whose children are kept: the document's and
    // its children's.
    static constexpr int kListedLevels = 2;
    // A walk stops after that many elements and keeps what it found.
    static constexpr int kMaxElements = 500000;

    struct Document {
        AccessibleElement root;
        LinkAddressBook::DocumentLinks links;
    };
    using Listings = std::unordered_map<QAccessible::Id, std::vector<AccessibleElement>>;

    explicit AccessibleTreeScan(const AccessibleElement& top);

    // Walks on for about `budgetNs` nanoseconds; true when the walk is done.
    bool advance(qint64 budgetNs);
    bool done() const { return m_stack.empty(); }

    const std::vector<Document>& documents() const { return m_documents; }
    std::vector<LinkAddressBook::DocumentLinks> documentLinks() const;
    // The children listed by the walk, by parent id; taken once.
    Listings takeListings() { return std::move(m_listings); }
    int elementCount() const { return m_elementCount; }

private:
    struct Level {
        QAccessible::Id node = 0;
        std::vector<QAccessible::Id> children;   // read when the walk comes to it
        bool childrenRead = false;
        size_t next = 0;       // the next child to visit
        int document = -1;     // index in m_documents
        int depth = 0;         // below its document's root
        bool listed = false;   // whether its children are kept
    };
    void visit(QAccessibleInterface* node, int document, int depth);

    std::vector<Level> m_stack;
    std::vector<Document> m_documents;
    Listings m_listings;
    int m_elementCount = 0;
};

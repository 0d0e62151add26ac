/*
 * Shows a page snapshot as tree nodes that are built one level at a time. The constructor settles
 * a node's target, expandability and fixed part of the label from the one part it is given, and
 * children() relies on that expandability before it follows a pointer. Parts are raw pointers into
 * the snapshot, so every node also holds the shared snapshot, which make() passes on to the next
 * level. Text read from pictures stays out of the fixed label: label() fetches it from the
 * snapshot at each call.
 */
#include "sidebar/structure/PageStructureItem.h"

#include "platform/web/RoleWords.h"

#include <QCoreApplication>

namespace {
QString documentLabel(const DocumentSnapshot& document)
{
    return document.nameProp.isEmpty() ? document.title : document.nameProp;
}

// name is a "<group> %1" text of the catalogue.
QString groupLabel(const char* name, qsizetype count)
{
    // The context must match the one in the constructor's QT_TRANSLATE_NOOP marks, or the lookup
    // finds no translation and the English text is shown.
    return QCoreApplication::translate("PageStructureItem", name).arg(count);
}
}

std::shared_ptr<PageStructureItem>
PageStructureItem::forDocument(std::shared_ptr<const DocumentSnapshot> page)
{
    // Read while page still holds the pointer. A null page gives a null part, hence a document
    // node with no label that does not open.
    const DocumentSnapshot* document = page.get();
    return std::make_shared<PageStructureItem>(std::move(page), Kind::Document, Part{document});
}

PageStructureItem::PageStructureItem(std::shared_ptr<const DocumentSnapshot> page, Kind kind,
                                     Part part)
    : m_page(std::move(page)), m_kind(kind), m_part(part)
{
    const DocumentSnapshot* document = m_part.document;
    const ElementInfo* element = m_part.element;
    switch (m_kind) {
    case Kind::Document:
        m_expandable = document != nullptr;
        if (document)
            m_label = documentLabel(*document);
        break;
    case Kind::Frame:
        // A frame of another site cannot be read: no label, nothing below it.
        m_expandable = document != nullptr;
        if (document)
            m_label = documentLabel(*document);
        break;
    case Kind::Links:
    case Kind::Frames:
    case Kind::Anchors:
    case Kind::Forms: {
        // A group without a document counts as zero. Three links give "Links 3" and a node that
        // opens; no links give "Links 0" and a closed one.
        const qsizetype count = !document                 ? 0
                                : m_kind == Kind::Links   ? document->links.size()
                                : m_kind == Kind::Frames  ? document->frames.size()
                                : m_kind == Kind::Anchors ? document->anchors.size()
                                                          : document->forms.size();
        const char* name = m_kind == Kind::Links    ? QT_TRANSLATE_NOOP("PageStructureItem", "Links %1")
                           : m_kind == Kind::Frames  ? QT_TRANSLATE_NOOP("PageStructureItem", "Frames %1")
                           : m_kind == Kind::Anchors ? QT_TRANSLATE_NOOP("PageStructureItem", "Anchors %1")
                                                     : QT_TRANSLATE_NOOP("PageStructureItem", "Forms %1");
        m_label = groupLabel(name, count);
        m_expandable = count > 0;
        break;
    }
    case Kind::Link:
        if (!element)
            break;
        m_target = element->href;
        break;   // the label is read at each asking: a picture's text may name it later
    case Kind::Anchor:
        if (!element)
            break;
        m_target = element->href;
        // The first text that is not empty wins: an anchor with neither text nor address, but with
        // the name "top", is shown as "top".
        m_label = !element->innerText.isEmpty() ? element->innerText
                  : !element->href.isEmpty()    ? element->href
                                                : element->name;
        break;
    case Kind::Form:
        m_label = QCoreApplication::translate("PageStructureItem", "Contents");
        // children() reads the form without a check of its own, so a null form must end up closed
        // here.
        m_expandable = m_part.form && !m_part.form->elements.isEmpty();
        break;
    case Kind::FormElement:
        if (!element)
            break;
        m_target = element->href;
        if (!element->name.isEmpty())
            m_label += QStringLiteral(" - ") + element->name;
        // A button's picture's text is read at each asking: it may come later.
        if (!element->innerText.isEmpty() && !element->nameFromImage)
            m_label += QStringLiteral(" - ") + element->innerText;
        break;
    }
}

QString PageStructureItem::label() const
{
    // The constructor left this text out of m_label, so adding it here does not say it twice.
    if (m_kind == Kind::FormElement && m_part.element && m_part.element->nameFromImage)
        return RoleWords::fromImage(m_label + QStringLiteral(" - ") + m_part.element->innerText);
    if (m_kind != Kind::Link || !m_part.element)
        return m_label;
    const ElementInfo& link = *m_part.element;
    if (link.nameFromImage)
        return RoleWords::fromImage(link.innerText);
    // A link with neither text nor a picture's name shows its address.
    return link.innerText.isEmpty() ? link.href : link.innerText;
}

std::shared_ptr<PageStructureItem> PageStructureItem::make(Kind kind, Part part) const
{
    // Sharing m_page lets a child outlive its parent without its part dangling.
    return std::make_shared<PageStructureItem>(m_page, kind, part);
}

// Nothing is cached: each call makes new nodes.
TreeItemList PageStructureItem::children()
{
    TreeItemList out;
    // Past this test the pointer its kind needs is not null: an open document or frame has a
    // document, an open group has a count above zero, and an open form has elements.
    if (!m_expandable)
        return out;
    const DocumentSnapshot* document = m_part.document;
    switch (m_kind) {
    case Kind::Document:
    case Kind::Frame:
        // All four groups are made even when empty, and this list sets their order.
        for (Kind group : {Kind::Links, Kind::Frames, Kind::Anchors, Kind::Forms})
            out.push_back(make(group, Part{document}));
        break;
    case Kind::Links:
        out.reserve(size_t(document->links.size()));
        // The loop variable must stay a reference: its address is kept in the child, and a copy's
        // would dangle.
        for (const ElementInfo& link : document->links)
            out.push_back(make(Kind::Link, Part{nullptr, &link}));
        break;
    case Kind::Anchors:
        out.reserve(size_t(document->anchors.size()));
        for (const ElementInfo& anchor : document->anchors)
            out.push_back(make(Kind::Anchor, Part{nullptr, &anchor}));
        break;
    case Kind::Frames:
        out.reserve(size_t(document->frames.size()));
        // An unreadable frame still gets a node; its null document makes that node closed and
        // unlabelled.
        for (const FrameInfo& frame : document->frames)
            out.push_back(make(Kind::Frame, Part{frame.document.get()}));
        break;
    case Kind::Forms:
        out.reserve(size_t(document->forms.size()));
        for (const FormInfo& form : document->forms)
            out.push_back(make(Kind::Form, Part{nullptr, nullptr, &form}));
        break;
    case Kind::Form:
        out.reserve(size_t(m_part.form->elements.size()));
        for (const ElementInfo& element : m_part.form->elements)
            out.push_back(make(Kind::FormElement, Part{nullptr, &element}));
        break;
    case Kind::Link:
    case Kind::Anchor:
    case Kind::FormElement:
        break;
    }
    return out;
}

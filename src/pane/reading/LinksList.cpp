#include "pane/reading/LinksList.h"

#include "forms/FormFields.h"
#include "pane/reading/LinksModel.h"
#include "platform/Announcer.h"
#include "platform/OffThreadRelease.h"

#include <QComboBox>

LinksList::LinksList(QComboBox& box, FormFields& forms, Announcer& announcer)
    : m_box(box), m_forms(forms), m_announcer(announcer)
{
    // Selecting an entry (arrow keys, mouse) announces the list's text.
    connect(&m_box, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_rebuilding && index >= 0)
            m_announcer.say(m_box.currentText(), false);
    });
}

QString LinksList::heading(qsizetype links, const QString& nameProp, const QString& title,
                           const QString& location)
{
    QString pageName = nameProp;
    if (pageName.isEmpty())
        pageName = title;
    if (pageName.isEmpty())
        pageName = location;
    return tr("%n Links in %1", nullptr, int(links)).arg(pageName);
}

void LinksList::rebuild(const DocumentSnapshot& doc, bool announce, bool page)
{
    // The whole list changes at once: the new entries read the page's links
    // where they are, so every entry has its address from the start, and the
    // old list (tens of milliseconds to free on a big page) goes off thread.
    m_rebuilding = true;
    auto* model = new LinksModel(heading(doc.links.size(), doc.nameProp, doc.title, doc.location),
                                 doc.location, doc.links, &m_box);
    QAbstractItemModel* old = m_box.model();
    old->setParent(nullptr);
    m_box.setModel(model);
    deleteOffThread(old);
    m_model = model;
    m_listingPage = page;
    if (page) {
        m_page = doc;
        m_forms.wrapLinks(doc.links);
    }
    if (m_box.currentIndex() != 0)
        m_box.setCurrentIndex(0);
    m_rebuilding = false;
    if (announce)
        m_announcer.say(m_box.currentText(), false);
}

void LinksList::nameFromImage(int link, const QString& text)
{
    if (link < 0 || link >= m_page.links.size())
        return;
    ElementInfo& named = m_page.links[link];
    named.innerText = text;
    named.nameFromImage = true;
    // The list shows the page's own links unless a part of it is listed.
    if (m_model && m_listingPage)
        m_model->nameFromImage(link, text);
    m_forms.nameFromImage(link, text);
}

QString LinksList::address(int entry) const
{
    return m_model ? m_model->address(entry) : QString();
}

void LinksList::go()
{
    const QString address = this->address(m_box.currentIndex());
    if (address.isEmpty())
        return;
    emit followed(address);
}

#include "pane/LinksList.h"

#include "forms/FormFields.h"
#include "platform/Announcer.h"
#include "platform/OffThreadRelease.h"
#include "platform/PendingEvents.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QStandardItemModel>
#include <utility>

namespace {
// Links are added in batches, letting pending messages run between batches,
// so a page with tens of thousands of links neither freezes the window nor
// pays for one event-loop turn per link.
constexpr int kBatch = 512;
}

LinksList::LinksList(QComboBox& box, FormFields& forms, Announcer& announcer)
    : m_box(box), m_forms(forms), m_announcer(announcer)
{
    // Selecting an entry (arrow keys, mouse) announces the list's text.
    connect(&m_box, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_rebuilding && index >= 0)
            m_announcer.say(m_box.currentText(), false);
    });
}

void LinksList::rebuild(const DocumentSnapshot& doc)
{
    QComboBox& list = m_box;
    QStringList& table = m_addresses;
    // A newer rebuild started while this one lets messages run ends this one.
    const quint64 generation = ++m_generation;
    m_rebuilding = true;
    if (list.count() > kBatch) {
        // A long list is let go off this thread: its entries and addresses
        // take tens of milliseconds to free.
        QAbstractItemModel* old = list.model();
        old->setParent(nullptr);
        list.setModel(new QStandardItemModel(&list));
        deleteOffThread(old);
        releaseOffThread(std::exchange(table, QStringList{QString()}));
    } else {
        list.clear();
        table = QStringList{QString()};
    }

    QString pageName = doc.nameProp;
    if (pageName.isEmpty())
        pageName = doc.title;
    if (pageName.isEmpty())
        pageName = doc.location;

    const int n = int(doc.links.size());
    table[0] = doc.location;
    table.reserve(n + 1);
    list.addItem(QString::number(n) + QStringLiteral(" Links in ") + pageName);

    m_forms.clearLinks();
    QStringList batch;
    batch.reserve(kBatch);
    for (int i = 0; i < n; ++i) {
        const ElementInfo& link = doc.links.at(i);
        table.append(link.href);
        batch.append(link.innerText.isEmpty() ? link.href : link.innerText);
        m_forms.addLink(link);
        if (batch.size() == kBatch || i == n - 1) {
            // Each entry is added only after its address is in the table, so
            // a go action during the rebuild finds the address chosen.
            list.addItems(batch);
            batch.clear();
            PendingEvents::run();
            if (generation != m_generation)
                return;
        }
    }
    m_rebuilding = false;
    if (list.currentIndex() != 0)
        list.setCurrentIndex(0);
    else
        m_announcer.say(list.currentText(), false);
}

void LinksList::go()
{
    const int index = m_box.currentIndex();
    if (index < 0 || index >= m_addresses.size())
        return;
    const QString address = m_addresses.at(index);
    if (address.isEmpty())
        return;
    emit followed(address);
}

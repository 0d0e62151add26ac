#include "pane/LinksList.h"

#include "forms/FormFields.h"
#include "pane/BrowserPane.h"
#include "platform/web/BrowserControl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTimer>

namespace {
// Links are added in batches, letting pending messages run between batches,
// so a page with tens of thousands of links neither freezes the window nor
// pays for one event-loop turn per link.
constexpr int kBatch = 512;
}

LinksList::LinksList(BrowserPane& pane) : m_pane(pane)
{
    QComboBox* list = m_pane.linksBox();
    // Selecting an entry (arrow keys, mouse) announces the list's text.
    connect(list, &QComboBox::currentIndexChanged, this, [this, list](int index) {
        if (!m_rebuilding && index >= 0)
            m_pane.say(list->currentText());
    });
}

void LinksList::rebuild(const DocumentSnapshot& doc)
{
    QComboBox* list = m_pane.linksBox();
    QStringList& table = m_pane.linkAddresses();
    // A newer rebuild started while this one lets messages run ends this one.
    const quint64 generation = ++m_generation;
    m_rebuilding = true;
    list->clear();
    table = QStringList{QString()};

    QString pageName = doc.nameProp;
    if (pageName.isEmpty())
        pageName = doc.title;
    if (pageName.isEmpty())
        pageName = doc.location;

    const int n = int(doc.links.size());
    table[0] = doc.location;
    table.reserve(n + 1);
    list->addItem(QString::number(n) + QStringLiteral(" Links in ") + pageName);

    FormFields& forms = m_pane.formFields();
    forms.clearLinks();
    QStringList batch;
    batch.reserve(kBatch);
    for (int i = 0; i < n; ++i) {
        const ElementInfo& link = doc.links.at(i);
        table.append(link.href);
        batch.append(link.innerText.isEmpty() ? link.href : link.innerText);
        forms.addLink(link);
        if (batch.size() == kBatch || i == n - 1) {
            // Each entry is added only after its address is in the table, so
            // a go action during the rebuild finds the address chosen.
            list->addItems(batch);
            batch.clear();
            QCoreApplication::processEvents();
            if (generation != m_generation)
                return;
        }
    }
    m_rebuilding = false;
    if (list->currentIndex() != 0)
        list->setCurrentIndex(0);
    else
        m_pane.say(list->currentText());
}

void LinksList::go()
{
    QComboBox* list = m_pane.linksBox();
    const int index = list->currentIndex();
    const QStringList& table = m_pane.linkAddresses();
    if (index < 0 || index >= table.size())
        return;
    const QString address = table.at(index);
    if (address.isEmpty())
        return;
    m_pane.pageReadTimer()->start();
    m_pane.browser()->navigate(address);
}

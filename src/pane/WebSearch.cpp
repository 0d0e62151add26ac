#include "pane/WebSearch.h"

#include "pane/BrowserPane.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "platform/web/BrowserControl.h"

#include <QUrl>

QString WebSearch::encodeQuery(const QString& query)
{
    // A form value: UTF-8, every byte but the unreserved ones percent-encoded,
    // and the blank (left alone by the encoding) written as "+".
    QByteArray encoded = query.toUtf8().toPercentEncoding(" ");
    encoded.replace(' ', '+');
    return QString::fromLatin1(encoded);
}

QString WebSearch::searchAddress()
{
    return SettingsStore::read(Store::kPane, Store::kSettings, Store::kSearchAddress,
                               kDefaultSearchAddress);
}

// The address box hands over everything after "Search", normally with the
// blank that separates it; blanks around the query carry no meaning for a
// search service and are dropped.
void BrowserPane::search(const QString& query)
{
    const QString prefix = WebSearch::searchAddress().trimmed();
    const QUrl target(prefix + WebSearch::encodeQuery(query.trimmed()), QUrl::StrictMode);
    if (prefix.isEmpty() || !target.isValid() || target.scheme().isEmpty()) {
        MessageBox::stop(this, this, QStringLiteral("GoSearch Error: The search address \"%1\" is "
                                              "not a valid web address")
                                   .arg(prefix));
        return;
    }
    if (!m_browser->navigate(target.toString(QUrl::FullyEncoded)))
        MessageBox::stop(this, this, QStringLiteral("GoSearch Error: The search could not be sent"));
}

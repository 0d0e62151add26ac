#include "pane/browsing/WebSearch.h"

#include "platform/SettingsGroup.h"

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
    return SettingsGroup(Store::kPane).text(Store::kSearchAddress);
}

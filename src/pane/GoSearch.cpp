/*
 * Turns a typed query into a web address and sends the browser there. The configured prefix is
 * joined with the encoded query, and a result that is not a valid address with a scheme ends in a
 * message box instead of navigation.
 */
#include "pane/GoSearch.h"

#include "pane/ctlWebBrowser.h"
#include "platform/BrowserControl.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"

#include <QUrl>

QString WebSearch::encodeQuery(const QString& query)
{
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    const QByteArray utf8 = query.toUtf8();
    // A byte becomes at most three characters, so this reservation is always enough.
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if (b == ' ') {
            out += QLatin1Char('+');
        } else if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')
                   || b == '-' || b == '.' || b == '_' || b == '~') {
            out += QLatin1Char(static_cast<char>(b));
        } else {
            // Escapes work on UTF-8 bytes, not characters: "é" is C3 A9 and becomes %C3%A9.
            out += QLatin1Char('%');
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 0xF]);
        }
    }
    return out;
}

QString WebSearch::searchAddress()
{
    return SettingsStore::read(Store::kPane, Store::kSettings, QStringLiteral("SearchAddress"),
                               kDefaultSearchAddress);
}

// The address box hands over everything after "Search", normally with the
// blank that separates it; blanks around the query carry no meaning for a
// search service and are dropped.
void ctlWebBrowser::GoSearch(const QString& query)
{
    const QString prefix = WebSearch::searchAddress().trimmed();
    // The query is simply appended, so the prefix must end exactly where the query text belongs.
    const QUrl target(prefix + WebSearch::encodeQuery(query.trimmed()), QUrl::StrictMode);
    if (prefix.isEmpty() || !target.isValid() || target.scheme().isEmpty()) {
        MessageBox::stop(this, QStringLiteral("GoSearch Error: The search address \"%1\" is "
                                              "not a valid web address")
                                   .arg(prefix));
        return;
    }
    if (!m_browser->Navigate2(target.toString(QUrl::FullyEncoded)))
        MessageBox::stop(this, QStringLiteral("GoSearch Error: The search could not be sent"));
}

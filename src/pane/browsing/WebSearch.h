#pragma once
#include <QString>

// The web search sent from the address box: the query is encoded as a form
// value and appended to the stored search address.
namespace WebSearch {
// Form-value encoding: a blank becomes "+", every byte of the UTF-8 form of
// any other character outside A-Z a-z 0-9 - . _ ~ becomes "%XX" (so a double
// quote is "%22" and a plus sign "%2B").
QString encodeQuery(const QString& query);
// The stored "SearchAddress" ("pnlBrowser", "Settings"), or the settings
// table's default.
QString searchAddress();
}

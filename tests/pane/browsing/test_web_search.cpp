// Web search: the form-value encoding of the query and the stored search
// address.
#include "PaneTestSupport.h"

#include "pane/browsing/WebSearch.h"
#include "platform/SettingsTable.h"

#include <QLineEdit>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// How a search service reads a form value: "+" is a blank, then %XX.
QString formDecode(QString value)
{
    // The blanks must come back before the percent codes are decoded. "c%2B%2B" holds no "+" yet,
    // so it ends as "c++"; in the other order its decoded pluses would turn into blanks.
    value.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(value.toLatin1());
}

}

TEST(SearchEncoding, FormValueTable)
{
    const struct {
        QString query;
        QString encoded;
    } cases[] = {
        {"fish & chips", "fish+%26+chips"},
        {" leading blank", "+leading+blank"},
        {"\"exact words\"", "%22exact+words%22"},
        {"c++", "c%2B%2B"},
        {"#1 hit", "%231+hit"},
        {"100% sure?", "100%25+sure%3F"},
        {"a/b=c;d", "a%2Fb%3Dc%3Bd"},
        {"Grüße", "Gr%C3%BC%C3%9Fe"},
        {"日本", "%E6%97%A5%E6%9C%AC"},
        {"plain-text_1.2~x", "plain-text_1.2~x"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WebSearch::encodeQuery(c.query), c.encoded) << c.query.toStdString();
        // Decoding must give back the exact query, so a wrong entry in the table's encoded column
        // would show up here too.
        EXPECT_EQ(formDecode(WebSearch::encodeQuery(c.query)), c.query) << c.query.toStdString();
    }
}

TEST(SearchEncoding, SearchAddressIsAStoredSettingWithAWorkingDefault)
{
    // An address left in the store would hide the default.
    clearSettingsStore();
    const QString defaultAddress = SettingsTable::entry(Store::kPane, Store::kSearchAddress).defaultText;
    EXPECT_EQ(WebSearch::searchAddress(), defaultAddress);
    EXPECT_TRUE(QUrl(defaultAddress).isValid());
    // Written after the first read, so the next check also shows that a changed setting takes
    // effect without a restart.
    SettingsStore::write(Store::kPane, Store::kSettings, "SearchAddress", "http://127.0.0.1:1/s?q=");
    EXPECT_EQ(WebSearch::searchAddress(), "http://127.0.0.1:1/s?q=");
    clearSettingsStore();
}

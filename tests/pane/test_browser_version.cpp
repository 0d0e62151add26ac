// The browser version labels by registry "Version" and "Build", the registry
// reader's rules, and the pane's test at version 4.
#include "PaneTestSupport.h"

#include "pane/BrowserVersion.h"

#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {
const QString kRoot = QStringLiteral("HKEY_LOCAL_MACHINE");

// Builds the expected result for strings that still carry the terminating zero of a registry
// string. QString counts that character, so "4.40.308" with it has 9 characters and does not equal
// the plain text of 8.
QString withZero(const QString& s)
{
    return s + QChar(0);
}

// An empty optional means that the value is absent from the registry, which is a different case
// from a value that is there but cannot be read as a number.
struct VersionCase {
    std::optional<QString> version;
    std::optional<QString> build;
    QString expected;
};

// Writes only the values the row has; the expected label plays no part, so tests that need just a
// filled registry pass an empty one.
MapRegistry registryOf(const VersionCase& c)
{
    MapRegistry r;
    if (c.version)
        r.setValue(kRoot, BrowserVersion::kExplorerKey, "Version", {RegistrySource::kString, *c.version});
    if (c.build)
        r.setValue(kRoot, BrowserVersion::kExplorerKey, "Build", {RegistrySource::kString, *c.build});
    return r;
}
}

class VersionTable : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionTable, LabelByVersionAndBuild)
{
    const VersionCase& c = GetParam();
    const MapRegistry registry = registryOf(c);
    EXPECT_EQ(BrowserVersion(registry).explorerVersion(), c.expected)
        << "version " << c.version.value_or("<none>").toStdString() << " build "
        << c.build.value_or("<none>").toStdString();
}

// With a "4." or "5." version the build picks the label: 4.71.1712.6 is "4.0 (PP1)" with build
// 4544 but "4.0" with 41712.6. A version that finds no label comes back as it was stored, zero
// included. With no version the build alone decides by range: 999.9 gives "0", 1000 gives "3.0x",
// 1300 gives "3.02" and 1300.5 gives "3.02+", while 1155, 1158 and 1215 have labels of their own
// inside the "3.0x" range.
INSTANTIATE_TEST_SUITE_P(
    EveryRow, VersionTable,
    ::testing::Values(
        VersionCase{"4.71.1712.6", "4544", "4.0 (PP1)"},
        VersionCase{"4.71.1008.3", "41008.3", "4.0 (PP2)"},
        VersionCase{"4.71.1712.6", "41712.6", "4.0"},
        VersionCase{"4.72.2106.8", "42106.8", "4.01"},
        VersionCase{"4.72.3110.8", "43110.8", "4.01 (SP1)"},
        VersionCase{"4.72.3612.1713", "43612.17", "4.01 (SP2)"},
        VersionCase{"4.72.9999.0", "12345", withZero("4.72.9999.0")},
        VersionCase{"4.40.308", std::nullopt, withZero("4.40.308")},
        VersionCase{"5.00.0518.10", "5518.1", "5.0 (Beta 1)"},
        VersionCase{"5.00.0910.1309", "5910.131", "5.0 (Beta 2)"},
        VersionCase{"5.00.2014.0216", "52014.023", "5.0"},
        VersionCase{"5.00.2516.1900", "52516.19", "5.0 (Win 2000.2031)"},
        // Shorter decimals name other single-precision values.
        VersionCase{"5.00.0910.1309", "5910.13", withZero("5.00.0910.1309")},
        VersionCase{"5.00.2014.0216", "52014.02", withZero("5.00.2014.0216")},
        VersionCase{"6.0.2600.0000", "62600.0", withZero("6.0.2600.0000")},
        VersionCase{"102.0.5005.177", "5005", withZero("102.0.5005.177")},
        // A label of one family is not given to the other.
        VersionCase{"5.00.3103.1000", "4544", withZero("5.00.3103.1000")},
        VersionCase{"4.72.3110.8", "5518.1", withZero("4.72.3110.8")},
        VersionCase{std::nullopt, std::nullopt, "0"},
        VersionCase{std::nullopt, "999.9", "0"},
        VersionCase{std::nullopt, "not a number", "0"},
        VersionCase{std::nullopt, "1000", "3.0x"},
        VersionCase{std::nullopt, "1155", "3.0"},
        VersionCase{std::nullopt, "1158", "3.0 (OSR2)"},
        VersionCase{std::nullopt, "1215", "3.01"},
        VersionCase{std::nullopt, "1250", "3.0x"},
        VersionCase{std::nullopt, "1299.9", "3.0x"},
        VersionCase{std::nullopt, "1300", "3.02"},
        VersionCase{std::nullopt, "1300.5", "3.02+"},
        VersionCase{std::nullopt, "1400", "3.02+"}));

TEST(BrowserVersion, KeyThatCannotBeOpenedForWritingReadsAsEmptyAndGivesZero)
{
    MapRegistry registry = registryOf({"5.00.2014.0216", "52014.023", ""});
    // The values are still there; only write access is refused, and that is enough to make the key
    // read as empty.
    registry.setReadOnly(kRoot, BrowserVersion::kExplorerKey);
    BrowserVersion v(registry);
    // A starting value that must survive: a key that cannot be opened leaves the caller's type as
    // it was.
    qint32 type = 1;
    EXPECT_EQ(v.registryEntry(kRoot, BrowserVersion::kExplorerKey, "Version", type), QString());
    EXPECT_EQ(type, 1);
    EXPECT_EQ(v.explorerVersion(), "0");
}

TEST(BrowserVersion, RootNamesCompareExactlyAndPathsLikeTheRegistry)
{
    const MapRegistry registry = registryOf({"4.72.3110.8", "43110.8", ""});
    BrowserVersion v(registry);
    // The three refused lookups must leave this 0 alone; the successful one at the end sets it to
    // the string type.
    qint32 type = 0;
    EXPECT_EQ(v.registryEntry("hkey_local_machine", BrowserVersion::kExplorerKey, "Version", type), QString());
    // A single trailing space is enough to make the root name unknown.
    EXPECT_EQ(v.registryEntry("HKEY_LOCAL_MACHINE ", BrowserVersion::kExplorerKey, "Version", type), QString());
    EXPECT_EQ(v.registryEntry("HKEY_CURRENT_USER", BrowserVersion::kExplorerKey, "Version", type), QString());
    EXPECT_EQ(type, 0);
    // Key paths and value names ignore letter case and a trailing backslash.
    EXPECT_EQ(v.registryEntry(kRoot, "software\\microsoft\\internet explorer", "VERSION", type),
              withZero("4.72.3110.8"));
    EXPECT_EQ(type, RegistrySource::kString);
}

TEST(BrowserVersion, NonStringValueHasNoTerminatingZero)
{
    MapRegistry registry;
    registry.setValue(kRoot, "SOFTWARE\\Test", "Count", {RegistrySource::kDword, "7"});
    qint32 type = 1;
    // Only string values get the extra zero, so this one compares equal to the bare "7".
    EXPECT_EQ(BrowserVersion(registry).registryEntry(kRoot, "SOFTWARE\\Test", "Count", type), "7");
    EXPECT_EQ(type, RegistrySource::kDword);
}

TEST(BrowserVersion, ReadFailureShowsNumberAndTextAndMarksTheType)
{
    MapRegistry registry = registryOf({"4.72.3110.8", "43110.8", ""});
    // Here the key opens but the read itself fails, with an error number and its text.
    registry.setFailure(kRoot, BrowserVersion::kExplorerKey, {5, "Access is denied."});
    ModalBoxCatcher boxes;
    qint32 type = 1;
    EXPECT_EQ(BrowserVersion(registry).registryEntry(kRoot, BrowserVersion::kExplorerKey, "Version", type),
              QString());
    // A failed read sets the type to -1, so a caller can tell it from a key that did not open,
    // where the type stays untouched.
    EXPECT_EQ(type, -1);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.titles.at(0), "GetRegEntry");
    // The box joins the error number, a ">" with two spaces, and the error text.
    EXPECT_EQ(boxes.texts.at(0), "5>  Access is denied.");
}

// The comparison is by number, not by text: "102.0.5005.177" cut to four characters is "102.",
// which passes as 102 although it sorts before "4" as text. "3.99999" is cut to "3.99" and fails,
// and an empty version fails too.
TEST(BrowserVersion, TestAtFourOverTheFirstFourCharacters)
{
    const struct {
        QString version;
        bool passes;
    } cases[] = {
        {"4.0 (PP1)", true},  {"4.0 (PP2)", true},   {"4.0", true},
        {"4.01", true},       {"4.01 (SP1)", true},  {"4.01 (SP2)", true},
        {"5.0 (Beta 1)", true}, {"5.0 (Beta 2)", true}, {"5.0", true},
        {"5.0 (Win 2000.2031)", true}, {withZero("6.0.2600.0000"), true},
        {withZero("102.0.5005.177"), true}, {"0", false}, {"3.0", false},
        {"3.0 (OSR2)", false}, {"3.01", false}, {"3.02", false}, {"3.02+", false},
        {"3.0x", false}, {"", false}, {"3.99999", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BrowserVersion::meetsMinimum(c.version), c.passes) << c.version.toStdString();
}

TEST(BrowserVersion, RunningEnginePassesWithoutWarning)
{
    // Uses the registry values made for the running engine instead of a table row, so the real
    // label must pass the test at 4.
    const QString version = BrowserVersion(BrowserVersion::engineRegistry()).explorerVersion();
    EXPECT_TRUE(BrowserVersion::meetsMinimum(version)) << version.toStdString();
    ModalBoxCatcher boxes;
    BrowserVersion::checkAtCreation(nullptr);
    // Gives a warning that is shown from the event loop, after the call has returned, time to
    // appear before its absence is checked.
    QTest::qWait(50);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

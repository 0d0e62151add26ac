/*
 * Works out a browser version label from two registry values, "Version" and "Build", and warns
 * when the label is below 4. checkAtCreation drives it: engineRegistry fills an in-memory registry
 * from the web engine's Chromium version, explorerVersion reads both values through registryEntry
 * and picks the label, and meetsMinimum tests the label's number. Every read goes through the
 * RegistrySource interface, so a MapRegistry filled by hand can take the engine's place.
 */
#include "pane/BrowserVersion.h"

#include "platform/MessageBox.h"
#include "platform/SettingsValues.h"
#include "platform/web/BrowserControl.h"

#include <QCoreApplication>
#include <QStringList>

namespace {
constexpr quint32 kOpenAccess = 0x3F;   // query, set, create-subkey, enumerate, notify, link
// The bits that a read-only key refuses, together 0x26; kOpenAccess contains all three.
constexpr quint32 kWriteAccess = 0x02 | 0x04 | 0x20;

const QStringList& rootNames()
{
    static const QStringList names = {
        QStringLiteral("HKEY_CLASSES_ROOT"),   QStringLiteral("HKEY_CURRENT_CONFIG"),
        QStringLiteral("HKEY_CURRENT_USER"),   QStringLiteral("HKEY_DYN_DATA"),
        QStringLiteral("HKEY_LOCAL_MACHINE"),  QStringLiteral("HKEY_PERFORMANCE_DATA"),
        QStringLiteral("HKEY_USERS")};
    return names;
}
}

// Builds the map key that makes spellings of one path equal: "SOFTWARE\Microsoft\" under
// HKEY_LOCAL_MACHINE becomes "HKEY_LOCAL_MACHINE|software\microsoft". The root keeps its case, so
// roots must match exactly.
QString MapRegistry::keyId(const QString& root, const QString& subKeys)
{
    QString path = subKeys.toLower();
    while (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    return root + QLatin1Char('|') + path;
}

void MapRegistry::setValue(const QString& root, const QString& subKeys, const QString& valueName,
                           Value value)
{
    // Indexing creates the key when it is new and replaces an earlier value of the same name;
    // setReadOnly and setFailure create keys in the same way.
    m_keys[keyId(root, subKeys)].values[valueName.toLower()] = std::move(value);
}

void MapRegistry::setReadOnly(const QString& root, const QString& subKeys)
{
    m_keys[keyId(root, subKeys)].readOnly = true;
}

void MapRegistry::setFailure(const QString& root, const QString& subKeys, Failure failure)
{
    m_keys[keyId(root, subKeys)].failure = std::move(failure);
}

bool MapRegistry::openKey(const QString& root, const QString& subKeys, quint32 access) const
{
    const auto it = m_keys.find(keyId(root, subKeys));
    if (it == m_keys.end())
        return false;
    // One write bit in the mask is enough for a refusal: 0x3F & 0x26 is not zero, so registryEntry
    // gets nothing from a read-only key.
    return !(it->second.readOnly && (access & kWriteAccess));
}

RegistrySource::Query MapRegistry::queryValue(const QString& root, const QString& subKeys,
                                              const QString& valueName) const
{
    Query q;
    const auto it = m_keys.find(keyId(root, subKeys));
    if (it == m_keys.end())
        return q;
    // The failure is tested before the lookup, so it hides any values the key holds. A missing key
    // or value is no failure: both members of the query stay empty.
    if (it->second.failure) {
        q.failure = it->second.failure;
        return q;
    }
    const auto v = it->second.values.find(valueName.toLower());
    if (v != it->second.values.end())
        q.value = v->second;
    return q;
}

// The source is held by reference and must outlive this object.
BrowserVersion::BrowserVersion(const RegistrySource& source, QWidget* boxParent)
    : m_source(source), m_boxParent(boxParent)
{
}

// An unknown root, a key that won't open and an absent value all give the empty text silently and
// leave type as the caller set it. Only a failed query sets -1 and shows a box.
QString BrowserVersion::registryEntry(const QString& root, const QString& subKeys,
                                      const QString& valueName, qint32& type) const
{
    if (!rootNames().contains(root))   // exact, case-sensitive
        return QString();
    if (!m_source.openKey(root, subKeys, kOpenAccess))
        return QString();
    const RegistrySource::Query q = m_source.queryValue(root, subKeys, valueName);
    if (q.failure) {
        type = -1;
        MessageBox::show(m_boxParent, nullptr, QMessageBox::Critical,
                         QString::number(q.failure->number) + QStringLiteral(">  ")
                             + q.failure->text,
                         QStringLiteral("GetRegEntry"));
        return QString();
    }
    if (!q.value)
        return QString();
    type = q.value->type;
    QString data = q.value->data;
    // Because of this character, a stored empty string comes back with length 1, so an empty
    // result means that no value was read.
    if (q.value->type == RegistrySource::kString || q.value->type == RegistrySource::kExpandString)
        data += QChar(0);   // the stored length counts the terminating zero
    return data;
}

QString BrowserVersion::explorerVersion() const
{
    qint32 type = RegistrySource::kString;
    const QString v = registryEntry(QStringLiteral("HKEY_LOCAL_MACHINE"), kExplorerKey,
                                    QStringLiteral("Version"), type);
    type = RegistrySource::kString;
    // Narrowed to float so that the comparisons below are between equally rounded numbers; 41008.3
    // as a double would not equal 41008.3f.
    const float b = static_cast<float>(SettingsValues::leadingNumber(registryEntry(
        QStringLiteral("HKEY_LOCAL_MACHINE"), kExplorerKey, QStringLiteral("Build"), type)));

    if (!v.isEmpty()) {
        if (v.at(0) == QLatin1Char('4')) {
            if (b == 4544.0f) return QStringLiteral("4.0 (PP1)");
            if (b == 41008.3f) return QStringLiteral("4.0 (PP2)");
            if (b == 41712.6f) return QStringLiteral("4.0");
            if (b == 42106.8f) return QStringLiteral("4.01");
            if (b == 43110.8f) return QStringLiteral("4.01 (SP1)");
            if (b == 43612.17f) return QStringLiteral("4.01 (SP2)");
            // An unlisted build returns the version text as read, including its terminating zero
            // character.
            return v;
        }
        // Reached by every version not starting with 4. A Chromium version such as
        // "120.0.6099.109" has build 6099, matches no entry and is returned unchanged.
        if (b == 5518.1f) return QStringLiteral("5.0 (Beta 1)");
        if (b == 5910.131f) return QStringLiteral("5.0 (Beta 2)");
        if (b == 52014.023f) return QStringLiteral("5.0");
        if (b == 52516.19f) return QStringLiteral("5.0 (Win 2000.2031)");
        return v;
    }
    // Without a version text the build alone decides: 1155 gives "3.0", 1400 gives "3.02+", and an
    // unlisted 1200 falls through to "3.0x".
    if (b < 1000.0f) return QStringLiteral("0");
    if (b == 1155.0f) return QStringLiteral("3.0");
    if (b == 1158.0f) return QStringLiteral("3.0 (OSR2)");
    if (b == 1215.0f) return QStringLiteral("3.01");
    if (b == 1300.0f) return QStringLiteral("3.02");
    if (b > 1300.0f) return QStringLiteral("3.02+");
    return QStringLiteral("3.0x");
}

bool BrowserVersion::meetsMinimum(const QString& version)
{
    // Four characters are enough for the number: "4.01 (SP1)" is cut to "4.01" and passes, "3.02+"
    // to "3.02" and fails.
    return SettingsValues::leadingNumber(version.left(4)) >= 4.0;
}

const RegistrySource& BrowserVersion::engineRegistry()
{
    // Built once, on the first call, and kept until the program ends, so a BrowserVersion may hold
    // a reference to it.
    static const MapRegistry registry = [] {
        MapRegistry r;
        const QString version = BrowserControl::chromiumVersion();
        const QStringList parts = version.split(QLatin1Char('.'));
        r.setValue(QStringLiteral("HKEY_LOCAL_MACHINE"), kExplorerKey, QStringLiteral("Version"),
                   {RegistrySource::kString, version});
        // The build is the third part, 6099 in "120.0.6099.109"; with fewer parts no Build value
        // is stored.
        if (parts.size() >= 3)
            r.setValue(QStringLiteral("HKEY_LOCAL_MACHINE"), kExplorerKey,
                       QStringLiteral("Build"), {RegistrySource::kString, parts.at(2)});
        return r;
    }();
    return registry;
}

void BrowserVersion::checkAtCreation(QWidget* pane)
{
    if (!meetsMinimum(BrowserVersion(engineRegistry(), pane).explorerVersion()))
        MessageBox::stop(pane, nullptr, QCoreApplication::translate("BrowserVersion", kWarning));
}

#pragma once
#include <QCoreApplication>
#include <QString>
#include <map>
#include <memory>
#include <optional>

class QWidget;

// A read-only registry: keys under named roots, each key holding typed
// values. It stands in for the platform registry the version check reads.
class RegistrySource {
public:
    // Value types, as the registry numbers them.
    static constexpr qint32 kString = 1;
    static constexpr qint32 kExpandString = 2;
    static constexpr qint32 kDword = 4;

    struct Value {
        qint32 type = kString;
        QString data;
    };
    // A read that failed: its error number and text.
    struct Failure {
        qint32 number = 0;
        QString text;
    };
    struct Query {
        std::optional<Value> value;     // absent: no such value
        std::optional<Failure> failure;
    };

    virtual ~RegistrySource() = default;
    // Whether the key can be opened under root with the given access mask.
    virtual bool openKey(const QString& root, const QString& subKeys, quint32 access) const = 0;
    virtual Query queryValue(const QString& root, const QString& subKeys,
                             const QString& valueName) const = 0;
};

// A registry held in memory. Key paths compare without regard to letter
// case or a trailing backslash, as the platform's do.
class MapRegistry : public RegistrySource {
public:
    void setValue(const QString& root, const QString& subKeys, const QString& valueName,
                  Value value);
    // A key that may be read but not opened for writing.
    void setReadOnly(const QString& root, const QString& subKeys);
    // Makes every query of the key fail with this error.
    void setFailure(const QString& root, const QString& subKeys, Failure failure);

    bool openKey(const QString& root, const QString& subKeys, quint32 access) const override;
    Query queryValue(const QString& root, const QString& subKeys,
                     const QString& valueName) const override;

private:
    struct Key {
        std::map<QString, Value> values;   // by lower-case name
        bool readOnly = false;
        std::optional<Failure> failure;
    };
    static QString keyId(const QString& root, const QString& subKeys);
    std::map<QString, Key> m_keys;
};

// The browser version check. The engine's registry says "Version" is the
// Chromium version of the web engine and "Build" its build number.
class BrowserVersion {
public:
    static inline const QString kExplorerKey =
        QStringLiteral("SOFTWARE\\Microsoft\\Internet Explorer\\");
    static inline const char* const kWarning =
        QT_TRANSLATE_NOOP("BrowserVersion", "Internet Explorer 4.01 or greater was not found on this machine");

    // Reads from source; boxes of registryEntry get boxParent as parent.
    explicit BrowserVersion(const RegistrySource& source, QWidget* boxParent = nullptr);

    // The value's data as text (a string value keeps its terminating zero
    // character), or the empty text. type receives the value's type, -1
    // after a failure.
    QString registryEntry(const QString& root, const QString& subKeys,
                          const QString& valueName, qint32& type) const;
    // The version text by the label table, e.g. "4.01 (SP1)", or "0".
    QString explorerVersion() const;

    // Whether a version text names version 4 or later: the leading number
    // of its first four characters.
    static bool meetsMinimum(const QString& version);
    // The registry built from the running web engine.
    static const RegistrySource& engineRegistry();
    // The check at pane creation: the warning box when the engine is too old.
    static void checkAtCreation(QWidget* pane);

private:
    const RegistrySource& m_source;
    QWidget* m_boxParent;
};

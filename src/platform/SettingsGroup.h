#pragma once
#include "platform/SettingsTable.h"
#include "platform/SettingsValues.h"

#include <QString>
#include <cstdint>
#include <optional>

// Typed reads and writes of one settings group, each by the type, default
// and range its key has in SettingsTable. A read never fails but where the
// type says so (Index, Placement): a value missing or not understood reads
// as the table says.
class SettingsGroup {
public:
    explicit SettingsGroup(const QString& group) : m_group(group) {}

    // Whether the key holds a value (one the user or a handler wrote).
    bool contains(const QString& key) const;

    // Flag.
    bool flag(const QString& key) const;
    void setFlag(const QString& key, bool on) const;
    // Index: the number, or the description of why the text is none.
    SettingsValues::Parsed<std::int16_t> index(const QString& key) const;
    void setIndex(const QString& key, int position) const;
    // Number and Count: a value outside the range reads as the default;
    // none when a Count has no default. Writes are held to the range.
    std::optional<int> number(const QString& key) const;
    void setNumber(const QString& key, int value) const;
    // Placement: the real, or the description of why the text is none.
    SettingsValues::Parsed<float> placement(const QString& key) const;
    // Ratio: an absent key reads as the default...
    float ratio(const QString& key) const;
    // ...or, where the stored value is compared with, as the fallback.
    float ratioAsStored(const QString& key) const;
    // Placement and Ratio, in full single precision.
    void setReal(const QString& key, double value) const;
    // Text.
    QString text(const QString& key) const;
    void setText(const QString& key, const QString& value) const;
    // Choice: one of the entry's names as written there, or the default.
    // A name not among them writes the default.
    QString choice(const QString& key) const;
    void setChoice(const QString& key, const QString& name) const;

private:
    const SettingsTable::Entry& entry(const QString& key, SettingsTable::Type type) const;
    QString read(const SettingsTable::Entry& e) const;
    void write(const SettingsTable::Entry& e, const QString& text) const;

    QString m_group;
};

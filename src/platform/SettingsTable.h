#pragma once
#include "platform/SettingsKeys.h"

#include <QString>
#include <QStringList>
#include <vector>

// Every setting of the store with its type, default and range, listed once.
// SettingsGroup reads and writes through it.
namespace SettingsTable {

// How a stored text is read.
enum class Type {
    Flag,       // "True" or "False"; any other text keeps the default
    Index,      // a menu position: a strict 16-bit integer, the failure told
    Number,     // a strict 16-bit integer within range, else the default
    Count,      // a whole number within range (blanks allowed), else the default
    Placement,  // a strict single-precision real, the failure told
    Ratio,      // the text's leading number within range and not 0, else the fallback
    Text,       // any text, blanks around it dropped when trimmed
    Choice,     // one of choices, any case, blanks dropped; else the default
};

struct Entry {
    const QString& group;
    const QString& key;
    Type type;
    // What an absent key reads as, in the store's text form. Empty for a
    // Count means no value (the backend's own).
    QString defaultText;
    // The range of Number, Count and Ratio values, both ends included.
    double low = 0;
    double high = 0;
    // Ratio: what a value that is 0 or no share at all reads as.
    double fallback = 0;
    // Text: blanks around the value are dropped on reading and writing.
    bool trimmed = false;
    // Choice: the names, as written.
    QStringList choices = {};
};

// The whole table, in the order of the settings file's sections.
const std::vector<Entry>& entries();
// The entry of a key; the key must be in the table.
const Entry& entry(const QString& group, const QString& key);

} // namespace SettingsTable

/*
 * Turns typed calls into text reads and writes of SettingsStore, with the key's table entry giving
 * the type, default and range. A call looks up its Entry first, converts the value, and goes to
 * the store through read or write, which add the fixed section name. The object holds just the
 * group name and caches nothing, so a read sees the latest stored text, and the setters can be
 * const.
 */
#include "platform/SettingsGroup.h"

#include "platform/SettingsStore.h"

#include <algorithm>

using SettingsTable::Entry;
using SettingsTable::Type;

const Entry& SettingsGroup::entry(const QString& key, Type type) const
{
    const Entry& e = SettingsTable::entry(m_group, key);
    // Checked in debug builds only; with assertions off the entry is returned whatever its type.
    Q_ASSERT_X(e.type == type, "SettingsGroup", "read as another type than the table's");
    Q_UNUSED(type);
    return e;
}

QString SettingsGroup::read(const Entry& e) const
{
    return SettingsStore::read(e.group, Store::kSettings, e.key, e.defaultText);
}

void SettingsGroup::write(const Entry& e, const QString& text) const
{
    SettingsStore::write(e.group, Store::kSettings, e.key, text);
}

bool SettingsGroup::contains(const QString& key) const
{
    const Entry& e = SettingsTable::entry(m_group, key);
    return SettingsStore::contains(e.group, Store::kSettings, e.key);
}

bool SettingsGroup::flag(const QString& key) const
{
    const Entry& e = entry(key, Type::Flag);
    return SettingsValues::flagOr(read(e), SettingsValues::isTrue(e.defaultText));
}

void SettingsGroup::setFlag(const QString& key, bool on) const
{
    write(entry(key, Type::Flag), SettingsValues::flagText(on));
}

SettingsValues::Parsed<std::int16_t> SettingsGroup::index(const QString& key) const
{
    return SettingsValues::parseInt16(read(entry(key, Type::Index)));
}

void SettingsGroup::setIndex(const QString& key, int position) const
{
    write(entry(key, Type::Index), QString::number(position));
}

std::optional<int> SettingsGroup::number(const QString& key) const
{
    // Looked up directly, because entry() accepts a single type and two are allowed here.
    const Entry& e = SettingsTable::entry(m_group, key);
    Q_ASSERT(e.type == Type::Number || e.type == Type::Count);
    // A Number is strict (a 16-bit integer, a fraction rounded); a Count
    // takes any whole number with blanks around it.
    auto parse = [&e](const QString& text) -> std::optional<int> {
        if (e.type == Type::Number) {
            const auto parsed = SettingsValues::parseInt16(text);
            return parsed ? std::optional<int>(*parsed.value) : std::nullopt;
        }
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        return ok ? std::optional<int>(value) : std::nullopt;
    };
    const std::optional<int> value = parse(read(e));
    // Out of range means the default, not the nearest limit: with a range of 1 to 10, a stored 25
    // reads as the default, while setNumber(25) stores 10.
    if (value && *value >= e.low && *value <= e.high)
        return value;
    // The default goes through the same parser, so one that does not parse gives nullopt.
    return parse(e.defaultText);
}

void SettingsGroup::setNumber(const QString& key, int value) const
{
    const Entry& e = SettingsTable::entry(m_group, key);
    Q_ASSERT(e.type == Type::Number || e.type == Type::Count);
    // The clamp runs in double so that the table's limits are not cut to int before they are
    // compared.
    const int held = static_cast<int>(std::clamp<double>(value, e.low, e.high));
    write(e, QString::number(held));
}

SettingsValues::Parsed<float> SettingsGroup::placement(const QString& key) const
{
    return SettingsValues::parseSingle(read(entry(key, Type::Placement)));
}

float SettingsGroup::ratio(const QString& key) const
{
    const Entry& e = entry(key, Type::Ratio);
    // A share lies within the range; 0, anything outside it or text with no
    // leading number (a broken or hand-edited file) reads as the fallback.
    const double value = SettingsValues::leadingNumber(read(e));
    // Zero is tested after narrowing to float, so a tiny value such as 1e-60, which becomes 0 in
    // single precision, takes the fallback as well.
    if (value >= e.low && value <= e.high && static_cast<float>(value) != 0.0f)
        return static_cast<float>(value);
    return static_cast<float>(e.fallback);
}

float SettingsGroup::ratioAsStored(const QString& key) const
{
    const Entry& e = entry(key, Type::Ratio);
    // ratio() would give an absent key the default text's value. If the default were 0.3 and the
    // fallback 0.5, it would return 0.3 and this 0.5.
    return contains(key) ? ratio(key) : static_cast<float>(e.fallback);
}

void SettingsGroup::setReal(const QString& key, double value) const
{
    const Entry& e = SettingsTable::entry(m_group, key);
    Q_ASSERT(e.type == Type::Placement || e.type == Type::Ratio);
    // No range is applied on writing: a Ratio outside its limits is stored as given, and ratio()
    // then reads it as the fallback.
    write(e, SettingsValues::singleText(value));
}

QString SettingsGroup::text(const QString& key) const
{
    const Entry& e = entry(key, Type::Text);
    const QString value = read(e);
    return e.trimmed ? value.trimmed() : value;
}

void SettingsGroup::setText(const QString& key, const QString& value) const
{
    const Entry& e = entry(key, Type::Text);
    write(e, e.trimmed ? value.trimmed() : value);
}

QString SettingsGroup::choice(const QString& key) const
{
    const Entry& e = entry(key, Type::Choice);
    const QString stored = read(e).trimmed();
    // Case and outer blanks are ignored, but the table's spelling is returned: with "none" in the
    // table, a stored " NONE " reads as "none". Callers can therefore compare the result exactly.
    for (const QString& name : e.choices) {
        if (stored.compare(name, Qt::CaseInsensitive) == 0)
            return name;
    }
    return e.defaultText;
}

void SettingsGroup::setChoice(const QString& key, const QString& name) const
{
    const Entry& e = entry(key, Type::Choice);
    // The match is exact here, unlike in choice(), so callers must pass the name as the table
    // spells it.
    write(e, e.choices.contains(name) ? name : e.defaultText);
}

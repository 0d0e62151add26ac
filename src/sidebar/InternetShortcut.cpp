/*
 * Looks up one value by section and key in an initialisation file, reading no more than
 * kMaxFileSize bytes. profileValue fetches the bytes; valueIn decodes them and scans line by line,
 * remembering whether the wanted section is open, and returns at the first matching key. A missing
 * file, section or key ends in the same empty text as an empty value.
 */
#include "sidebar/InternetShortcut.h"

#include <QFile>
#include <QStringDecoder>

namespace {
using InternetShortcut::kMaxFileSize;

QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder converts lazily, so hasError() tells about these bytes only once this assignment
    // has made a QString of them.
    QString text = utf8.decode(bytes);
    if (utf8.hasError())   // older shortcuts are in a single-byte code page
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}
}

QString InternetShortcut::profileValue(const QString& section, const QString& key,
                                       const QString& file)
{
    QFile f(file);
    if (f.size() > kMaxFileSize || !f.open(QIODevice::ReadOnly))
        return QString();
    return valueIn(f.read(kMaxFileSize), section, key);
}

QString InternetShortcut::valueIn(const QByteArray& bytes, const QString& section,
                                  const QString& key)
{
    const QString text = decode(bytes);
    bool inSection = false;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            // For "[InternetShortcut]" close is 17 and the name is the 16 characters from 1;
            // without a closing bracket the rest of the line is the name.
            const QStringView name = close > 0 ? line.mid(1, close - 1).trimmed() : line.mid(1);
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without an equals sign gives -1 and one with an empty key 0; both are passed
        // over. The first sign splits, so "URL=a=b" yields "a=b".
        if (eq <= 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QStringView value = line.mid(eq + 1).trimmed();
        // A lone quote character both starts and ends the value; the size test leaves it as it is.
        if (value.size() >= 2
            && ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                || (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))))
            value = value.mid(1, value.size() - 2);
        return value.toString();
    }
    return QString();
}

QString InternetShortcut::shortcutAddress(const QString& file)
{
    return profileValue(QStringLiteral("InternetShortcut"), QStringLiteral("URL"), file);
}

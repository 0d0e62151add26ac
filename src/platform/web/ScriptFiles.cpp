/*
 * Scripts are looked up by bare file name in a table filled from one resource folder, and a call
 * is made by putting an argument list after a script's text.
 */
#include "platform/web/ScriptFiles.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QtDebug>

namespace {

const QString kFolder = QStringLiteral(":/page-scripts");

QHash<QString, QString> readAll()
{
    QHash<QString, QString> files;
    QDirIterator it(kFolder, {QStringLiteral("*.js")}, QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that fails to open gets no entry, so text() later reports it as missing.
        if (file.open(QIODevice::ReadOnly))
            files.insert(it.fileName(), QString::fromUtf8(file.readAll()));
    }
    return files;
}

const QHash<QString, QString>& files()
{
    // Built once, thread-safely, and only read afterwards.
    static const QHash<QString, QString> all = readAll();
    return all;
}

} // namespace

QString ScriptFiles::text(const char* name)
{
    const auto found = files().constFind(QString::fromLatin1(name));
    if (found == files().constEnd()) {
        qWarning("no script file %s in the resources", name);
        return {};
    }
    return *found;
}

QString ScriptFiles::call(const char* name, const QJsonArray& arguments)
{
    // The file must end with its function expression: a closing semicolon or line comment would
    // cut it off from the argument list.
    const QString function = text(name).trimmed();
    if (function.isEmpty())
        return {};
    // The array's brackets come off: what is left is the argument list.
    const QByteArray list = QJsonDocument(arguments).toJson(QJsonDocument::Compact);
    // [true,"a"] becomes (true,"a"); and an empty array gives ().
    return function + QLatin1Char('(') + QString::fromUtf8(list.mid(1, list.size() - 2))
           + QStringLiteral(");\n");
}

// Read anew on each call, outside the table; a failed open gives an empty string without a
// warning.
QString ScriptFiles::webChannelLibrary()
{
    QFile f(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

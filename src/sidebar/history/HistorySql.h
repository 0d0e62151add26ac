#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// What the history's reading and writing connections share: how a
// connection is opened, the tables, and which errors mean a damaged file.
namespace HistorySql {
// Opens a connection named name to the file at path, waiting up to busyMs
// for another connection's lock. The connection is used only on the thread
// that opened it.
QSqlDatabase open(const QString& name, const QString& path, int busyMs);
// Closes and forgets the connection name (call where it was opened, with
// no query of it left).
void remove(const QString& name);
// Switches the file to write-ahead logging and makes the tables and
// indexes it lacks. Fails on a file that is not a database.
bool createSchema(QSqlDatabase& db, QSqlError* error);
// Whether error says that the file is damaged or is no database at all.
bool isDamage(const QSqlError& error);

// Why a write that failed may succeed later.
enum class Hold {
    None,          // it never will, or the file is damaged (isDamage)
    Locked,        // another connection holds the file
    NotWritable,   // the file or its folder is read-only, or cannot be opened
    DiskFull,      // the disk is full or failed for a moment
};
Hold holdOf(const QSqlError& error);
}

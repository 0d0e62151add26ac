#pragma once
#include <QSet>
#include <QString>

// Questions put to the history file from any thread, each with a read-only
// connection of its own that is closed before the answer returns.
namespace HistoryLookup {
// Hosts put in one query at most; more take further queries.
constexpr int kHostsPerQuery = 500;
// The addresses among `addresses` that the history at path holds a visit
// to. One query per kHostsPerQuery of the addresses' hosts, the hosts bound
// as parameters; the addresses are compared here. Empty when the file is
// not there or cannot be read.
QSet<QString> visitedAmong(const QString& path, const QSet<QString>& addresses);
}

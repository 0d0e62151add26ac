#pragma once
// Memory of a process and everything it started (the web engine's helper
// processes), as proportional set size: shared pages are divided among the
// processes that share them, so the sum is what the program costs.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>

// The process and its descendants, by scanning /proc.
inline QList<qint64> processTree(qint64 root)
{
    QHash<qint64, QList<qint64>> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const qsizetype close = line.lastIndexOf(')');
        if (close < 0)
            continue;
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() > 1)
            children[fields.at(1).toLongLong()].append(pid);
    }
    QList<qint64> tree{root};
    for (qsizetype i = 0; i < tree.size(); ++i)
        tree += children.value(tree.at(i));
    return tree;
}

// Resident memory of one process or a tree of them, in kilobytes: the
// proportional set size, and the resident set size, which counts a page
// shared by several processes in each (so a tree's sum overstates it).
struct ResidentKb {
    qint64 pss = 0;
    qint64 rss = 0;
};

// One process's; zeros when it cannot be read (gone).
inline ResidentKb processResidentKb(qint64 pid)
{
    ResidentKb kb;
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return kb;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith("Pss:"))
            kb.pss = line.mid(4).trimmed().split(' ').value(0).toLongLong();
        else if (line.startsWith("Rss:"))
            kb.rss = line.mid(4).trimmed().split(' ').value(0).toLongLong();
    }
    return kb;
}

// PSS of one process in kilobytes; 0 when it cannot be read (gone).
inline qint64 processPssKb(qint64 pid)
{
    return processResidentKb(pid).pss;
}

// The sums over the process and all its descendants; the pids seen are
// added to `seen` when given.
inline ResidentKb treeResidentKb(qint64 root, QSet<qint64>* seen = nullptr)
{
    ResidentKb total;
    for (qint64 pid : processTree(root)) {
        const ResidentKb kb = processResidentKb(pid);
        total.pss += kb.pss;
        total.rss += kb.rss;
        if (seen)
            seen->insert(pid);
    }
    return total;
}

// PSS of the process and all its descendants, in kilobytes.
inline qint64 treePssKb(qint64 root, QSet<qint64>* seen = nullptr)
{
    return treeResidentKb(root, seen).pss;
}

#pragma once
// How long the text browser w3m takes to dump a page file as text, the
// yardstick a page reading is held against.
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

// Milliseconds from start to w3m's end; -1 when it failed or took over a minute.
inline double w3mDumpMs(const QString& file)
{
    QElapsedTimer clock;
    clock.start();
    QProcess w3m;
    w3m.setStandardOutputFile(QProcess::nullDevice());
    w3m.start(QStringLiteral("w3m"), {QStringLiteral("-dump"), QStringLiteral("-T"),
                                      QStringLiteral("text/html"), file});
    if (!w3m.waitForFinished(60000) || w3m.exitCode() != 0)
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

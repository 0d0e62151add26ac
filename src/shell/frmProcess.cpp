/*
 * Builds an undisplayed widget whose title identifies a process.
 */
#include "shell/frmProcess.h"

frmProcess::frmProcess(qint64 processId)
{
    setWindowTitle(markerTitle(processId));
    setAttribute(Qt::WA_DontShowOnScreen);
    // Leaves this window out when Qt decides whether the last one has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
}

QString frmProcess::markerTitle(qint64 processId)
{
    return QStringLiteral("ApartmentProcessWindow") + QString::number(processId);
}

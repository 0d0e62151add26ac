/*
 * Builds a window that is never drawn, does not keep the application running and is found by its
 * title.
 */
#include "shell/ProcessMarker.h"

ProcessMarker::ProcessMarker(qint64 processId)
{
    setWindowTitle(markerTitle(processId));
    setAttribute(Qt::WA_DontShowOnScreen);
    setAttribute(Qt::WA_QuitOnClose, false);
}

QString ProcessMarker::markerTitle(qint64 processId)
{
    return QStringLiteral("ApartmentProcessWindow") + QString::number(processId);
}

#pragma once
#include <QWidget>

// The hidden marker window of a started process, titled
// "ApartmentProcessWindow" followed by the process id.
class ProcessMarker : public QWidget {
    Q_OBJECT
public:
    explicit ProcessMarker(qint64 processId);
    static QString markerTitle(qint64 processId);
};

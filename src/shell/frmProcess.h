#pragma once
#include <QWidget>

// The hidden marker window of a started process, titled
// "ApartmentProcessWindow" followed by the process id.
class frmProcess : public QWidget {
    Q_OBJECT
public:
    explicit frmProcess(qint64 processId);
    static QString markerTitle(qint64 processId);
};

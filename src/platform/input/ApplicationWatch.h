#pragma once
#include <QObject>

// Watches every event of the program's objects while it is on, as an event
// filter of the application; the watches built on it report what they see
// and consume nothing. It starts off.
class ApplicationWatch : public QObject {
    Q_OBJECT
public:
    explicit ApplicationWatch(QObject* parent = nullptr);
    ~ApplicationWatch() override;

    void setOn(bool on);
    bool isOn() const { return m_on; }

protected:
    // The watch has just come on or gone off (its filter already in place
    // or taken away).
    virtual void switched(bool on) = 0;

private:
    bool m_on = false;
};

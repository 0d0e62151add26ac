#pragma once
// Closes every modal dialog that comes up while it lives, keeping the text of
// each message box, so that tests whose steps raise boxes do not block.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

class BoxCatcher : public QObject {
public:
    // Looks for a box every intervalMs.
    explicit BoxCatcher(int intervalMs = 20)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                texts << box->text();
            else
                others << dialog->metaObject()->className();
            dialog->reject();
        });
        m_timer.start(intervalMs);
    }
    QStringList texts;   // message boxes, in order
    QStringList others;  // class names of other modal dialogs closed

private:
    QTimer m_timer;
};

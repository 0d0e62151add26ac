// A box's own loop while its window closes: the box is ended, the code that
// opened it resumes with the window still there, and the window goes once
// that code has returned to the event loop, even when it lets pending
// messages run first (as the pane's work does).
#include "WaitFor.h"

#include "platform/ModalLoop.h"
#include "platform/PendingEvents.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

TEST(ModalLoop, AWindowClosedUnderItsBoxGoesOnceTheOpenerHasReturned)
{
    for (const int yields : {0, 1, 3}) {
        SCOPED_TRACE(yields);
        QPointer<QWidget> window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        int result = -1;
        bool aliveOnReturn = false;
        bool aliveAfterYields = false;
        bool returned = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (window && box && box->isVisible())
                window->close();
        });
        closer.start(5);
        QTimer::singleShot(0, [&] {
            QPointer<QDialog> box = new QDialog(window);
            result = ModalLoop::exec(box);
            aliveOnReturn = !window.isNull();
            delete box.data();
            for (int i = 0; i < yields; ++i)
                PendingEvents::run();
            aliveAfterYields = !window.isNull();
            returned = true;
        });
        EXPECT_TRUE(waitFor([&] { return returned && window.isNull(); }, 5000));
        closer.stop();
        EXPECT_EQ(result, int(QDialog::Rejected));
        EXPECT_TRUE(aliveOnReturn);
        EXPECT_TRUE(aliveAfterYields);
        delete window.data();
    }
}

/*
 * A message box speaks through an Announcer: first its text, marked as protected, then the name of
 * its button as ordinary speech. The box is modal and blocks its caller, so a polling timer
 * started beforehand accepts it once both have been said.
 */
#include "WaitFor.h"
#include "platform/Announcer.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A window that speaks: it records what it is asked to say.
class SpeakingWindow : public QWidget, public Announcer {
public:
    void say(const QString& text, bool protect) override
    {
        // Flag and text go into one entry, so a single list comparison checks wording, protection
        // and order.
        said << (protect ? QStringLiteral("protected ") : QStringLiteral("ordinary ")) + text;
    }
    QStringList said;
};

// Closes the modal box once cond holds, or after the time is up.
void closeBoxWhen(std::function<bool()> cond)
{
    // On the heap, because this function returns before the box opens; the callback frees both
    // once it has closed the box.
    auto* poll = new QTimer;
    auto* waited = new int(0);
    QObject::connect(poll, &QTimer::timeout, [poll, waited, cond] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Ticks count only while a box is open: 200 of them at 10 ms give up after about two
        // seconds.
        if (cond() || ++*waited > 200) {
            box->accept();
            poll->stop();
            poll->deleteLater();
            delete waited;
        }
    });
    poll->start(10);
}

} // namespace

TEST(MessageBoxSpeech, TextProtectedThenButton)
{
    SpeakingWindow window;
    QWidget child(&window);
    window.show();
    // A box opened over a child widget must speak just like one over the window itself.
    for (QWidget* parent : {static_cast<QWidget*>(&window), &child}) {
        window.said.clear();
        closeBoxWhen([&] { return window.said.size() >= 2; });
        MessageBox::stop(parent, &window, QStringLiteral("GoSearch Error: no host"));
        EXPECT_EQ(window.said, (QStringList{"protected GoSearch Error: no host",
                                            "ordinary OK button"}));
    }
}

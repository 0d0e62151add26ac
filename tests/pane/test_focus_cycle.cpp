// The F6 ring: the next and previous part from where the focus is, past
// hidden and disabled parts.
#include "pane/FocusCycle.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(FocusCycle, StepsRoundTheRingPassingOverPartsThatCannotTakeTheFocus)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QList<QWidget*> parts;
    for (int i = 0; i < 4; ++i) {
        auto* part = new QWidget(&window);
        part->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(part);
        parts << part;
    }
    // A part that takes its focus through a child (a view and its proxy).
    auto* inner = new QLineEdit(parts[1]);
    parts[1]->setFocusPolicy(Qt::NoFocus);
    parts[1]->setFocusProxy(inner);
    auto* outside = new QWidget(&window);
    layout->addWidget(outside);
    window.show();
    const FocusCycle ring(parts);

    struct Case {
        const char* name;
        QWidget* focus;
        bool forward;
        int hidden;     // a part hidden for this case, -1 none
        int disabled;   // a part disabled for this case, -1 none
        int expected;   // index in parts, -1 null
    };
    const Case cases[] = {
        {"forward from the first", parts[0], true, -1, -1, 1},
        {"forward from a part's child", inner, true, -1, -1, 2},
        {"forward from the last wraps", parts[3], true, -1, -1, 0},
        {"back from the first wraps", parts[0], false, -1, -1, 3},
        {"back from a part's child", inner, false, -1, -1, 0},
        {"forward past a hidden part", parts[0], true, 1, -1, 2},
        {"back past a disabled part", parts[3], false, -1, 2, 1},
        {"from outside forward: the first", outside, true, -1, -1, 0},
        {"from outside back: the last", outside, false, -1, -1, 3},
        {"from nowhere forward, the first hidden", nullptr, true, 0, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.hidden >= 0)
            parts[c.hidden]->hide();
        if (c.disabled >= 0)
            parts[c.disabled]->setEnabled(false);
        QWidget* next = ring.next(c.focus, c.forward);
        EXPECT_EQ(next, c.expected < 0 ? nullptr : parts[c.expected]);
        if (c.hidden >= 0)
            parts[c.hidden]->show();
        if (c.disabled >= 0)
            parts[c.disabled]->setEnabled(true);
    }
}

TEST(FocusCycle, NoPartThatCanTakeTheFocusGivesNone)
{
    QWidget window;
    QWidget hidden(&window);
    hidden.setFocusPolicy(Qt::StrongFocus);
    window.show();
    hidden.hide();
    EXPECT_EQ(FocusCycle({&hidden}).next(nullptr, true), nullptr);
    EXPECT_EQ(FocusCycle({}).next(nullptr, false), nullptr);
}

} // namespace

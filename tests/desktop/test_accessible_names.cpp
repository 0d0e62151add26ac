// Every focusable control of our windows and dialogs has a name and a role
// that assistive technology can present. The walk goes through Qt's
// accessibility interfaces, which are what the desktop's accessibility bus
// (AT-SPI) shows of the program; the page's own content is the page's.
#include "PaneParts.h"
#include "MainWindowHarness.h"
#include "WaitFor.h"

#include "pane/BrowserPane.h"
#include "pane/dialogs/EngineSettingsDialog.h"
#include "platform/MessageBox.h"
#include "platform/web/BrowserControl.h"
#include "shell/AboutBox.h"
#include "shell/MainApp.h"
#include "shell/MainWindow.h"
#include "textpane/TextPane.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QStatusBar>
#include <QTreeWidget>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>

// Readable lists in test failures.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '\n' << list.join(QLatin1Char('\n')).toStdString();
}

namespace {

bool presentableRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::NoRole:
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Grouping:
    case QAccessible::Window:
    case QAccessible::Border:
    case QAccessible::Whitespace:
        return false;
    default:
        return true;
    }
}

// An entry of a list, tree or table: data that may be empty (a folder's
// size), not a control that needs a name.
bool isDataItem(QAccessible::Role role)
{
    return role == QAccessible::ListItem || role == QAccessible::TreeItem || role == QAccessible::Cell
        || role == QAccessible::Row;
}

QString describe(QAccessibleInterface* iface)
{
    QString path;
    for (QAccessibleInterface* i = iface; i; i = i->parent()) {
        const QObject* object = i->object();
        path.prepend(QStringLiteral("/%1(%2)")
                         .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("-"),
                              object ? object->objectName() : QString()));
        if (object && object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow())
            break;
    }
    return path + QStringLiteral(" role %1").arg(int(iface->role()));
}

// The focusable controls under window that have no name (neither their
// own nor a label's) or a role that says nothing about them.
QStringList faults(QWidget* window)
{
    QStringList found;
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* iface, int depth) {
        if (!iface || depth > 40)
            return;
        if (iface->role() == QAccessible::WebDocument)
            return;   // the page's content
        const QAccessible::State state = iface->state();
        if (state.focusable && !state.invisible) {
            const bool named = !iface->text(QAccessible::Name).trimmed().isEmpty()
                || !iface->relations(QAccessible::Label).isEmpty();
            if (!named && !isDataItem(iface->role()))
                found << QStringLiteral("no name: ") + describe(iface);
            if (!presentableRole(iface->role()))
                found << QStringLiteral("no role: ") + describe(iface);
        }
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(window), 0);
    return found;
}

// Runs open (which shows a modal dialog and returns when it closes), walks
// the dialog once it is up, and closes it.
QStringList faultsOfModal(const std::function<void()>& open, QString* title = nullptr)
{
    QStringList found{QStringLiteral("no dialog came up")};
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        found = faults(dialog);
        if (title)
            *title = dialog->windowTitle();
        dialog->reject();
    });
    poll.start(10);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    deadline.start(10000);
    open();
    // A dialog that opens without a loop of its own is up once open returns.
    waitFor([&] { return !poll.isActive() || !deadline.isActive(); }, 11000);
    return found;
}

class AccessibleNames : public ::testing::Test {
protected:
    static void SetUpTestSuite() { harness = new MainWindowHarness(); }
    static void TearDownTestSuite()
    {
        delete harness;
        harness = nullptr;
    }
    static MainWindowHarness* harness;
};
MainWindowHarness* AccessibleNames::harness = nullptr;

TEST_F(AccessibleNames, TheMainWindowsControls)
{
    MainWindow* window = harness->window();
    ASSERT_TRUE(window);
    EXPECT_EQ(faults(window), QStringList());
    // An empty address box is still named, by its label.
    parts(harness->pane()).addressBox()->setEditText(QString());
    EXPECT_EQ(faults(window), QStringList());
}

TEST_F(AccessibleNames, TheTextPaneSideBarAndStatusBarSayWhatTheyAre)
{
    MainWindow* window = harness->window();
    struct Case {
        QWidget* widget;
        const char* name;
    };
    const Case cases[]{
        {parts(harness->pane()).textPane()->focusProxy(), "Text Pane"},
        {parts(harness->pane()).sideBarTree(), "Side Bar"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.widget) << c.name;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.widget);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromLatin1(c.name));
    }
    // The status bar's message is what it is known by.
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(window->statusBar());
    EXPECT_EQ(status->role(), QAccessible::StatusBar);
    window->statusBar()->showMessage(QStringLiteral("Opening page"));
    EXPECT_TRUE(status->text(QAccessible::Name).contains(QStringLiteral("Opening page")));
}

TEST_F(AccessibleNames, TheDialogs)
{
    MainWindow* window = harness->window();
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const std::vector<Case> cases{
        {"engine settings", [&] { EngineSettingsDialog::open(window, parts(harness->pane()).browser(), window); }},
        {"message box", [&] { MessageBox::stop(window, window, QStringLiteral("GetHelp Error: File not found")); }},
        {"question", [&] { MessageBox::confirm(window, window, QStringLiteral("Clear the cookies?")); }},
        {"prompt", [&] {
             QString value = QStringLiteral("x");
             MessageBox::prompt(window, window, QStringLiteral("Name:"), &value);
         }},
        {"open file", [&] { window->action(MainMenu::Command::OpenFile)->trigger(); }},
        {"save as", [&] { window->action(MainMenu::Command::SaveAs)->trigger(); }},
        {"print", [&] { window->action(MainMenu::Command::Print)->trigger(); }},
    };
    for (const Case& c : cases) {
        QString title;
        EXPECT_EQ(faultsOfModal(c.open, &title), QStringList()) << c.name;
        EXPECT_FALSE(title.isEmpty()) << c.name;
    }

    // The about box is not modal.
    AboutBox* about = AboutBox::instance();
    about->setMainApp(&harness->app());
    about->show(window);
    QWidget* box = about->okButton()->window();
    ASSERT_TRUE(waitFor([&] { return box->isVisible(); }, 5000));
    EXPECT_EQ(faults(box), QStringList());
    box->close();
}

} // namespace

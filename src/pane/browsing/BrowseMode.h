#pragma once
#include "platform/web/DocumentSnapshot.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Announcer;
class QShortcut;
class QWidget;

// Browse mode and focus mode, as screen readers have them. In browse mode
// the keys read the text pane; in focus mode they go to the page's field.
// Enter on a field's line, or Tab onto a field while the switch on Tab is
// on, says "focus mode" (a field focused any other way, by the page's
// scripts or given back by a closing menu, switches nothing); Escape in the
// page then says "browse mode" and asks for the text pane at that field's
// line. Tab from the field onto an element one does not type into says
// "browse mode" after that element's phrase (with the switch on Tab on).
// Leaving the page by any other way is browse mode again, silently.
class BrowseMode : public QObject {
    Q_OBJECT
public:
    // page: the web view; what it holds the focus of is the page's.
    // Escape is bound on it, and goes with it.
    BrowseMode(QWidget& page, Announcer& announcer, QObject* parent = nullptr);

    bool inFocusMode() const { return m_focusMode; }
    // Whether Tab onto a field switches to focus mode; stored.
    bool switchesOnTab() const { return m_switchOnTab; }
    void setSwitchesOnTab(bool on);

    // Enter on a field's line has put the focus into that field.
    void fieldEntered(const QString& id);
    // An element of the page took the focus (its event from the page).
    void elementFocused(const ElementInfo& element);
    // A new page is being read: its fields are not the ones entered, and
    // its keys start in browse mode.
    void pageChanged();

    // Whether a field of that kind is typed into (a text field, a text
    // area, a list to choose from) rather than pressed or toggled.
    static bool takesTyping(const ElementInfo& element);

protected:
    // Watches the keys pressed in the page and the page's focus arrivals:
    // only a focus that Tab brought switches to focus mode.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Escape in focus mode: the text pane is wanted at the field's line.
    void browseModeWanted(const QString& fieldId);

private:
    void enterFocusMode(const QString& id);
    void leaveFocusMode();
    bool pageHasFocus() const;
    bool inPage(QObject* object) const;

    QPointer<QWidget> m_page;   // the view goes before the pane's parts
    Announcer& m_announcer;
    QPointer<QShortcut> m_escape;
    bool m_focusMode = false;
    bool m_switchOnTab = true;
    bool m_tabbed = false;   // the last key pressed in the page was Tab, or Tab brought the focus
    QString m_fieldId;
};

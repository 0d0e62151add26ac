#pragma once
#include "sidebar/accessibility/AccessibleElement.h"

#include <QFlags>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class DevToolsChannel;
class QWebEngineView;

// What the side bar reads of one element of the engine's accessibility
// tree, read in one go: the platform's role number and state bits
// (AccessibleRoles), and its children when they were read with it.
struct AccessibleNode {
    AccessibleElement element;
    QString name;
    // A field's content, a control's setting, a link's address; page text
    // has its text as its value. A password field's value is never read.
    QString value;
    // An unnamed button: the address of the picture it shows, as the page
    // resolves it; empty for the others.
    QString picture;
    int role = 0;
    // The engine's own name of the role ("StaticText", "link", ...).
    QString engineRole;
    std::optional<quint32> state;
    bool hasChildren = false;
    std::optional<std::vector<AccessibleNode>> children;

    // The node as the devtools page sends it (AccessibleTreeScript); a null
    // element when the text holds none.
    static AccessibleNode fromJson(const QJsonObject& json);
};

// The side bar's access to the engine's accessibility tree of a view's
// page, through the page's DevTools channel. It keeps nothing of the tree:
// every call asks the engine, and its answer comes back asynchronously, on
// this thread, to the callback; a callback tied to a context object that
// went is dropped. Failures are absorbed: an element that cannot be read,
// or that died since it was handed out, reads as nothing (no children, not
// alive) and acting on it does nothing.
class AccessibleAccess {
public:
    enum class SelectFlag {
        TakeFocus = 0x1,
        TakeSelection = 0x2,
        ExtendSelection = 0x4,
        AddSelection = 0x8,
        RemoveSelection = 0x10,
    };
    Q_DECLARE_FLAGS(SelectFlags, SelectFlag)

    // How long a reading may take before it counts as failed.
    static constexpr int kReadTimeoutMs = 10000;

    AccessibleAccess(DevToolsChannel& channel, QWebEngineView& view);

    using Documents = std::function<void(std::vector<AccessibleNode>)>;
    // The roots of the page's documents: the top one, then each frame's in
    // document order; each root comes with its children, and the first
    // `opened` of these with their own. Empty when the page shows none.
    void documents(int opened, QObject* context, Documents done) const;

    using Children = std::function<void(std::optional<std::vector<AccessibleNode>>)>;
    // The element's shown children in order; no value when it is gone.
    void children(const AccessibleNode& node, QObject* context, Children done) const;

    // Whether the element is still in the tree.
    void isAlive(const AccessibleElement& element, QObject* context,
                 std::function<void(bool)> done) const;

    // TakeFocus gives the element the focus in its page (text and pictures
    // inside a link or button: that link or button), and the keyboard focus
    // to the view that shows it while the element is there. The other flags
    // are not offered by this platform and do nothing.
    void select(const AccessibleElement& element, SelectFlags flags) const;
    // What a user expects from the element: a link is followed, a button
    // pressed, a check box or radio button toggled (text or a picture inside
    // a link or button acts on it), and any other element that can take the
    // focus (an edit field, a list) is given it. Nothing is clicked when the
    // page moves the focus elsewhere as the element takes it. `done`, when
    // given, hears what happened ("clicked", "focused", "moved", ...).
    void doDefaultAction(const AccessibleElement& element,
                         std::function<void(const QString&)> done = {}) const;

    // The English display name of a role number.
    static QString roleText(int role);

    // Whether a state read has the given bit.
    static bool hasState(const std::optional<quint32>& state, quint32 bit)
    {
        return state && (*state & bit) != 0;
    }

private:
    void act(const AccessibleElement& element, bool focusOnly, std::function<void(const QString&)> done) const;

    DevToolsChannel& m_channel;
    QPointer<QWebEngineView> m_view;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AccessibleAccess::SelectFlags)

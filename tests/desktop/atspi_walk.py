#!/usr/bin/python3
"""Starts Orlavo 2000 the way a desktop does, with the desktop's accessibility
bus (AT-SPI) switched on as a screen reader switches it on, and looks at the
program from outside, as a screen reader or braille display does:

- the page is read (its text reaches the text pane) and the page's own
  content is on the bus, without any engine variable set for the program;
- every focusable control of the main window and of its dialogs has a name
  (its own, or a label's) and a role that says what it is;
- nothing hidden from the user is on the bus among the window's own panels,
  and every such panel is named or has no role of its own (a braille
  display shows each role around the focused control);
- the arrow keys in the side bar's tree move the focus along its rows only,
  and nothing hidden is ever reported as focused or selected;
- File > Exit closes the window and the program ends cleanly, having stored
  its last address.

It runs headless: its own X server (Xvfb) and its own D-Bus session. Exit
code 0 when all holds, 1 on a fault, 77 when this machine lacks AT-SPI.
"""
import argparse
import configparser
import os
import shutil
import subprocess
import sys
import tempfile
import time
import warnings

# Older names of some calls are the ones every version has.
warnings.filterwarnings("ignore", category=DeprecationWarning)
SKIP = 77
SESSION_MARK = "ORLAVO_ATSPI_SESSION"
# Roles that say nothing about a control that takes the focus.
MEANINGLESS_ROLES = {"invalid", "unknown", "filler", "panel", "redundant object", "extended", "window"}
# Entries of lists, trees and tables are data, which may be empty.
DATA_ROLES = {"list item", "tree item", "table cell", "table row", "tree table row"}
# Roles of the containers the window is laid out with. A braille display
# shows each one's role beside the focused control, and a screen reader may
# say it on the way in, so each must have a name to go with it; only a
# filler has no role of its own and is passed over.
CONTAINER_ROLES = {"panel", "filler", "frame", "grouping", "section", "scroll pane",
                   "split pane", "page tab list", "layered pane", "internal frame", "viewport"}
ROLELESS = {"filler"}


def skip(why):
    print("SKIP: " + why)
    sys.exit(SKIP)


def fail(faults):
    for f in faults:
        print("FAULT: " + f)
    sys.exit(1)


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--expect-text", default="Welcome to Orlavo 2000",
                        help="text the start page puts into the text pane")
    parser.add_argument("--expect-address-prefix", default="",
                        help="the address the program must store as the last one read")
    parser.add_argument("--dialogs", action="store_true", help="walk the dialogs too")
    parser.add_argument("--deadline", type=float, default=150.0, help="seconds for everything")
    return parser.parse_args()


def in_private_session(args):
    """Runs this script again inside a D-Bus session of its own."""
    if os.environ.get(SESSION_MARK):
        return
    for tool in ("dbus-run-session", "Xvfb"):
        if not shutil.which(tool):
            skip(tool + " is not installed")
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher") and not shutil.which("at-spi-bus-launcher"):
        skip("at-spi2-core is not installed")
    # The accessibility bus's socket goes into the session's runtime folder:
    # one of its own, or sessions running side by side would share one bus.
    runtime = tempfile.mkdtemp(prefix="orlavo-atspi-session-")
    env = dict(os.environ, **{SESSION_MARK: "1", "XDG_RUNTIME_DIR": runtime})
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    try:
        result = subprocess.run(["dbus-run-session", "--", sys.executable] + sys.argv, env=env,
                                timeout=args.deadline + 30)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    sys.exit(result.returncode)


class Deadline:
    def __init__(self, seconds):
        self.end = time.monotonic() + seconds

    def left(self):
        return max(0.0, self.end - time.monotonic())

    def wait(self, condition, seconds, what):
        stop = time.monotonic() + min(seconds, self.left())
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() >= stop:
                raise TimeoutError(what)
            pump(0.1)


def start_x_server():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=[write_end],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            xvfb.kill()
            skip("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def switch_accessibility_on(Gio, GLib, display):
    """What a screen reader does when it starts: the bus says it is wanted.
    The accessibility registry started for it types keys as a screen reader
    does, on this X server."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "UpdateActivationEnvironment", GLib.Variant("(a{ss})", ({"DISPLAY": display},)),
                  None, Gio.DBusCallFlags.NONE, 10000, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 10000, None)


def program_environment(display, folders):
    env = dict(os.environ)
    for name in ("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "QTWEBENGINE_DISABLE_SANDBOX",
                 "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY", "WAYLAND_DISPLAY", SESSION_MARK):
        env.pop(name, None)
    env.update({
        "DISPLAY": display,
        "QT_QPA_PLATFORM": "xcb",
        "QTWEBENGINE_CHROMIUM_FLAGS": "--disable-gpu --disable-background-networking",
        "XDG_CONFIG_HOME": folders["config"],
        "XDG_DATA_HOME": folders["data"],
        "XDG_CACHE_HOME": folders["cache"],
        "XDG_RUNTIME_DIR": folders["runtime"],
        # The walk is about the accessibility bus: no speech-dispatcher daemon
        # is started for the program's voice, to outlive the walk.
        "SPEECHD_CMD": "/bin/false",
    })
    return env


class Walker:
    def __init__(self, Atspi):
        self.Atspi = Atspi

    def safe(self, call, default=None):
        try:
            return call()
        except Exception:
            return default

    def children(self, node):
        count = self.safe(node.get_child_count, 0)
        for i in range(count):
            child = self.safe(lambda: node.get_child_at_index(i))
            if child is not None:
                yield child

    def descendants(self, node, depth=0, into_pages=False):
        yield node
        if depth > 60:
            return
        if not into_pages and self.safe(node.get_role_name) == "document web":
            return
        for child in self.children(node):
            yield from self.descendants(child, depth + 1, into_pages)

    def find(self, root, test, into_pages=False):
        for node in self.descendants(root, into_pages=into_pages):
            if self.safe(lambda: test(node), False):
                return node
        return None

    def named(self, node):
        if (self.safe(node.get_name) or "").strip():
            return True
        relations = self.safe(node.get_relation_set, []) or []
        for relation in relations:
            if relation.get_relation_type() != self.Atspi.RelationType.LABELLED_BY:
                continue
            for i in range(relation.get_n_targets()):
                label = relation.get_target(i)
                if label is not None and (self.safe(label.get_name) or "").strip():
                    return True
        return False

    def path(self, node):
        parts = []
        while node is not None and len(parts) < 12:
            role = self.safe(node.get_role_name, "?")
            if role == "application":
                break
            parts.append("%s[%s]" % (role, (self.safe(node.get_name) or "")[:30]))
            node = self.safe(node.get_parent)
        return " / ".join(reversed(parts))

    def under_menu(self, node):
        """Closed menus are on the bus hidden in every toolkit, as are the
        rows of a list scrolled out of view: a screen reader reads them as
        they come into view."""
        while node is not None:
            if self.safe(node.get_role_name) in ("menu bar", "popup menu"):
                return True
            node = self.safe(node.get_parent)
        return False

    def in_layout(self, node):
        """True for a node of the window's own layout: every node between it
        and the window is a container, not a part of a control (a combo
        box's list, a text box's scroll bars are the toolkit's own)."""
        parent = self.safe(node.get_parent)
        while parent is not None:
            grandparent = self.safe(parent.get_parent)
            if grandparent is None or self.safe(grandparent.get_role_name) == "application":
                return True   # the window itself
            if self.safe(parent.get_role_name) not in CONTAINER_ROLES:
                return False
            parent = grandparent
        return True

    def layout_faults(self, node, states):
        """A screen reader offers what is on the bus: nothing the user cannot
        see may be there, nor a container that has a role but no name."""
        found = []
        if not self.in_layout(node):
            return found
        role = self.safe(node.get_role_name, "?")
        parent_role = self.safe(lambda: node.get_parent().get_role_name())
        if (not states.contains(self.Atspi.StateType.VISIBLE) and role not in DATA_ROLES
                and not self.under_menu(node)
                # a split pane's first handle, which every split pane hides
                and not (role == "unknown" and parent_role == "split pane")):
            found.append("hidden, yet on the bus: " + self.path(node))
        # (a frame with nothing in it is a line drawn, not a container)
        if (role in CONTAINER_ROLES and role not in ROLELESS and not self.named(node)
                and self.safe(node.get_child_count, 0) > 0):
            found.append("container without a name: " + self.path(node))
        return found

    def faults(self, window):
        found = []
        for node in self.descendants(window):
            states = self.safe(node.get_state_set)
            if states is None:
                continue
            note("  " + self.path(node))
            if node is not window:
                found += self.layout_faults(node, states)
            if not (states.contains(self.Atspi.StateType.FOCUSABLE)
                    and states.contains(self.Atspi.StateType.VISIBLE)):
                continue
            role = self.safe(node.get_role_name, "?")
            if role not in DATA_ROLES and not self.named(node):
                found.append("no name: " + self.path(node))
            if role in MEANINGLESS_ROLES:
                found.append("role '%s' says nothing: %s" % (role, self.path(node)))
        return found

    def text_of(self, node):
        return self.safe(lambda: self.Atspi.Text.get_text(node, 0, -1), "") or ""

    def press(self, node):
        for i in range(self.safe(lambda: self.Atspi.Action.get_n_actions(node), 0)):
            if self.Atspi.Action.get_action_name(node, i) in ("press", "click", "activate", "Press"):
                try:
                    self.Atspi.Action.do_action(node, i)
                except Exception:
                    pass   # a modal dialog answers once it closes
                return True
        return False


STARTED = time.monotonic()
KEY_DOWN, KEY_UP = 0xff54, 0xff52
# What a screen reader follows: the focus, and a list's selection.
FOLLOWED_EVENTS = ("object:state-changed:focused", "object:state-changed:selected", "focus:",
                   "object:active-descendant-changed")


class HiddenEventWatch:
    """Records every focus or selection the program reports on an object the
    user cannot see: a screen reader would go there and read it."""

    def __init__(self, Atspi, walker):
        self.Atspi = Atspi
        self.walker = walker
        self.found = []
        self.listener = Atspi.EventListener.new(self.on_event)
        for kind in FOLLOWED_EVENTS:
            self.listener.register(kind)

    def on_event(self, event):
        if not (event.type.startswith("focus") or event.detail1 == 1):
            return
        source = event.source
        if event.type == "object:active-descendant-changed":
            source = event.any_data if event.any_data is not None else source
        states = self.walker.safe(source.get_state_set)
        if states is None or states.contains(self.Atspi.StateType.VISIBLE) or self.walker.under_menu(source):
            return
        seen = "%s on %s" % (event.type, self.walker.path(source))
        if seen not in self.found:
            self.found.append(seen)

    def faults(self):
        for kind in FOLLOWED_EVENTS:
            self.listener.deregister(kind)
        return ["a hidden object reported as focused or selected: " + f for f in self.found]


def pump(seconds):
    """Lets the bus's events reach their listeners for a while."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def focus_follows_tree(Atspi, walker, window):
    """Arrow keys in the side bar's tree, typed as a screen reader's user
    does: every focus and selection the bus reports is on the tree's rows.
    A screen reader follows both: a list selecting its rows elsewhere,
    shown or hidden, takes the reader away from the tree."""
    tree = walker.find(window, lambda n: n.get_role_name() == "tree" and n.get_name() == "Side Bar")
    if tree is None:
        return ["no side bar tree on the bus"]
    # With no window manager the keys go to the window under the pointer.
    box = Atspi.Component.get_extents(tree, Atspi.CoordType.SCREEN)
    Atspi.generate_mouse_event(box.x + box.width // 2, box.y + box.height // 2, "abs")
    Atspi.Component.grab_focus(tree)
    pump(1.0)
    focused = []

    def on_event(event):
        if event.type.startswith("focus") or event.detail1 == 1:
            focused.append("%s on %s" % (event.type, walker.path(event.source)))

    listener = Atspi.EventListener.new(on_event)
    kinds = FOLLOWED_EVENTS
    for kind in kinds:
        listener.register(kind)
    for key in (KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_UP):
        Atspi.generate_keyboard_event(key, None, Atspi.KeySynthType.SYM)
        pump(0.7)
    for kind in kinds:
        listener.deregister(kind)
    faults = ["away from the tree on an arrow key: " + p for p in focused
              if "tree[Side Bar]" not in p]
    if not focused:
        faults.append("the tree's arrow keys moved no focus on the bus")
    return faults


KEY_F10, KEY_RIGHT, KEY_ESCAPE = 0xffc7, 0xff53, 0xff1b


def give_window_the_focus(display):
    """What a window manager does when the user picks the window: the X
    input focus, so the program takes its window as the active one (only
    then do its window-wide keys, F10 among them, hold)."""
    env = dict(os.environ, DISPLAY=display)
    found = subprocess.run(["xdotool", "search", "--name", "^Orlavo 2000$"], env=env,
                           capture_output=True, text=True, timeout=10)
    ids = found.stdout.split()
    if not ids:
        return False
    for window_id in ids:
        subprocess.run(["xdotool", "windowfocus", "--sync", window_id], env=env,
                       capture_output=True, timeout=10)
    return True


def menu_bar_walk(Atspi, walker, window, display):
    """F10 then Right, as a screen reader's user walks the menus: after F10
    the focus is on the first menu's first item, after Right on the next
    menu's first item, and never back on a control of the window between
    them (a reader would say that control and stay there)."""
    if not give_window_the_focus(display):
        return ["the main window was not found on the X display"]
    pump(0.5)
    focused = []

    def on_event(event):
        if event.type.startswith("focus") or (event.type.endswith("focused") and event.detail1 == 1):
            role = walker.safe(event.source.get_role_name, "")
            focused.append((role, walker.path(event.source)))

    listener = Atspi.EventListener.new(on_event)
    kinds = ("object:state-changed:focused", "focus:")
    for kind in kinds:
        listener.register(kind)
    steps = []
    for key in (KEY_F10, KEY_RIGHT):
        del focused[:]
        Atspi.generate_keyboard_event(key, None, Atspi.KeySynthType.SYM)
        pump(1.0)
        steps.append(list(focused))
    # Escape closes the menu, then leaves the bar: the focus is back on
    # the control it came from.
    del focused[:]
    for _ in range(2):
        Atspi.generate_keyboard_event(KEY_ESCAPE, None, Atspi.KeySynthType.SYM)
        pump(0.5)
    back = list(focused)
    for kind in kinds:
        listener.deregister(kind)
    note("menus walked: %r, then %r" % (steps, back))
    faults = []
    if not back or "tree[Side Bar]" not in back[-1][1]:
        faults.append("Escape twice after the menus did not give the focus back to the side bar's tree: %r" % back)
    for key, events in zip(("F10", "F10 then Right"), steps):
        if not events:
            faults.append("%s moved no focus on the bus" % key)
            continue
        role, path = events[-1]
        if role != "menu item":
            faults.append("%s ended on %s (%s), not a menu item" % (key, path, role))
        faults += ["%s passed over %s (%s)" % (key, p, r) for r, p in events
                   if r not in ("menu item", "menu", "popup menu", "menu bar", "check menu item", "radio menu item")]
    if len(steps) == 2 and steps[0] and steps[1] and steps[0][-1][1] == steps[1][-1][1]:
        faults.append("Right after F10 stayed on %s" % steps[1][-1][1])
    return faults


def note(what):
    if os.environ.get("ORLAVO_ATSPI_VERBOSE"):
        print("%6.2f s  %s" % (time.monotonic() - STARTED, what), flush=True)


def main():
    args = arguments()
    in_private_session(args)
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, Gio, GLib
    except (ImportError, ValueError) as error:
        skip("the AT-SPI Python bindings are missing (python3-gi, gir1.2-atspi-2.0): %s" % error)

    deadline = Deadline(args.deadline)
    scratch = tempfile.mkdtemp(prefix="orlavo-atspi-")
    folders = {name: os.path.join(scratch, name) for name in ("config", "data", "cache")}
    for folder in folders.values():
        os.makedirs(folder, mode=0o700)
    folders["runtime"] = os.environ["XDG_RUNTIME_DIR"]
    xvfb, display = start_x_server()
    program = None
    faults = []
    try:
        try:
            switch_accessibility_on(Gio, GLib, display)
        except GLib.Error as error:
            skip("no accessibility bus: %s" % error.message)
        Atspi.init()
        # A modal dialog's action answers only once the dialog closes.
        Atspi.set_timeout(2500, -1)
        walker = Walker(Atspi)
        hidden_events = HiddenEventWatch(Atspi, walker)
        program = subprocess.Popen([args.program], env=program_environment(display, folders),
                                   stdout=subprocess.DEVNULL)

        def application():
            desktop = Atspi.get_desktop(0)
            # The registry's list, not a copy cached before the program came.
            desktop.clear_cache()
            for app in walker.children(desktop):
                if walker.safe(app.get_process_id) == program.pid:
                    return app
            if program.poll() is not None:
                raise RuntimeError("the program ended with %d" % program.returncode)
            return None

        app = deadline.wait(application, 60, "the program did not appear on the accessibility bus")
        note('on the bus')

        def main_window():
            app.clear_cache()
            return walker.find(app, lambda n: n.get_role_name() == "frame" and n.get_name() == "Orlavo 2000")

        window = deadline.wait(main_window, 30, "no main window on the bus")
        note('main window')

        def text_pane_read():
            pane = walker.find(window, lambda n: n.get_name() == "Text Pane" and n.get_role_name() == "text")
            return pane if pane is not None and args.expect_text in walker.text_of(pane) else None

        deadline.wait(text_pane_read, 60, "the text pane never showed %r" % args.expect_text)
        note('page read')

        def page_on_bus():
            page = walker.find(window, lambda n: n.get_role_name() == "document web")
            return page if page is not None and page.get_child_count() > 0 else None

        try:
            deadline.wait(page_on_bus, 30, "")
        except TimeoutError:
            faults.append("the page's content is not on the accessibility bus")

        window.clear_cache()
        faults += ["main window: " + f for f in walker.faults(window)]
        note('walked')
        faults += focus_follows_tree(Atspi, walker, window)
        note('tree walked with the keys')
        faults += menu_bar_walk(Atspi, walker, window, display)
        faults += hidden_events.faults()

        def menu_item(*captions):
            node = window
            for caption in captions:
                node = walker.find(node, lambda n, c=caption: n.get_role_name() == "menu item"
                                   and n.get_name() == c)
                if node is None:
                    raise RuntimeError("no menu item %s" % " > ".join(captions))
            return node

        if args.dialogs:
            for captions, title, close in ((("Help", "About"), "About Orlavo 2000", "OK"),
                                           (("Settings", "IE Settings"), "Browser Engine Settings", "Cancel")):
                walker.press(menu_item(*captions))

                def dialog(t=title):
                    app.clear_cache()
                    return walker.find(app, lambda n: n.get_role_name() in ("dialog", "frame")
                                       and n.get_name() == t)

                try:
                    box = deadline.wait(dialog, 20, title)
                except TimeoutError:
                    faults.append("%s did not come up" % title)
                    continue
                faults += ["%s: %s" % (title, f) for f in walker.faults(box)]
                note('dialog walked')
                button = walker.find(box, lambda n, c=close: n.get_role_name() == "push button"
                                     and n.get_name() == c)
                if button is None or not walker.press(button):
                    faults.append("%s has no %s button to press" % (title, close))
                deadline.wait(lambda: dialog() is None, 20, "%s did not close" % title)

        walker.press(menu_item("File", "Exit"))
        note('exit pressed')
        try:
            code = program.wait(timeout=max(1.0, min(30.0, deadline.left())))
        except subprocess.TimeoutExpired:
            faults.append("the program did not end when its window was closed")
        else:
            if code != 0:
                faults.append("the program ended with %d" % code)
            elif args.expect_address_prefix:
                settings = configparser.RawConfigParser(strict=False)
                settings.read(os.path.join(folders["config"], "Orlavo 2000", "orlavo.ini"))
                stored = settings.get("pnlBrowser", "Settings\\StartingAddress", fallback="")
                if not stored.startswith(args.expect_address_prefix):
                    faults.append("the last address stored is %r, not %r"
                                  % (stored, args.expect_address_prefix))
    except (TimeoutError, RuntimeError) as error:
        faults.append(str(error))
    finally:
        if program is not None and program.poll() is None:
            program.kill()
            program.wait(10)
        xvfb.terminate()
        xvfb.wait(10)
        shutil.rmtree(scratch, ignore_errors=True)
    if faults:
        fail(faults)
    print("All focusable controls are named; the page was read; the program ended cleanly.")


if __name__ == "__main__":
    main()

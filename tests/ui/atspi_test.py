#!/usr/bin/python3
"""The window as a screen reader finds it on the accessibility (AT-SPI) bus.

Runs the real program on an X display with a session bus of its own and the accessibility
registry (ctest starts it as: xvfb-run -a dbus-run-session -- atspi_test.py PROGRAM), reads the
window's accessible tree the way a screen reader does, then drives the window with keystrokes and
listens for what the screen reader would be told:

- the tree: a frame named by the window's title; exactly the controls a user reads or reaches,
  each named; no lines, no logo, no hidden or empty labels, no node of the tilde glyphs; the
  type list named by what it is with the chosen type as its text; the eleven RTD buttons as the
  only children of a group named 热电阻分度号; each range read as one phrase with 至;
- the type list: expandable, collapsed while closed and expanded while open, opened and closed
  again by the press a screen reader offers;
- the announcements: K chosen and 100 typed into 热电偶温度, the box says "热电势 4.095 mV" once
  the typing pauses, and again when the same is typed over it; 1400 brings up the notice, and the box's description says that it was
  emptied when the focus comes back to it; Tab gives the box its own description back.

Environment: FENDU_TEST_MAKER_COMPANY, FENDU_TEST_MAKER_BRAND, FENDU_TEST_MAKER_URL, the maker's
build settings shown in the header. Prints one line a check and "N passed, N failed".
"""

import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

TITLE = "热电偶、热电阻分度表"
SHIFT_KEYCODE = 50  # the left Shift key of Xvfb's default keymap
TAB, RETURN, END, BACKSPACE = 0xFF09, 0xFF0D, 0xFF57, 0xFF08  # keysyms
WAIT = 20.0  # seconds that any awaited change may take on a loaded machine

results = {"passed": 0, "failed": 0}


def check(ok, what, detail=""):
    results["passed" if ok else "failed"] += 1
    print(("PASS " if ok else "FAIL ") + what + ("" if ok or not detail else f": {detail}"))
    return ok


def pump(seconds):
    """Lets the bus deliver events for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def wait_for(condition, seconds=WAIT):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.05)
        value = condition()
        if value:
            return value
    return condition()


def children(node):
    return [c for c in (node.get_child_at_index(i) for i in range(node.get_child_count())) if c]


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def has(node, state):
    return node.get_state_set().contains(state)


def text_of(node):
    if "Text" not in node.get_interfaces():
        return None
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def shown_address(url):
    """The link's text: the address without its scheme, and without a trailing slash that is its
    only one."""
    shown = re.sub(r"^[A-Za-z]+://", "", url)
    if shown.endswith("/") and shown.index("/") == len(shown) - 1:
        shown = shown[:-1]
    return shown


def expected_children():
    """The frame's children as (role, name) when the window has opened: every control and
    caption on view, in no particular order."""
    labels = [TITLE, os.environ["FENDU_TEST_MAKER_COMPANY"], os.environ["FENDU_TEST_MAKER_BRAND"],
              "热电偶分度", "热电阻分度", "K", " 型分度", "镍铬-镍硅", "旧称：EU-2",
              "-150 至 1372℃", "-4.917 至 54.873mV", "温度", "电势", "℃", "mV", "温度", "阻值",
              "℃", "Ω"]
    return sorted([("label", name) for name in labels] + [
        ("link", shown_address(os.environ["FENDU_TEST_MAKER_URL"])),
        ("combo box", "热电偶分度号"),
        ("text", "热电偶温度（℃）"), ("text", "热电势（mV）"),
        ("text", "热电阻温度（℃）"), ("text", "热电阻阻值（Ω）"),
        ("panel", "热电阻分度号"),
    ])


RTD_BUTTONS = ["Pt10", "Pt100", "Pt1000", "Pt500", "Pt800", "BA1", "BA2", "G53", "Cu10", "Cu50",
               "Cu100"]


def check_tree(frame):
    found = sorted((c.get_role_name(), c.get_name()) for c in children(frame))
    check(found == expected_children(), "the frame holds exactly the controls on view",
          f"missing {sorted(set(expected_children()) - set(found))}, "
          f"extra {sorted(set(found) - set(expected_children()))}")

    nameless = [n.get_role_name() for n in walk(frame)
                if has(n, Atspi.StateType.FOCUSABLE) and not n.get_name()]
    check(not nameless, "every focusable node has a name", ", ".join(nameless))

    combo = next(c for c in children(frame) if c.get_role_name() == "combo box")
    # The drop-down list and its items are not on view while the list is closed.
    popup = set(walk(combo)) - {combo}
    hidden = [f"{n.get_role_name()} {n.get_name()!r}" for n in walk(frame)
              if n not in popup and not has(n, Atspi.StateType.SHOWING)]
    check(not hidden, "every node outside the closed list is on view", ", ".join(hidden))
    decorative = [f"{n.get_role_name()} {n.get_name()!r}" for n in walk(frame)
                  if n.get_role_name() in ("filler", "image", "separator")
                  or (n.get_role_name() == "label" and not n.get_name().strip(" ~～"))]
    check(not decorative, "no line, picture or tilde node", ", ".join(decorative))

    ranges = [n.get_name() for n in children(frame) if "至" in n.get_name()]
    check(ranges == ["-150 至 1372℃", "-4.917 至 54.873mV"], "each range reads as one phrase",
          repr(ranges))

    group = next(c for c in children(frame) if c.get_role_name() == "panel")
    buttons = children(group)
    check([(b.get_role_name(), b.get_name()) for b in buttons]
          == [("radio button", name) for name in RTD_BUTTONS],
          "the RTD buttons are the only children of their group, in order",
          repr([b.get_name() for b in buttons]))
    check([b.get_index_in_parent() for b in buttons] == list(range(11)),
          "each RTD button knows its place among the eleven")
    checked = [b.get_name() for b in buttons if has(b, Atspi.StateType.CHECKED)]
    check(checked == ["Pt100"], "Pt100 is the one button checked", repr(checked))
    return combo


def check_type_list(combo):
    """The type list's state, closed and open, and the press a screen reader offers for it."""
    def states():
        return (has(combo, Atspi.StateType.EXPANDABLE), has(combo, Atspi.StateType.EXPANDED),
                has(combo, Atspi.StateType.COLLAPSED))

    check(states() == (True, False, True), "the closed type list is expandable and collapsed",
          repr(states()))
    actions = [Atspi.Action.get_action_name(combo, i)
               for i in range(Atspi.Action.get_n_actions(combo))]
    check("Press" in actions, "the type list offers a press", repr(actions))
    if "Press" not in actions:
        return
    press = actions.index("Press")
    list_view = children(combo)[0]
    Atspi.Action.do_action(combo, press)
    check(wait_for(lambda: states() == (True, True, False)),
          "a press opens the type list: expanded, not collapsed", repr(states()))
    check(wait_for(lambda: has(list_view, Atspi.StateType.SHOWING)), "its list is on view")
    Atspi.Action.do_action(combo, press)
    check(wait_for(lambda: states() == (True, False, True)),
          "a second press closes it: collapsed again", repr(states()))
    check(wait_for(lambda: not has(list_view, Atspi.StateType.SHOWING)), "its list is gone")


def named(frame, role, name):
    return next(n for n in walk(frame) if n.get_role_name() == role and n.get_name() == name)


class Listener:
    """Every description change on the bus, with its text where the event carries one."""

    def __init__(self):
        self.events = []
        self.listener = Atspi.EventListener.new(self.on_event)
        self.listener.register("object:property-change:accessible-description")

    def on_event(self, event):
        text = event.any_data if isinstance(event.any_data, str) else None
        self.events.append((event.source, text, has(event.source, Atspi.StateType.FOCUSED)))

    def said(self):
        """What a screen reader would speak: description texts, non-empty, of the focused
        object."""
        return [(source, text) for source, text, focused in self.events if text and focused]



def key(keysym):
    Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)
    pump(0.1)


def type_text(text):
    for character in text:
        Atspi.generate_keyboard_event(0, character, Atspi.KeySynthType.STRING)
        pump(0.1)


def shift_tab():
    Atspi.generate_keyboard_event(SHIFT_KEYCODE, None, Atspi.KeySynthType.PRESS)
    key(TAB)
    Atspi.generate_keyboard_event(SHIFT_KEYCODE, None, Atspi.KeySynthType.RELEASE)
    pump(0.1)


def check_announcements(app, frame, combo, listener):
    text1 = named(frame, "text", "热电偶温度（℃）")
    text2 = named(frame, "text", "热电势（mV）")
    own = text1.get_description()

    # A click into 热电偶温度 activates the window; Shift+Tab goes back to the type list, "k"
    # chooses K, Tab returns to the box and selects its text, the keys type 100 over it.
    extents = text1.get_extents(Atspi.CoordType.SCREEN)
    Atspi.generate_mouse_event(extents.x + 4, extents.y + 4, "b1c")
    check(wait_for(lambda: has(text1, Atspi.StateType.FOCUSED)), "a click focuses 热电偶温度")
    shift_tab()
    check(wait_for(lambda: has(combo, Atspi.StateType.FOCUSED)), "Shift+Tab reaches the type list")
    type_text("k")
    check(wait_for(lambda: text_of(combo) == "K"), "the type list's text is the chosen type",
          repr(text_of(combo)))
    check(combo.get_name() == "热电偶分度号", "the type list keeps its name", combo.get_name())
    key(TAB)
    wait_for(lambda: has(text1, Atspi.StateType.FOCUSED))
    del listener.events[:]
    type_text("100")
    check(wait_for(lambda: text_of(text2) == "4.095"), "100 ℃ converts to 4.095 mV",
          repr(text_of(text2)))
    said = wait_for(listener.said)
    check(said and said[-1] == (text1, "热电势 4.095 mV"),
          "the box typed in announces the result", repr([t for _, t in said]))
    check(all(source == text1 for source, _ in said), "only the box typed in announces")
    check(text1.get_description() == "热电势 4.095 mV", "its description holds the result")

    # The same result again, typed over without leaving the box, is said again: the description
    # is emptied first, since a screen reader keeps quiet about one equal to the one before.
    del listener.events[:]
    key(END)
    for _ in range(3):
        key(BACKSPACE)
    type_text("100")
    again = wait_for(lambda: [t for s, t, f in listener.events
                              if s == text1 and t == "热电势 4.095 mV" and f])
    check(again, "the same result typed again is said again",
          repr([t for _, t, _ in listener.events]))
    changes = [t for s, t, _ in listener.events if s == text1 and t in ("", "热电势 4.095 mV")]
    check(changes[-2:] == ["", "热电势 4.095 mV"], "its description is emptied before it",
          repr(changes))

    # Out of range: the real notice opens. The message waits in the box's description while the
    # notice has the focus, and is read with the box once the notice is dismissed.
    del listener.events[:]
    key(TAB)
    shift_tab()  # back into the box, its text selected
    type_text("1400")
    notice = wait_for(lambda: next((w for w in children(app) if w.get_name() == "提示"), None))
    check(notice is not None, "1400 opens the notice 提示")
    message = "超出使用范围，已清空"
    check(wait_for(lambda: text1.get_description() == message),
          "while the notice is open, the emptied box's description says so",
          text1.get_description())
    check([focused for source, text, focused in listener.events if text == message] == [False],
          "the message came while the notice had the focus, so it is read once, with the box")
    key(RETURN)
    check(wait_for(lambda: has(text1, Atspi.StateType.FOCUSED)) and text_of(text1) == ""
          and text1.get_description() == message,
          "the notice closes; the emptied box has the focus and its message",
          f"{text_of(text1)!r} {text1.get_description()!r}")

    key(TAB)
    check(wait_for(lambda: text1.get_description() == own), "Tab gives the box its own description",
          text1.get_description())
    check(not [t for s, t, _ in listener.events if s == text1 and t == own],
          "the box gets its own description back without a text to speak")


def main():
    program = sys.argv[1]
    listener = Listener()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    process = subprocess.Popen([program], env=env)
    try:
        def window():
            desktop = Atspi.get_desktop(0)
            for app in children(desktop):
                if app.get_process_id() == process.pid and app.get_child_count():
                    return app
            return None

        app = wait_for(window)
        if not check(app is not None, "the program shows up on the accessibility bus"):
            return 1
        frames = children(app)
        check([(f.get_role_name(), f.get_name()) for f in frames] == [("frame", TITLE)],
              "the window is a frame named by its title",
              repr([(f.get_role_name(), f.get_name()) for f in frames]))
        combo = check_tree(frames[0])
        check_type_list(combo)
        check_announcements(app, frames[0], combo, listener)
    finally:
        process.terminate()
        process.wait()
        print(f"{results['passed']} passed, {results['failed']} failed")
    return 1 if results["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())

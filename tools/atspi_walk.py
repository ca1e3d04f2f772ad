#!/usr/bin/python3
"""Walks the calculator's window over AT-SPI and checks it for screen readers.

Fails when a shown object has no real role (filler, unknown, panel without a
name), when a shown object has neither a name nor text, or when fewer than
MIN_NAMED controls are named. With --tab N it also presses Tab N times
through xdotool and fails when an interactive object of the walk was never
focused. With --window TITLE it walks and tabs through that window alone
(the Line designer), with MIN_NAMED of 20. With --text NAME (repeatable)
an object of that name must be shown and give its text too, as a status
line must: a screen reader reads "Status" and what it says. Prints the tree
on standard output."""
import subprocess
import sys
import time

import pyatspi

APP_NAME = "Tolvani"
MIN_NAMED = 100
ANONYMOUS_ROLES = {pyatspi.ROLE_FILLER, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_INVALID, pyatspi.ROLE_REDUNDANT_OBJECT}
INTERACTIVE_ROLES = {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_PUSH_BUTTON,
                     pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_TOGGLE_BUTTON,
                     pyatspi.ROLE_SPIN_BUTTON}


def find_app(timeout):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == APP_NAME and app.childCount > 0:
                return app
        time.sleep(0.2)
    return None


def text_of(obj):
    try:
        t = obj.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return ""


def walk(obj, depth, out):
    states = obj.getState()
    shown = states.contains(pyatspi.STATE_SHOWING)
    if shown:
        out.append((depth, obj))
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, out)


def describe(obj):
    return "%s %r text=%r" % (obj.getRoleName(), obj.name, text_of(obj))


def identity(obj):
    # A radio group is one stop: Tab lands on its selected item, the arrow
    # keys move between the items.
    if obj.getRole() == pyatspi.ROLE_RADIO_BUTTON and obj.parent is not None:
        obj = obj.parent
    return (obj.getRoleName(), obj.name, obj.getIndexInParent(), obj.parent.name if obj.parent else "")


def main():
    tabs = 0
    window = "Dresk Transmission Line Calculator"
    only = None
    min_named = MIN_NAMED
    with_text = []
    args = sys.argv[1:]
    while len(args) > 1:
        if args[0] == "--tab":
            tabs = int(args[1])
        elif args[0] == "--text":
            with_text.append(args[1])
        elif args[0] == "--window":
            window = only = args[1]
            min_named = 20
        args = args[2:]
    app = find_app(30)
    if app is None:
        print("atspi_walk: %s did not appear on the AT-SPI bus" % APP_NAME, file=sys.stderr)
        return 1
    time.sleep(1.0)  # the first activation fills the calculators
    objects = []
    end = time.time() + 10
    while True:
        frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
        frames = [f for f in frames if f is not None and (only is None or f.name == only)]
        if frames or time.time() > end:
            break
        time.sleep(0.2)
    for frame in frames:
        walk(frame, 0, objects)
    problems = []
    named = 0
    interactive = []
    for depth, obj in objects:
        role = obj.getRole()
        name = obj.name or ""
        text = text_of(obj)
        print("%s%s" % ("  " * depth, describe(obj)))
        if role in ANONYMOUS_ROLES:
            problems.append("no real role: " + describe(obj))
        elif not name.strip() and not text.strip():
            problems.append("no name or text: " + describe(obj))
        elif name.strip():
            named += 1
        if role in INTERACTIVE_ROLES and obj.getState().contains(pyatspi.STATE_FOCUSABLE):
            interactive.append(obj)
    print("atspi_walk: %d shown objects, %d named, %d focusable controls" % (len(objects), named, len(interactive)))
    for wanted in with_text:
        texts = [text_of(obj) for _, obj in objects if obj.name == wanted]
        if not texts:
            problems.append("no shown object named %r" % wanted)
        elif not any(t.strip() for t in texts):
            problems.append("%r gives no text" % wanted)
        else:
            print("atspi_walk: %r reads %r" % (wanted, [t for t in texts if t.strip()][0]))
    if named < min_named:
        problems.append("only %d named objects, at least %d wanted" % (named, min_named))

    if tabs:
        # The window takes the keyboard; the first field holds the focus.
        subprocess.run(["xdotool", "search", "--sync", "--name", window,
                        "windowfocus", "--sync"], check=True, stdout=subprocess.DEVNULL)
        wanted = {identity(o) for o in interactive}
        focused = set()
        for _ in range(tabs):
            subprocess.run(["xdotool", "key", "Tab"], check=True)
            time.sleep(0.05)
            for obj in interactive:
                key = identity(obj)
                if key not in focused and obj.getState().contains(pyatspi.STATE_FOCUSED):
                    focused.add(key)
        print("atspi_walk: Tab reached %d of %d focusable controls" % (len(focused), len(wanted)))
        for m in sorted(wanted - focused):
            problems.append("not reached by Tab: %s %r (in %r)" % (m[0], m[1], m[3]))

    for p in problems:
        print("atspi_walk: " + p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

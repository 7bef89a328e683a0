"""What a screen reader finds in Velora over AT-SPI: every control it shows
named, with its role; the title menu's buttons on the bus, its Lessons
reached with Tab and pressed with Enter, opening the lesson index; a lesson
chosen there shows its page, whose text and links the bus carries, beside the
named Key, Blackboard and toolbar.
usage: accessibility_check.py PID"""
import subprocess
import sys
import time

import pyatspi

# Roles whose objects a screen reader names to the learner.
NAMED_ROLES = {"frame", "panel", "label", "push button", "check box", "image", "canvas",
               "separator", "filler", "document web", "text", "combo box", "list"}


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def children(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def walk(node, inside_web=False):
    """(node, inside a web document) for the node and what it holds."""
    yield node, inside_web
    web = inside_web or node.getRoleName() == "document web"
    for child in children(node):
        yield from walk(child, web)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        try:
            if app.get_process_id() == pid:
                return app
        except Exception:  # an application that left the bus meanwhile
            continue
    return None


def wait_for(what, find, seconds=90):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.5)
    fail("no " + what + " within %d s" % seconds)


def shown_frame(app, name):
    for frame in children(app):
        if frame.getRoleName() == "frame" and frame.name == name and showing(frame):
            return frame
    return None


def find(root, role, name=None, predicate=None):
    for node, _ in walk(root):
        if node.getRoleName() == role and (name is None or node.name == name) and showing(node):
            if predicate is None or predicate(node):
                return node
    return None


def text_of(root):
    """The text a screen reader reads out: the names of the text runs."""
    return " ".join(node.name for node, _ in walk(root) if node.getRoleName() == "label")


def click(node):
    """A click at the middle of where the bus says the node is on the screen."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if box.width <= 0 or box.height <= 0:
        fail("%s %r has no place on the screen" % (node.getRoleName(), node.name))
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                    "click", "1"], check=True)


def check_names(frame):
    unnamed = [f"{node.getRoleName()} in {node.parent.getRoleName()} {node.parent.name!r}"
               f" of {frame.name!r}"
               for node, inside_web in walk(frame)
               if not inside_web and showing(node) and node.getRoleName() in NAMED_ROLES
               and not node.name]
    # Each page and movie names its document (what it holds is the content's own:
    # a picture drawn in SVG is a document of its own inside it).
    unnamed += [f"document in {node.parent.name!r} of {frame.name!r}"
                for node, inside_web in walk(frame)
                if node.getRoleName() == "document web" and not inside_web and showing(node)
                and not node.name
                and node.childCount > 0]  # a browser that has loaded nothing holds nothing to read
    if unnamed:
        fail("unnamed: " + ", ".join(unnamed))


def main():
    pid = int(sys.argv[1])
    app = wait_for("Velora on the accessibility bus", lambda: application(pid))
    title = wait_for("title screen", lambda: shown_frame(app, "Velora"))
    lessons = wait_for("title menu's Lessons button",
                       lambda: find(title, "push button", "Lessons"))
    check_names(title)
    print("ok: the title screen's controls are named; its menu's buttons are on the bus")

    # The keyboard alone: Tab moves the focus into the title menu's movie and
    # along its buttons until Lessons has it; Enter presses it.
    for _ in range(20):
        if lessons.getState().contains(pyatspi.STATE_FOCUSED):
            break
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        time.sleep(0.3)
    else:
        fail("Tab never brought the focus to Lessons")
    subprocess.run(["xdotool", "key", "Return"], check=True)
    index = wait_for("lesson index", lambda: shown_frame(app, "Lesson index"))
    link = wait_for("lesson link in the index", lambda: find(index, "link"))
    check_names(index)
    print("ok: the keyboard (Tab) reached the title menu's Lessons and Enter opened the lesson index")

    click(link)
    lesson = wait_for("lesson page", lambda: find(app, "filler", "Lesson page"))
    page = wait_for("lesson page's document",
                    lambda: find(lesson, "document web", predicate=lambda d: len(text_of(d)) > 20))
    if find(page, "link") is None:
        fail("the lesson page shows no link on the bus")
    main_window = lesson
    while main_window.getRoleName() != "frame":
        main_window = main_window.parent
    for role, name in (("push button", "Key"), ("canvas", "Blackboard"), ("filler", "Toolbar")):
        if not any(n.getRoleName() == role and n.name == name for n, _ in walk(main_window)):
            fail("no %s %r in the lesson window" % (role, name))
    check_names(main_window)
    print("ok: the lesson page's text and links are on the bus: %r..." % text_of(page)[:60])


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Reads a program's windows as a screen reader does, through AT-SPI.

Started with the program's process id; answers each command read from
standard input with lines of tab-separated fields and a line "." after them:
  tree    the program's windows and their descendants, one a line: depth,
          role, name, description, action names (comma-separated), and
          x y width height on the screen
          (a role by pyatspi's constant for it, ROLE_PUSH_BUTTON as "push
          button": AT-SPI's own name for a role changes between versions,
          "push button" in 2.46 and "button" in 2.56)
  click   "done" once the action named "click" of the first push button is
          done, else "failed"
  events  the property changes of names and descriptions seen so far, one a
          line: event type, role of the object, new value
From the start it listens for those property changes, as screen readers do.
"""
import sys

import pyatspi
from gi.repository import GLib

pid = int(sys.argv[1])
events = []
ROLES = {int(value): name[len("ROLE_"):].lower().replace("_", " ")
         for name, value in vars(pyatspi.role).items()
         if name.startswith("ROLE_") and isinstance(value, pyatspi.role.Role)}


def role_of(node):
    return ROLES.get(int(node.getRole()), str(int(node.getRole())))


def on_change(event):
    try:
        if event.source.get_process_id() != pid:
            return
        role = role_of(event.source)
    except Exception:  # the object went away meanwhile
        return
    events.append("\t".join([str(event.type), role, str(event.any_data)]))


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def describe(node, depth, lines):
    actions = []
    try:
        action = node.queryAction()
        actions = [action.getName(k) for k in range(action.nActions)]
    except NotImplementedError:
        pass
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    lines.append("\t".join([str(depth), role_of(node), node.name, node.description,
                            ",".join(actions), f"{box.x} {box.y} {box.width} {box.height}"]))
    for child in node:
        if child is not None:
            describe(child, depth + 1, lines)


def find(node, role):
    if node.getRole() == role:
        return node
    for child in node:
        found = find(child, role) if child is not None else None
        if found:
            return found
    return None


def answer(command):
    app = program()
    if command == "tree":
        lines = []
        for window in app or []:
            describe(window, 0, lines)
        return lines
    if command == "click":
        button = find(app, pyatspi.ROLE_PUSH_BUTTON) if app else None
        action = button.queryAction() if button else None
        names = [action.getName(k) for k in range(action.nActions)] if action else []
        done = "click" in names and action.doAction(names.index("click"))
        return ["done" if done else "failed"]
    if command == "events":
        return list(events)
    return ["unknown command " + command]


def on_input(channel, condition):
    line = sys.stdin.readline()
    if not line:
        loop.quit()
        return False
    for answered in answer(line.strip()) + ["."]:
        print(answered.replace("\n", " "), flush=True)
    return True


pyatspi.Registry.registerEventListener(on_change, "object:property-change:accessible-name",
                                       "object:property-change:accessible-description")
loop = GLib.MainLoop()
GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_input)
print(".", flush=True)  # listening
loop.run()

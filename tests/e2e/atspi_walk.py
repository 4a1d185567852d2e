#!/usr/bin/python3
"""The designer as a screen reader sees it: over AT-SPI, on a private session bus, under a
private Xvfb with openbox.

Starts the built program with a design file on its command line, walks its accessibility tree
as a screen reader does (roles, names, texts), presses push buttons through their Press action,
and reads the code, capture and export windows the same way. A second start with a file that is
not a design shows the Load command's message, answered through AT-SPI too.

Usage: atspi_walk.py --program build/bin/quillmere --workdir DIR
Exits 0 when every check holds, 1 on the first failure, 77 when the tools are missing.
"""

import argparse
import os
import shutil
import signal
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from desktop import Desktop, StepFailed, have_tools, wait_until  # noqa: E402

RED_FACE = ("qmxnoneFF00000000FF000000000000FFFFFFFFFFFFC0C0C0C0C0C0808080808080"
            "000000000000E0E0E0E0E0E0")
ROWS = ["Face Color", "Arrow Color", "Highlight Color", "3D Light Color", "Shadow Color",
        "Darkshadow Color", "Track Color"]


def walk(node, depth=0):
    """Every accessible below node, node first."""
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:  # a window that closed while it was walked
            continue
        yield from walk(child, depth + 1)


def role(node):
    return node.getRoleName()


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise StepFailed(f'"{node.name}" offers no Press action: {names}')
    action.doAction(names.index("Press"))


class Reader:
    """The program's accessible application and the searches a screen reader makes in it."""

    def __init__(self, pyatspi, pid):
        self.pyatspi = pyatspi
        self.pid = pid
        self.app = wait_until("the program on the accessibility bus", self._find_app, 20)

    def _find_app(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.pid:
                    return app
            except Exception:
                continue
        return None

    def frame(self, title, timeout=10):
        def find():
            for i in range(self.app.childCount):
                w = self.app.getChildAtIndex(i)
                if w is not None and w.name == title and w.getState().contains(
                        self.pyatspi.STATE_SHOWING):
                    return w
            return None
        return wait_until(f'an accessible window "{title}"', find, timeout)

    def gone(self, title, timeout=10):
        def closed():
            for i in range(self.app.childCount):
                w = self.app.getChildAtIndex(i)
                if w is not None and w.name == title and w.getState().contains(
                        self.pyatspi.STATE_SHOWING):
                    return False
            return True
        wait_until(f'the window "{title}" to close', closed, timeout)

    @staticmethod
    def find(window, role_name, name):
        for node in walk(window):
            if role(node) == role_name and node.name == name:
                return node
        seen = [(role(n), n.name) for n in walk(window) if n.name]
        raise StepFailed(f'no {role_name} named "{name}" in "{window.name}": {seen}')


def expect(condition, message):
    if not condition:
        raise StepFailed(message)


def check_designer(reader, main):
    nodes = list(walk(main))
    showing = reader.pyatspi.STATE_SHOWING
    # The toolbar's buttons, less its hidden extension arrow.
    in_toolbar = [n for n in nodes if role(n) == "push button" and role(n.parent) == "tool bar"
                  and n.getState().contains(showing)]
    expect(len(in_toolbar) == 11 and all(n.name for n in in_toolbar),
           f"toolbar buttons {[n.name for n in in_toolbar]}")
    buttons = sorted(n.name for n in nodes
                     if role(n) == "push button" and role(n.parent) != "tool bar")
    want = sorted(["Select Color"] * 8 + ["Capture Color"] * 8 +
                  ["Load Scrollbar Design", "Save Scrollbar Design", "Show Preview Window ",
                   "Generate Code"])
    expect(buttons == want, f"push buttons {buttons}, expected {want}")
    expect(not [n for n in nodes if role(n) == "filler" and n.name.endswith("Color")],
           "a button is still a filler")
    # The file named on the command line has been loaded: its red face is in the first box.
    for row, name in enumerate(ROWS):
        box = Reader.find(main, "text", name)
        if row == 0:
            wait_until("the face text of the design file", lambda: text_of(box) == "FF0000")
    base = Reader.find(main, "text", "Base Color")
    expect(text_of(base) == "FFFFFF", f"base text {text_of(base)!r}")
    Reader.find(main, "check box", "Just Set Base Color")
    mockup = [n for n in nodes if n.name == "Scrollbar mock-up"]
    expect(mockup and mockup[0].description, "the mock-up has no name and description")
    expect([n for n in nodes if n.name == "Base color swatch"], "the base swatch has no name")
    described = [n for n in nodes if role(n) == "push button" and n.name == "Select Color"]
    expect(sorted(n.description for n in described) == sorted(ROWS + ["Base Color"]),
           "the Select Color buttons do not say their rows")


def check_code_window(reader, main):
    press(Reader.find(main, "push button", "Generate Code"))
    code = reader.frame("Quillmere - HTML Code")
    names = {n.name for n in walk(code) if role(n) == "push button"}
    expect({"Copy All", "Close"} <= names, f"code window buttons {names}")
    press(Reader.find(code, "push button", "Close"))
    reader.gone("Quillmere - HTML Code")


def check_capture_window(reader, main):
    capture = next(n for n in walk(main)
                   if role(n) == "push button" and n.name == "Capture Color"
                   and n.description == "Face Color")
    press(capture)
    window = reader.frame("Color Capture")
    for name in ("Color", "HTML", "Red", "Green", "Blue"):
        Reader.find(window, "text", name)
    expect([n for n in walk(window) if n.name == "Crosshair" and n.description],
           "the crosshair has no name and description")
    expect([n for n in walk(window) if n.name == "Captured color swatch"],
           "the capture swatch has no name")


def run(args):
    import pyatspi  # on the private bus this process was started on

    desk = Desktop(os.path.abspath(args.workdir), os.path.abspath(args.program))
    try:
        desk.start()
        # The reader talks to the X server the program shows on.
        os.environ["DISPLAY"] = desk.display
        work = desk.workdir
        with open(os.path.join(work, "red.qmx"), "w") as f:
            f.write(RED_FACE)
        with open(os.path.join(work, "notes.txt"), "w") as f:
            f.write("hello")
        env = dict(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")

        proc = desk.spawn([desk.program, "red.qmx"], "quillmere-1.log", cwd=work,
                          env=desk.env(**env), start_new_session=True)
        main_window = desk.wait_window("^Quillmere$", timeout=30)
        reader = Reader(pyatspi, proc.pid)
        main = reader.frame("Quillmere")
        check_designer(reader, main)
        check_code_window(reader, main)

        # Qt's toolbar and menu items run their command inside the Press call, and the export
        # window is modal, so the call would not return while it is up: the shortcut opens it,
        # from a button that the reader gives the focus (a text box would keep Ctrl+E).
        Reader.find(main, "push button", "Load Scrollbar Design").queryComponent().grabFocus()
        main_window.keys("ctrl+e")
        export = reader.frame("Export Design")
        names = {n.name for n in walk(export) if role(n) == "push button"}
        expect({"Save AS", "Export", "Cancel"} <= names, f"export window buttons {names}")
        kind = Reader.find(export, "combo box", "Cascading Style Sheet (*.css)")
        expect(kind.description == "Choose type of the exported Quillmere file",
               f"the export type list says {kind.description!r}")
        Reader.find(export, "text", "Export file name")
        press(Reader.find(export, "push button", "Cancel"))
        reader.gone("Export Design")

        check_capture_window(reader, main)
        desk.close()

        # A file that is not a design: Load's own message, answered through its button.
        desk = Desktop(os.path.abspath(args.workdir), os.path.abspath(args.program))
        desk.start()
        os.environ["DISPLAY"] = desk.display
        proc = desk.spawn([desk.program, "notes.txt"], "quillmere-2.log", cwd=work,
                          env=desk.env(**env), start_new_session=True)
        desk.wait_window("^Quillmere$", timeout=30)
        reader = Reader(pyatspi, proc.pid)
        message = wait_until("the message about the file", lambda: next(
            (n for n in walk(reader.app) if role(n) == "label"
             and n.name == "The file is not a valid Quillmere file"), None))
        expect(message is not None, "no message")
        dialog = message
        while dialog is not None and role(dialog) not in ("dialog", "alert", "frame"):
            dialog = dialog.parent
        press(Reader.find(dialog, "push button", "OK"))
        wait_until("the message to close", lambda: not any(
            role(n) == "label" and n.name == "The file is not a valid Quillmere file"
            and n.getState().contains(pyatspi.STATE_SHOWING) for n in walk(reader.app)))
        print("AT-SPI walk OK")
        return 0
    except StepFailed as e:
        try:
            desk.screenshot(os.path.join(desk.workdir, "failure.png"))
        except Exception:
            pass
        print(f"FAIL: {e}", file=sys.stderr)
        return 1
    finally:
        desk.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--workdir", required=True)
    args = parser.parse_args()
    if not have_tools() or not shutil.which("dbus-run-session"):
        print("missing X tools or dbus-run-session")
        return 77
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        print("python3-pyatspi is not installed")
        return 77
    if os.environ.get("QM_ATSPI_PRIVATE_BUS") != "1":
        # A private session bus: its accessibility bus and registry are this test's alone. The
        # outer display is hidden from it, so that nothing marks that display's root window.
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")}
        env["QM_ATSPI_PRIVATE_BUS"] = "1"
        os.makedirs(args.workdir, exist_ok=True)
        os.execvpe("dbus-run-session", ["dbus-run-session", "--", sys.executable,
                                        os.path.abspath(__file__), *sys.argv[1:]], env)
    signal.signal(signal.SIGTERM, lambda *a: sys.exit(1))
    return run(args)


if __name__ == "__main__":
    sys.exit(main())

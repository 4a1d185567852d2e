#!/usr/bin/env python3
"""End-to-end roads: the built program driven from outside under Xvfb with openbox.

Usage: roads.py --program build/bin/quillmere --workdir DIR ROAD
       roads.py --list      (the roads in the order they are written; ctest takes its list here)
Exit status 0 when the road passes, 1 when it fails (a screenshot is left in DIR), 77 when the
machine lacks the X tools the roads need.
"""

import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import time
import traceback

# The roads run from the source tree: leave no compiled modules behind in it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from designer import (CHK_BASE, START_TEXTS, Designer, html_code_lines, lines_match,
                      part_text_box, text_lines)
from desktop import Desktop, StepFailed, have_tools, wait_until

RED, GREEN, BLUE = (255, 0, 0), (0, 255, 0), (0, 0, 255)
START_FILE = (b"qmxnone" + b"C0C0C0C0C0C0" + b"000000000000" + b"FFFFFFFFFFFF" + b"C0C0C0C0C0C0"
              + b"808080808080" + b"000000000000" + b"E0E0E0E0E0E0")
RED_FACE_FILE = b"qmxnone" + b"FF00000000FF" + START_FILE[19:]

ROADS = {}


def road(fn):
    ROADS[fn.__name__] = fn
    return fn


def expect(condition, message):
    if not condition:
        raise StepFailed(message)


def expect_code(lines, texts=None, base=None):
    expected = html_code_lines(texts, base)
    expect(lines_match(lines, expected),
           "the copied code differs:\n  got:      " + "\n            ".join(map(repr, lines)) +
           "\n  expected: " + "\n            ".join(
               e.pattern if hasattr(e, "pattern") else repr(e) for e in expected))


def has_warning_sign(desk, window):
    """The yellow of the standard warning icon somewhere in the window's left quarter."""
    x, y, w, h = window.geometry()
    at = desk.grab()
    return any(r > 200 and g > 160 and b < 90
               for r, g, b in (at(x + i, y + j) for i in range(0, w // 4, 2) for j in range(0, h, 2)))


@road
def colour_to_clipboard(desk, work):
    """Select Color for the face, pure red in the colour dialog, Generate Code, Copy All."""
    d = Designer.launch(desk)
    d.select_part_color(0, "FF0000")
    d.wait_part_rgb("face", RED)
    expect(d.part_rgb("arrow") == (0, 0, 0), "the arrow changed with the face")
    d.expect_box_text(part_text_box(0), "FF0000")
    lines = d.generated_code()
    expect("   scrollbar-face-color: #FF0000;" in lines, "no red face line in the copied code")
    expect_code(lines, ["FF0000"] + START_TEXTS[1:])
    d.assert_alive()


@road
def save_close_load(desk, work):
    """Save under a new name (the 91 bytes), close without a question, restart, Load."""
    path = os.path.join(work, "red face.qmx")
    d = Designer.launch(desk)
    d.select_part_color(0, "FF0000")
    d.save_as(path)
    wait_until("the design file", lambda: os.path.exists(path))
    with open(path, "rb") as f:
        content = f.read()
    expect(content == RED_FACE_FILE, f"saved file differs: {content!r}")
    d.close_window()
    d.expect_ends_without_question()

    d = Designer.launch(desk)
    expect(d.part_rgb("face") == (0xC0, 0xC0, 0xC0), "the new run does not start grey")
    d.load(path)
    d.wait_part_rgb("face", RED)
    d.expect_box_text(part_text_box(0), "FF0000")
    # Loading leaves the design unchanged: closing asks nothing.
    d.close_window()
    d.expect_ends_without_question()


@road
def close_asks_and_no_ends(desk, work):
    """After a colour change, closing asks the save question; No ends the program unsaved."""
    d = Designer.launch(desk)
    resting = d.light_rgb()
    d.select_part_color(6, "00FF00")
    d.wait_part_rgb("track", GREEN)
    d.close_window()
    question = d.dialog("^Quillmere$")
    # The status lights turn grey and red while the program's message box is up.
    wait_until("the red light", lambda: d.light_rgb() != resting)
    r, g, b = d.light_rgb()
    expect(r > 150 and g < 100 and b < 100, f"panel 3 is not red: {(r, g, b)}")
    question.click(48 + 88 + 36, 176 + 12)  # No
    d.expect_ends_without_question()
    expect(not [f for f in os.listdir(work) if f.endswith(".qmx")], "something was saved")


@road
def bad_design_files(desk, work):
    """Random bytes and a 2-byte file give the message, an empty file nothing, a file cut
    after three parts loads those three; the program survives them all."""
    rng = random.Random(14)
    junk = bytes(rng.randrange(256) for _ in range(200))
    files = {
        "junk.qmx": junk if not junk.startswith(b"qmx") else b"x" + junk,
        "two.qmx": b"qm",
        "empty.qmx": b"",
        "cut.qmx": b"qmxnone" + b"AAAAAA0000FF" + b"BBBBBB00FF00" + b"CCCCCCFF0000",
    }
    for name, data in files.items():
        with open(os.path.join(work, name), "wb") as f:
            f.write(data)

    d = Designer.launch(desk)
    for name in ("junk.qmx", "two.qmx"):
        d.load(os.path.join(work, name))
        # The standard message box of X11 offers no way to read its text from outside: check
        # that it is the warning with its single button, and that the design stays as it was.
        box = d.dialog("^Quillmere$")
        expect(has_warning_sign(desk, box), f"{name}: no warning sign in the message box")
        box.keys("Return")
        box.wait_gone()
        d.assert_alive()
        expect(d.part_rgb("face") == (0xC0, 0xC0, 0xC0), f"{name} changed the design")

    d.load(os.path.join(work, "empty.qmx"))
    desk.assert_no_new_window([d.main], 1.5)
    d.assert_alive()
    expect(d.part_rgb("face") == (0xC0, 0xC0, 0xC0), "the empty file changed the design")

    d.load(os.path.join(work, "cut.qmx"))
    d.wait_part_rgb("highlight", BLUE)
    expect(d.part_rgb("face") == RED and d.part_rgb("arrow") == GREEN, "first parts not loaded")
    expect(d.part_rgb("track") == (0xE0, 0xE0, 0xE0), "a part after the cut changed")
    expect_code(d.generated_code(), ["FF0000", "00FF00", "0000FF"] + START_TEXTS[3:])
    d.assert_alive()


@road
def export_base_mode(desk, work):
    """Base mode on, export as HTML (the 22-line page), then as a style sheet under a name that
    already ends in ".css" (the ".css.css" file)."""
    d = Designer.launch(desk)
    d.click(CHK_BASE)
    # The product panel covers the mock-up in base mode.
    wait_until("the product panel", lambda: d.part_rgb("track") != (0xE0, 0xE0, 0xE0))

    d.export(1, os.path.join(work, "page"))
    page = os.path.join(work, "page.html")
    wait_until("page.html", lambda: os.path.exists(page))
    with open(page, "rb") as f:
        lines = f.read().decode("ascii").split("\r\n")
    expect(len(lines) == 22, f"the page has {len(lines)} lines")
    expect(lines[:6] == ["<html>", "", "<head>", " <title>", "  My Page", " </title>"],
           f"page head: {lines[:6]}")
    expect_code(lines[6:15], base="FFFFFF")
    expect(lines[15:] == ["</head>", "", "<body>", "", "</body>", "", "</html>"],
           f"page end: {lines[15:]}")

    d.export(0, os.path.join(work, "sheet.css"))
    sheet = os.path.join(work, "sheet.css.css")
    wait_until("sheet.css.css", lambda: os.path.exists(sheet))
    with open(sheet, "rb") as f:
        content = f.read()
    expect(content == b"body{\r\nscrollbar-base-color: #FFFFFF;\r\n}", f"style sheet: {content!r}")
    expect(not os.path.exists(os.path.join(work, "sheet.css")), "a file without the extension")
    # Neither export nor base mode changes the design: closing asks nothing.
    d.close_window()
    d.expect_ends_without_question()


@road
def capture_track(desk, work):
    """Capture Color for the track from a window of a known colour outside the program, OK;
    closing then asks the save question, and No ends the program."""
    colour = "3A7BC8"
    rgb = tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))
    desk.spawn(["/usr/bin/display", "-title", "swatch", "-geometry", "+20+480", "-size", "160x120",
                "xc:#" + colour], "swatch.log", env=desk.env())
    source = desk.wait_window("^swatch$")
    d = Designer.launch(desk)
    copied = d.capture(6, source, rgb)
    expect(copied == colour, f"the release copied {copied!r}")
    d.wait_part_rgb("track", rgb)
    expect(d.part_rgb("face") == (0xC0, 0xC0, 0xC0), "a part other than the track changed")
    d.expect_box_text(part_text_box(6), colour)

    d.close_without_saving(ignore=[source])


def preview_page_lines(texts):
    return (["<html>", "", "<head>", " <title>", "  Quillmere Preview", " </title>"]
            + html_code_lines(texts) +
            ["</head>", "", "<body>", " <p>", "  <b>",
             '   <font face="arial" color="000080" size="3">',
             "    Check it, this is your new scrollbar<br>", "   </font>", "  </B>",
             '  <font face="arial" size="1" color="FF0000">',
             "   Note: This preview can only be viewed<br>", "   with Internet Explorer 5.5 or later",
             "  </font>", " </p>", " <p>",
             '  <img border="0" src="handanim.gif" width="202" height="48">', " </P>",
             " " + "<br>" * 18, "</body>", "", "</html>"])


@road
def preview_window(desk, work):
    """Show Preview Window: the page beside the program holds the current design, and the
    embedded browser shows it with the design's colours on its scrollbar."""
    program_dir = os.path.dirname(desk.program)
    page = os.path.join(program_dir, "Preview", "qmx_preview.htm")
    if os.path.exists(page):
        os.remove(page)
    # Started as the installed program is, without the engine's sandbox switch: as root (CI),
    # the engine module must set it up itself instead of ending the program.
    d = Designer.launch(desk)
    d.select_part_color(0, "FF0000")
    d.keys("ctrl+p")
    window = d.dialog("^Quillmere - Preview$", timeout=30)
    with open(page, "rb") as f:
        lines = f.read().decode("ascii").split("\r\n")
    expect(lines_match(lines, preview_page_lines(["FF0000"] + START_TEXTS[1:])),
           "the preview page differs: " + "\n".join(map(repr, lines)))

    x, y, _, _ = window.geometry()

    def navy_text():
        at = desk.grab()
        return sum(1 for i in range(16, 16 + 281, 2) for j in range(16, 16 + 193, 2)
                   if at(x + i, y + j) == (0, 0, 0x80))

    wait_until("the page's navy heading in the browser", lambda: navy_text() > 20, timeout=30)

    def red_scrollbar():
        # The page is taller than the view: its scrollbar, at the view's right edge, wears the
        # design's colours, the thumb in the face's red.
        at = desk.grab()
        return sum(1 for i in range(16 + 281 - 20, 16 + 281) for j in range(16, 16 + 193)
                   if at(x + i, y + j) == RED)

    wait_until("the red thumb of the page's scrollbar", lambda: red_scrollbar() > 100)
    window.click(16 + 140, 224 + 12)  # Close
    window.wait_gone()
    d.assert_alive()
    d.close_without_saving()


@road
def modern_style_window(desk, work):
    """Preview > Modern Style (Ctrl+M): the sample page in the browser engine wears the design's
    colours, and the look and width chosen with the window's keys show on its scrollbar."""
    track = (0xE0, 0xC0, 0x60)
    d = Designer.launch(desk)
    d.select_part_color(0, "FF0000")
    d.select_part_color(6, "E0C060")
    d.keys("ctrl+m")
    window = d.dialog("^Quillmere - Modern Style$", timeout=30)
    x, y, _, _ = window.geometry()
    right, bottom = x + 16 + 360 - 1, y + 16 + 344 - 1  # the view's last column and row

    def page_bar():
        """The page's own scrollbar at the view's right edge: how many pixels of the track a row
        below the thumb has from the edge in, and the thumb's colour 40 pixels down, at the edge
        and 4 pixels in."""
        at = desk.grab()
        width = 0
        while width < 60 and at(right - width, bottom - 60) == track:
            width += 1
        return width, at(right, y + 16 + 40), at(right - 4, y + 16 + 40)

    wait_until("the classic 17-pixel bar with the red thumb",
               lambda: page_bar()[0] == 17 and page_bar()[2] == RED, timeout=30)
    window.keys("alt+l", "Down")  # Look: Flat
    window.keys("alt+w", "Down")  # Width: Thin (8 px)
    wait_until("the flat 8-pixel bar", lambda: page_bar()[0] == 8)
    width, edge, inside = page_bar()
    expect(edge == track and inside == RED,
           f"the flat thumb is not inset on the track: edge {edge}, inside {inside}")
    window.keys("alt+c")  # Close
    window.wait_gone()
    d.assert_alive()
    d.close_without_saving()


@road
def about_and_credits(desk, work):
    """Help > About: the about box, its credits window on navy, and OK."""
    d = Designer.launch(desk)
    d.keys("alt+h", "a")
    about = d.dialog("^About Quillmere$")
    about.click(360 + 40, 240 + 12)  # Credits
    credits = d.dialog("^Credits$", exclude=[about])
    cx, cy, cw, ch = credits.geometry()
    wait_until("the navy credits", lambda: desk.pixel(cx + 4, cy + ch - 4) == (0, 0, 0x80))
    credits.keys("alt+F4")  # its close box is the only way out
    credits.wait_gone()
    about.click(360 + 40, 200 + 12)  # OK
    about.wait_gone()
    d.close_window()
    d.expect_ends_without_question()


@road
def help_search(desk, work):
    """Help > Search: a word finds its page, and the result opens it."""
    d = Designer.launch(desk)
    expected = "Capturing a colour from the screen"
    found = {}

    def search():
        d.keys("alt+h", "s")  # shows the search page with the query field focused
        helpwin = d.dialog("^Quillmere Help")
        helpwin.keys("ctrl+a")
        helpwin.type("magnifier")
        helpwin.keys("Return")
        time.sleep(0.5)
        desk.set_clipboard("(marker)")
        helpwin.click(139, 400)  # the empty part of the result list
        helpwin.keys("ctrl+a", "ctrl+c")
        text = desk.clipboard() or ""
        found["window"], found["text"] = helpwin, text
        return expected in text

    # The first search of a run waits for the help to be indexed: try again until it answers.
    wait_until(f'"{expected}" among the results', search, timeout=40)
    helpwin = found["window"]
    helpwin.click(139, 400)
    helpwin.keys("Tab", "Return")  # the first result's link
    wait_until("the result's page to open",
               lambda: desk.find_windows("^Quillmere Help - " + expected + "$"))
    helpwin.keys("alt+F4")
    helpwin.wait_gone()
    d.close_window()
    d.expect_ends_without_question()


@road
def qmxc_matches_designer(desk, work):
    """A design made and saved in the designer: qmxc gives the same bytes as the designer's
    exports and code window, and refuses a damaged copy of the file with one clear line."""
    qmxc = os.path.join(os.path.dirname(desk.program), "qmxc")
    design = os.path.join(work, "design.qmx")
    d = Designer.launch(desk)
    d.select_part_color(0, "FF0000")
    d.select_part_color(6, "3A7BC8")
    d.save_as(design)
    d.export(1, os.path.join(work, "page"))
    d.export(2, os.path.join(work, "modern"))
    code = d.generated_code()
    d.close_window()
    d.expect_ends_without_question()

    def run(*args):
        return subprocess.run([qmxc, *args], capture_output=True, timeout=20)

    def read(name):
        with open(os.path.join(work, name), "rb") as f:
            return f.read()

    page = run("--page", design)
    expect(page.returncode == 0 and page.stdout == read("page.html"),
           f"qmxc --page differs from the exported page: {page.stdout[:200]!r}")
    out = os.path.join(work, "qmxc-modern.css")
    modern = run("--modern", "-o", out, design)
    expect(modern.returncode == 0 and read("qmxc-modern.css") == read("modern.css"),
           "qmxc --modern -o differs from the modern export")
    html = run("--html", design)
    expect(html.returncode == 0 and text_lines(html.stdout.decode()) == code,
           f"qmxc --html differs from the code window: {html.stdout!r}")

    damaged = os.path.join(work, "damaged.qmx")
    with open(damaged, "wb") as f:
        f.write(read("design.qmx")[:43])
    out = os.path.join(work, "damaged.css")
    bad = run("--css", "-o", out, damaged)
    err = bad.stderr.decode().strip()
    expect(bad.returncode not in (0, 2, 3, 4) and bad.stdout == b"", f"damaged file: {bad}")
    expect(len(err.splitlines()) == 1 and "damaged.qmx" in err, f"damaged file message {err!r}")
    expect(not os.path.exists(out), "qmxc wrote output for a damaged file")


@road
def import_old_page(desk, work):
    """File > Import (Ctrl+I) of an old page: its scrollbar shows in the mock-up, and the modern
    sheet exported from the designer holds the same rules, byte for byte, as qmxc --modern
    writes for that page; the imported design counts as unsaved."""
    qmxc = os.path.join(os.path.dirname(desk.program), "qmxc")
    page = os.path.join(work, "old forum.tpl")
    with open(page, "wb") as f:
        f.write(b"<html><head>\r\n<style type=\"text/css\">\r\n<!--\r\n"
                b"BODY {\r\n\tSCROLLBAR-FACE-COLOR: #3A7BC8;\r\n\tSCROLLBAR-ARROW-COLOR: #FFFF00;\r\n"
                b"\tSCROLLBAR-TRACK-COLOR: {T_TR_COLOR2};\r\n\tSCROLLBAR-HIGHLIGHT-COLOR: Lime\r\n}\r\n"
                b"-->\r\n</style>\r\n</head><body></body></html>\r\n")
    d = Designer.launch(desk)
    d.keys("ctrl+i")
    d.answer_file_dialog("^Import Style Sheet or Page$", page)
    d.wait_part_rgb("face", (0x3A, 0x7B, 0xC8))
    expect(d.part_rgb("highlight") == GREEN, "the highlight is not the page's lime")
    expect(d.part_rgb("track") == (0xE0, 0xE0, 0xE0), "the track left out is not the classic one")

    # Through the menu: the face box holds the focus, and a text box takes Ctrl+E as its own
    # End key.
    d.export(2, os.path.join(work, "modern"), open_keys=("alt+f", "e"))
    exported = os.path.join(work, "modern.css")
    wait_until("modern.css", lambda: os.path.exists(exported))
    with open(exported, "rb") as f:
        ours = f.read()
    res = subprocess.run([qmxc, "--modern", page], capture_output=True, timeout=20)
    expect(res.returncode == 0, f"qmxc --modern failed: {res.stderr!r}")
    theirs = res.stdout.split(b"\r\n")
    expect(theirs[:2] == [b"/* Scrollbar colours carried over by Quillmere */",
                          b"/* BODY, line 4 */"], f"qmxc's sheet begins {theirs[:2]!r}")
    expect(ours == b"\r\n".join([b"/* Scrollbar colours generated by Quillmere */"] + theirs[2:]),
           "the exported sheet differs from qmxc's rules for the page")
    d.expect_box_text(part_text_box(1), "FFFF00")

    d.close_without_saving()


def terminated(signum, frame):
    raise StepFailed("terminated from outside (ctest's timeout?)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--list", action="store_true", help="print the roads, one a line")
    parser.add_argument("--program")
    parser.add_argument("--workdir")
    parser.add_argument("road", nargs="?", choices=sorted(ROADS))
    args = parser.parse_args()
    if args.list:
        print("\n".join(ROADS))
        return 0
    if not (args.program and args.workdir and args.road):
        parser.error("--program, --workdir and a road are needed")
    if not have_tools():
        print("Xvfb, openbox, xdotool, xclip, x11-utils or ImageMagick missing: road skipped")
        return 77

    work = os.path.abspath(os.path.join(args.workdir, args.road))
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    # ctest's timeout ends us with SIGTERM: still clean up and leave a screenshot.
    signal.signal(signal.SIGTERM, terminated)
    desk = Desktop(work, os.path.abspath(args.program))
    started = time.monotonic()
    try:
        desk.start()
        ROADS[args.road](desk, work)
        print(f"{args.road}: passed in {time.monotonic() - started:.1f} s")
        return 0
    except Exception:
        traceback.print_exc()
        shot = os.path.join(work, "failure.png")
        if desk.display:
            desk.screenshot(shot)
            print(f"screenshot: {shot}")
        for log in sorted(os.listdir(work)):
            if log.endswith(".log"):
                with open(os.path.join(work, log), errors="replace") as f:
                    tail = f.read()[-2000:]
                if tail.strip():
                    print(f"--- {log}\n{tail}")
        return 1
    finally:
        desk.close()


if __name__ == "__main__":
    sys.exit(main())

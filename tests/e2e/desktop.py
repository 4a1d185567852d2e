"""A private X desktop for driving the built program from outside, as a user would.

Each Desktop starts its own Xvfb (a free display number chosen by the server itself), a real
window manager (openbox) and the program, and drives them only with what a user has: pointer
moves, clicks and keys through xdotool, the clipboard through xclip, the screen through
ImageMagick's import. Every wait is bounded; every process started here is ended by close(),
and dies with this script even if the script itself is killed.
"""

import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import time

SCREEN = (1024, 768)
STEP_TIMEOUT = 10.0  # seconds any one step may wait for the program
POLL = 0.1

_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    # A test killed by ctest's timeout must not leave servers or programs behind.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


class StepFailed(AssertionError):
    pass


def wait_until(what, predicate, timeout=STEP_TIMEOUT):
    """Polls predicate until it returns something true; fails naming `what` after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise StepFailed(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(POLL)


class Window:
    def __init__(self, desktop, wid, title):
        self.desktop = desktop
        self.wid = wid
        self.title = title

    def geometry(self):
        """(x, y, width, height) of the window's own area on the screen, frame excluded."""
        out = self.desktop.run(["xwininfo", "-id", str(self.wid)])
        value = lambda label: int(re.search(label + r":\s+(-?\d+)", out).group(1))
        return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                value("Height"))

    def point(self, x, y, top=0):
        """Screen point of (x, y) in the window's client area, which starts `top` pixels down
        (below a menu bar)."""
        gx, gy, _, _ = self.geometry()
        return gx + x, gy + top + y

    def click(self, x, y, top=0, button=1):
        sx, sy = self.point(x, y, top)
        self.desktop.click_at(sx, sy, button)

    def activate(self):
        self.desktop.xdotool("windowactivate", "--sync", str(self.wid))

    def keys(self, *keys):
        self.activate()
        time.sleep(0.1)
        self.desktop.xdotool("key", "--delay", "60", *keys)

    def type(self, text):
        self.activate()
        time.sleep(0.1)
        self.desktop.xdotool("type", "--delay", "25", text)

    def visible(self):
        return self.wid in self.desktop.visible_ids()

    def wait_gone(self, timeout=STEP_TIMEOUT):
        wait_until(f'window "{self.title}" to close', lambda: not self.visible(), timeout)


class Desktop:
    def __init__(self, workdir, program):
        self.workdir = workdir
        self.program = program
        self.home = os.path.join(workdir, "home")
        self.runtime = os.path.join(workdir, "runtime")
        for d in (self.home, self.runtime):
            os.makedirs(d, exist_ok=True)
        os.chmod(self.runtime, 0o700)
        self.procs = []
        self.display = None
        self.launches = 0

    # --- processes ---------------------------------------------------------------------------

    def env(self, **extra):
        # The engine's sandbox switch is left out: the program must cope without it, as installed.
        env = {k: v for k, v in os.environ.items()
               if k not in ("WAYLAND_DISPLAY", "SESSION_MANAGER", "QTWEBENGINE_DISABLE_SANDBOX")}
        env.update(DISPLAY=self.display, HOME=self.home, XDG_RUNTIME_DIR=self.runtime,
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_CACHE_HOME=os.path.join(self.home, ".cache"), QT_QPA_PLATFORM="xcb",
                   LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.update(extra)
        return env

    def spawn(self, argv, log, **kw):
        out = open(os.path.join(self.workdir, log), "ab")
        proc = subprocess.Popen(argv, stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                preexec_fn=_die_with_parent, **kw)
        out.close()
        self.procs.append(proc)
        return proc

    def start(self):
        read_fd, write_fd = os.pipe()
        w, h = SCREEN
        self.spawn(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{w}x{h}x24",
                    "-nolisten", "tcp", "-noreset"], "xvfb.log", pass_fds=(write_fd,))
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + 15
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([read_fd], [], [], left)[0]:
                raise StepFailed("Xvfb did not report its display number")
            chunk = os.read(read_fd, 16)
            if not chunk:
                raise StepFailed("Xvfb ended before it was ready")
            number += chunk
        os.close(read_fd)
        self.display = ":" + number.decode().strip()
        self.spawn(["openbox", "--sm-disable"], "openbox.log", env=self.env())
        wait_until("openbox to manage the screen", self._wm_running, 15)

    def _wm_running(self):
        out = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
        return "window id" in out

    def launch(self, **extra_env):
        """Starts the program as ./run.sh would and returns its process and main window."""
        self.launches += 1
        proc = self.spawn([self.program], f"quillmere-{self.launches}.log", cwd=self.workdir,
                          env=self.env(**extra_env), start_new_session=True)
        main = self.wait_window("^Quillmere$", timeout=30)
        # Wait for the first paint: the window's background colour shows on the screen.
        x, y, _, h = main.geometry()
        wait_until("the designer window to be drawn",
                   lambda: self.pixel(x + 300, y + h - 514 + 405) == (0x9A, 0xC0, 0xED))
        return proc, main

    def wait_exit(self, proc, timeout=STEP_TIMEOUT):
        try:
            return proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise StepFailed(f"the program (pid {proc.pid}) did not end within {timeout:.0f} s")

    def close(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                try:
                    if proc.pid == os.getpgid(proc.pid):
                        os.killpg(proc.pid, signal.SIGTERM)
                    else:
                        proc.terminate()
                except ProcessLookupError:
                    pass
        for proc in reversed(self.procs):
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait(5)
        self.procs.clear()

    # --- X tools -----------------------------------------------------------------------------

    def run(self, argv, check=True, timeout=10, data=None, binary=False):
        res = subprocess.run(argv, env=self.env(), capture_output=True, timeout=timeout,
                             input=data)
        if check and res.returncode != 0:
            raise StepFailed(f"{argv[0]} failed ({res.returncode}): {res.stderr.decode(errors='replace')}")
        return res.stdout if binary else res.stdout.decode(errors="replace")

    def xdotool(self, *args):
        return self.run(["xdotool", *args])

    def visible_ids(self):
        """The top-level windows the window manager shows, oldest first."""
        out = self.run(["xprop", "-root", "_NET_CLIENT_LIST"], check=False)
        return [int(w, 16) for w in re.findall(r"0x[0-9a-fA-F]+", out)]

    def windows(self):
        result = []
        for wid in self.visible_ids():
            title = self.run(["xdotool", "getwindowname", str(wid)], check=False).rstrip("\n")
            result.append(Window(self, wid, title))
        return result

    def find_windows(self, pattern, exclude=()):
        ids = {w.wid for w in exclude}
        return [w for w in self.windows() if re.search(pattern, w.title) and w.wid not in ids]

    def wait_window(self, pattern, timeout=STEP_TIMEOUT, exclude=()):
        """The visible window whose title matches `pattern`, once it is mapped and settled."""
        found = wait_until(f'a window titled /{pattern}/',
                           lambda: self.find_windows(pattern, exclude), timeout)
        # Give the toolkit a moment to put the keyboard focus into the new window.
        time.sleep(0.4)
        return found[0]

    def assert_no_new_window(self, known, seconds):
        ids = {w.wid for w in known}
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            extra = [w for w in self.windows() if w.wid not in ids]
            if extra:
                raise StepFailed("unexpected window(s): " + ", ".join(f'"{w.title}"' for w in extra))
            time.sleep(POLL)

    def pointer(self):
        out = self.xdotool("getmouselocation", "--shell")
        return int(re.search(r"X=(\d+)", out).group(1)), int(re.search(r"Y=(\d+)", out).group(1))

    def move_to(self, x, y):
        # --sync waits for the pointer to move, which it never does when it is there already.
        if self.pointer() != (x, y):
            self.xdotool("mousemove", "--sync", str(x), str(y))

    def click_at(self, x, y, button=1):
        self.move_to(x, y)
        time.sleep(0.05)
        self.xdotool("click", str(button))
        time.sleep(0.15)

    def clipboard(self):
        res = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env(),
                             capture_output=True, timeout=5)
        return res.stdout.decode(errors="replace") if res.returncode == 0 else None

    def set_clipboard(self, text):
        # xclip stays behind to serve the text until another client takes the clipboard or
        # the X server ends, so it needs no cleanup of its own.
        subprocess.run(["xclip", "-selection", "clipboard"], env=self.env(), input=text.encode(),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=5, check=True)
        wait_until("the clipboard to take a marker", lambda: self.clipboard() == text)

    def wait_clipboard(self, what, predicate, timeout=STEP_TIMEOUT):
        holder = {}

        def check():
            text = self.clipboard()
            holder["last"] = text
            return text is not None and predicate(text)

        try:
            wait_until(what, check, timeout)
        except StepFailed as e:
            raise StepFailed(f"{e}; the clipboard holds {holder.get('last')!r}") from None
        return holder["last"]

    def screenshot(self, path):
        subprocess.run(["/usr/bin/import", "-window", "root", path], env=self.env(), timeout=20,
                       capture_output=True)

    def grab(self):
        """The whole screen as a function (x, y) -> (r, g, b)."""
        data = self.run(["/usr/bin/import", "-window", "root", "-depth", "8", "ppm:-"], binary=True,
                        timeout=20)
        # P6 header: magic, width, height, maxval, each followed by one blank.
        fields = data.split(maxsplit=4)
        width, height = int(fields[1]), int(fields[2])
        pixels = fields[4]
        assert len(pixels) >= width * height * 3, "short screen grab"

        def at(x, y):
            i = (y * width + x) * 3
            return tuple(pixels[i:i + 3])

        return at

    def pixel(self, x, y):
        data = self.run(["/usr/bin/import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8",
                         "rgb:-"], binary=True, timeout=20)
        return tuple(data[:3])


def have_tools():
    return all(shutil.which(t) for t in ("Xvfb", "openbox", "xdotool", "xclip", "xwininfo", "xprop")) \
        and os.path.exists("/usr/bin/import")

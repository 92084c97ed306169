#!/usr/bin/python3
"""Ends the real game from outside, as a desktop session does, and checks that
it saved its place and ended cleanly.

For every way of ending (SIGTERM, SIGHUP, SIGINT, the session manager ending
the session, the X server killed under it, the Wayland compositor killed under
it), each on a private display of its
own with a window manager: it runs the quorvel binary over a temporary
folder with a word list of its own, moves on two words with F2 (or opens the
word list editor or the exit question first), ends it, and then reads the
exit status, the settings file and the word list.
Exit status: 0 passed, 1 failed, 77 skipped (Xvfb, openbox, xdotool or xprop missing).

    session_end.py --bin build/bin [--session-manager build/tests/tiny_session_manager]
"""

import argparse
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from xserver import (WAIT_SECONDS, Failure, end_process, log, log_tail, start_xvfb,
                     wait_for, word_file)

SKIP = 77
WORDS = ["ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT"]


class Display:
    """A private X server with openbox on it, or a headless weston."""

    def __init__(self, workdir, wayland=False):
        self.workdir = workdir
        self.wayland = wayland
        self.procs = []
        self.env = dict(os.environ)
        self.server = None

    def _spawn(self, args, **kw):
        logfile = open(os.path.join(self.workdir, os.path.basename(args[0]) + ".log"), "ab")
        p = subprocess.Popen(args, env=self.env, stdout=logfile, stderr=logfile,
                             start_new_session=True, **kw)
        self.procs.append(p)
        return p

    def start(self):
        runtime = os.path.join(self.workdir, "run")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self.env["XDG_RUNTIME_DIR"] = runtime
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "SESSION_MANAGER"):
            self.env.pop(name, None)
        if self.wayland:
            self._start_weston(runtime)
        else:
            self._start_x()

    def _start_x(self):
        self.server, display = start_xvfb(self._spawn, "1024x768", WAIT_SECONDS)
        if not display:
            raise Failure("Xvfb did not start")
        self.env["DISPLAY"] = display
        self.env["QT_QPA_PLATFORM"] = "xcb"
        # Its own configuration folder: nothing of the user's or of other runs.
        self.env["XDG_CONFIG_HOME"] = os.path.join(self.workdir, "config")
        wait_for("Xvfb to answer", self._server_answers)
        # A window mapped before the window manager runs is not given the
        # focus. An openbox that could not open the display is started again.
        openbox = None

        def managed():
            nonlocal openbox
            if openbox is None or openbox.poll() is not None:
                openbox = self._spawn(["openbox", "--sm-disable"])
            return self._window_manager_running()

        try:
            wait_for("openbox to manage the screen", managed)
        except Failure as e:
            raise Failure("%s; openbox said: %s" % (e, log_tail(self.workdir, "openbox.log")))

    def _server_answers(self):
        if self.server.poll() is not None:
            raise Failure("Xvfb ended: " + log_tail(self.workdir, "Xvfb.log"))
        return subprocess.run(["xprop", "-root", "-len", "0", "_NET_SUPPORTED"], env=self.env,
                              capture_output=True).returncode == 0

    def _window_manager_running(self):
        out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                             capture_output=True, text=True).stdout
        return "window id" in out

    def _start_weston(self, runtime):
        socket = "quorvel-session-end"
        self.server = self._spawn(["weston", "--backend=headless-backend.so", "--socket=" + socket,
                                   "--idle-time=0", "--width=1024", "--height=768"])
        wait_for("weston's socket", lambda: os.path.exists(os.path.join(runtime, socket)))
        self.env["WAYLAND_DISPLAY"] = socket
        self.env["QT_QPA_PLATFORM"] = "wayland"

    def kill_server(self):
        self.server.kill()
        self.server.wait()

    def stop(self):
        for p in reversed(self.procs):
            end_process(p)


class Game:
    def __init__(self, bindir, workdir, display, place, session_manager=None):
        self.workdir = workdir
        self.display = display
        self.prog = os.path.join(workdir, "prog")
        os.makedirs(self.prog)
        for name in os.listdir(bindir):
            lower = name.lower()
            if name == "quorvel" or lower.endswith((".bmp", ".wav", ".html")):
                shutil.copy2(os.path.join(bindir, name), self.prog)
        self.words = os.path.join(self.prog, "Quorvel.dat")
        with open(self.words, "wb") as f:
            f.write(word_file(WORDS))
        home = os.path.join(workdir, "home")
        os.makedirs(home)
        self.settings = os.path.join(home, ".config", "Brannix", "Quorvel.conf")
        os.makedirs(os.path.dirname(self.settings))
        with open(self.settings, "w", encoding="utf-8") as f:
            f.write("[MainForm]\nRecKey=%d\nStatusBar=1\n" % place)
        self.env = dict(display.env)
        self.env.update({"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                         "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
                         "LANG": "C.UTF-8", "LANGUAGE": ""})
        if display.wayland:
            self.env["WAYLAND_DEBUG"] = "client"  # the window's requests, to wait on
        self.session = None
        if session_manager:
            self.session = SessionManager(session_manager, workdir)
            self.env["SESSION_MANAGER"] = self.session.address
        self.log = os.path.join(workdir, "quorvel.log")
        self.proc = subprocess.Popen([os.path.join(self.prog, "quorvel")], env=self.env,
                                     stdout=open(self.log, "ab"), stderr=subprocess.STDOUT,
                                     start_new_session=True)

    def rec_key(self):
        try:
            text = open(self.settings, encoding="utf-8").read()
        except OSError:
            return None
        match = re.search(r"^RecKey=(-?\d+)\s*$", text, re.M)
        return int(match.group(1)) if match else None

    def wait_for_place(self, place):
        wait_for("RecKey=%d in the settings (it holds %r)" % (place, self.rec_key()),
                 lambda: self.rec_key() == place)

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + list(args), env=self.env, capture_output=True,
                              text=True).stdout.split()

    def windows(self, name=None):
        args = ["search", "--onlyvisible", "--pid", str(self.proc.pid)]
        if name:
            args += ["--name", "^" + re.escape(name) + "$"]
        return self.xdotool(*args)

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--clearmodifiers"] + list(keys), env=self.env,
                       check=True)

    def wait_for_main_window(self):
        main = wait_for("the main window", lambda: self.windows("Quorvel"))[0]
        wait_for("the main window to have the focus",
                 lambda: self.xdotool("getwindowfocus") == [main])

    def open_window(self, keys, name):
        before = set(self.windows())
        for k in keys:
            count = len(self.windows())
            self.key(k)
            if k != keys[-1]:
                wait_for("the menu to open after " + k, lambda: len(self.windows()) > count)
        wait_for("the window '%s'" % name, lambda: set(self.windows(name)) - before)

    def wait_for_end(self):
        try:
            return self.proc.wait(WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not end")

    def output(self):
        return open(self.log, encoding="utf-8", errors="replace").read()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.session:
            self.session.stop()


class SessionManager:
    """tiny_session_manager: the session's end as a logout makes it."""

    def __init__(self, program, workdir):
        self.out = os.path.join(workdir, "session.log")
        self.proc = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=open(self.out, "w"),
                                     stderr=subprocess.STDOUT, start_new_session=True)
        line = wait_for("the session manager's address",
                        lambda: next((l for l in self.said() if l.startswith("SESSION_MANAGER=")),
                                     None))
        self.address = line.split("=", 1)[1]

    def said(self):
        return open(self.out, errors="replace").read().splitlines()

    def end_session(self):
        wait_for("the game to register with the session manager",
                 lambda: "registered" in self.said())
        self.proc.stdin.write(b"shutdown\n")
        self.proc.stdin.flush()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


# Each case: its name, what is open when the end comes (None, "editor" or
# "question"), how the end comes, and the exit status that must say so.
X_CASES = [
    ("SIGTERM", None, signal.SIGTERM, 143),
    ("SIGHUP", None, signal.SIGHUP, 129),
    ("SIGINT", None, signal.SIGINT, 130),
    ("X server killed", None, "server", 1),
    ("SIGTERM with the exit question open", "question", signal.SIGTERM, 143),
    ("SIGTERM with the word list editor open", "editor", signal.SIGTERM, 143),
    ("X server killed with the word list editor open", "editor", "server", 1),
]


def run_case(bindir, name, opened, end, status, wayland=False, session_manager=None):
    workdir = tempfile.mkdtemp(prefix="quorvel-end-")
    display = Display(workdir, wayland)
    game = None
    try:
        display.start()
        game = Game(bindir, workdir, display, place=2,
                    session_manager=session_manager if end == "session" else None)
        place = 2
        if not wayland:
            # New Game keeps the place as it moves on.
            game.wait_for_main_window()
            game.key("F2")
            game.wait_for_place(3)
            game.key("F2")
            game.wait_for_place(4)
            place = 4
        else:
            # No keys reach weston's clients: the game shows its window, and
            # the place it started at is what must be kept.
            wait_for("the main window on weston",
                     lambda: 'set_title("Quorvel")' in game.output())
            if opened == "editor":
                game.open_window(["alt+f", "w"], "Add Words")
            elif opened == "question":
                game.open_window(["F3"], "Confirm")
        before = open(game.words, "rb").read()
        if end == "server":
            display.kill_server()
        elif end == "session":
            game.session.end_session()
        else:
            game.proc.send_signal(end)
        got = game.wait_for_end()
        output = game.output()
        if got != status:
            raise Failure("exit status %d, not %d; the game said:\n%s" % (got, status, output))
        if game.rec_key() != place:
            raise Failure("RecKey is %r after the end, not %d" % (game.rec_key(), place))
        if "StatusBar=1" not in open(game.settings, encoding="utf-8").read():
            raise Failure("the status bar setting was lost")
        if open(game.words, "rb").read() != before:
            raise Failure("the word list changed, though no word was typed")
        if "saving the place" not in output and not wayland:
            raise Failure("the game did not say why it ended:\n" + output)
        if end == "session":
            said = game.session.said()
            if "saved 1" not in said or "interact" in said:
                raise Failure("to the session manager the game said: %s" % said)

        log("ok: %s: exit %d, RecKey %d" % (name, got, place))
        return True
    except Failure as e:
        log("FAILED: %s: %s" % (name, e))
        return False
    finally:
        if game:
            game.stop()
        display.stop()
        shutil.rmtree(workdir, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bin", required=True, help="folder with quorvel and its data")
    parser.add_argument("--session-manager", help="tiny_session_manager, to end a session")
    args = parser.parse_args()
    for tool in ("Xvfb", "openbox", "xdotool", "xprop"):
        if not shutil.which(tool):
            print("SKIPPED: %s is not installed" % tool)
            sys.exit(SKIP)
    ok = all([run_case(args.bin, *case) for case in X_CASES])
    if args.session_manager:
        ok = run_case(args.bin, "session manager ends the session", None, "session", 0,
                      session_manager=args.session_manager) and ok
    else:
        log("not tried: the session's end (tiny_session_manager was not built: no libSM)")
    # Qt's Wayland plugin ends the process itself (_exit(1)) when the
    # compositor goes; what the game has saved by then is what is kept.
    if shutil.which("weston") and glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-*.so"):
        ok = run_case(args.bin, "Wayland compositor killed", None, "server", 1, True) and ok
    else:
        log("not tried: the Wayland compositor killed (weston or qt6-wayland is missing)")
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""The real game under Wayland, natively (Qt's Wayland plugin), on the two
headless compositors a test can start: sway and weston.

Under sway (driven through swaymsg, wtype and grim):
  - tiled, as sway places a new window: it takes the whole tile;
  - floating: it fits the output with sway's title bar and border, at
    1920x1080 and 1024x768, and sway centres it;
  - the About box, the word list editor and a message box are the main
    window's own (xdg_toplevel.set_parent) and centred on it;
  - a move changes no pixel; a resize and fullscreen rescale it, and going
    back gives the same pixels;
  - moved to a second output at scale 2 it keeps its logical size and draws
    its picture from the double-size bitmap at twice the pixels, unblurred;
  - a game won and a game lost by keys.
Under weston (Qt draws the frame itself; no keys reach a client of a headless
weston, so nothing that needs the player's keys is tried there): the window
with Qt's frame fits the output at scale 1 and 2, and draws its picture sharp.

sway refuses to run as root: as root the script runs the compositors and the
game as the system user quorvel-test (made when missing), each with a runtime
folder of its own. Exit status: 0 passed, 1 failed, 77 skipped (no compositor,
no Qt Wayland plugin, or no unprivileged user to be had).

    on_wayland.py --bin build/bin [--shots DIR]
"""

import argparse
import glob
import json
import os
import pwd
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from xserver import Failure, end_process, log, log_tail, wait_for, word_file

SKIP = 77
TEST_USER = "quorvel-test"
KEY_PRESS = re.compile(r"wl_keyboard@\d+\.key\(\d+, \d+, \d+, 1\)")
APP_ID = "org.quorvel.Quorvel"
# A first run plays record 1; New Game the next one.
WORDS = ["ZERO", "KAYAK", "BOX", "LEMON"]
WIN_WORD, LOSE_WORD = WORDS[1], WORDS[2]


# ------------------------------------------------------------------ pictures

class Image:
    """RGB pixels, row by row."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def crop(self, x, y, w, h):
        return Image(w, h, [r[3 * x:3 * (x + w)] for r in self.rows[y:y + h]])

    def find(self, pic):
        """Every place where pic shows exactly, as (x, y)."""
        found = []
        first = pic.rows[0]
        for y in range(self.height - pic.height + 1):
            start = 0
            while True:
                i = self.rows[y].find(first, start)
                if i < 0:
                    break
                start = i + 1
                if i % 3 or i // 3 + pic.width > self.width:
                    continue
                x = i // 3
                if all(self.rows[y + k][3 * x:3 * (x + pic.width)] == pic.rows[k]
                       for k in range(1, pic.height)):
                    found.append((x, y))
        return found

    def differing(self, other):
        """Pixels that differ; -1 when the sizes do."""
        if (self.width, self.height) != (other.width, other.height):
            return -1
        n = 0
        for a, b in zip(self.rows, other.rows):
            if a != b:
                n += sum(1 for k in range(0, len(a), 3) if a[k:k + 3] != b[k:k + 3])
        return n

    def save_png(self, path):
        raw = b"".join(b"\0" + r for r in self.rows)

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" +
                    chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)) +
                    chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def read_ppm(path):
    data = open(path, "rb").read()
    magic, size, depth, pixels = data.split(b"\n", 3)
    if magic != b"P6" or depth != b"255":
        raise Failure("not a picture grim writes: " + path)
    w, h = map(int, size.split())
    return Image(w, h, [pixels[3 * w * y:3 * w * (y + 1)] for y in range(h)])


def read_bmp(path):
    data = open(path, "rb").read()
    offset = struct.unpack("<I", data[10:14])[0]
    w, h = struct.unpack("<ii", data[18:26])
    if struct.unpack("<H", data[28:30])[0] != 24:
        raise Failure("not a 24-bit bitmap: " + path)
    stride = (3 * w + 3) & ~3
    rows = []
    for y in range(abs(h)):
        at = offset + (abs(h) - 1 - y if h > 0 else y) * stride
        bgr = data[at:at + 3 * w]
        rgb = bytearray(len(bgr))
        rgb[0::3], rgb[1::3], rgb[2::3] = bgr[2::3], bgr[1::3], bgr[0::3]
        rows.append(bytes(rgb))
    return Image(w, abs(h), rows)


def read_png(path):
    """weston's screenshots, through GdkPixbuf (None without it)."""
    try:
        import gi
        gi.require_version("GdkPixbuf", "2.0")
        from gi.repository import GdkPixbuf
    except (ImportError, ValueError):
        return None
    pixbuf = GdkPixbuf.Pixbuf.new_from_file(path)
    w, h, n = pixbuf.get_width(), pixbuf.get_height(), pixbuf.get_n_channels()
    stride, data = pixbuf.get_rowstride(), pixbuf.get_pixels()
    rows = []
    for y in range(h):
        line = data[y * stride:y * stride + n * w]
        if n == 4:
            rgb = bytearray(3 * w)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[0::4], line[1::4], line[2::4]
            line = bytes(rgb)
        rows.append(bytes(line))
    return Image(w, h, rows)


# ---------------------------------------------------------- the test's user

class User:
    """Who the compositors and the game run as: quorvel-test when the script
    is root, else the one running it."""

    def __init__(self):
        self.root = os.geteuid() == 0
        if not self.root:
            self.uid, self.gid = os.geteuid(), os.getegid()
            return
        try:
            entry = pwd.getpwnam(TEST_USER)
        except KeyError:
            made = subprocess.run(["useradd", "--system", "--no-create-home", "--home-dir",
                                   "/nonexistent", "--shell", "/usr/sbin/nologin", TEST_USER],
                                  capture_output=True, text=True)
            try:
                entry = pwd.getpwnam(TEST_USER)
            except KeyError:
                raise Skip("sway will not run as root, and the user %s could not be made: %s"
                           % (TEST_USER, (made.stderr or made.stdout).strip()))
        self.uid, self.gid = entry.pw_uid, entry.pw_gid

    def popen_args(self):
        return {"user": self.uid, "group": self.gid, "extra_groups": []} if self.root else {}

    def own(self, path):
        if self.root:
            for folder, dirs, files in os.walk(path):
                os.chown(folder, self.uid, self.gid)
                for name in files:
                    os.chown(os.path.join(folder, name), self.uid, self.gid)


class Skip(Exception):
    pass


# ---------------------------------------------------------------- a session

class Session:
    """A compositor, the game's program folder and its home, all of the test
    user's; every process started here ends with the session."""

    def __init__(self, user, bindir, name):
        self.user = user
        self.workdir = tempfile.mkdtemp(prefix="quorvel-%s-" % name)
        self.runtime = os.path.join(self.workdir, "run")
        os.makedirs(self.runtime, mode=0o700)
        self.prog = os.path.join(self.workdir, "prog")
        os.makedirs(self.prog)
        for entry in os.listdir(bindir):
            if entry == "quorvel" or entry.lower().endswith((".bmp", ".wav", ".html")):
                shutil.copy2(os.path.join(bindir, entry), self.prog)
        with open(os.path.join(self.prog, "Quorvel.dat"), "wb") as f:
            f.write(word_file(WORDS))
        self.home = os.path.join(self.workdir, "home")
        os.makedirs(self.home)
        user.own(self.workdir)
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home,
                    "XDG_RUNTIME_DIR": self.runtime,
                    "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
                    "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
                    "LANG": "C.UTF-8", "LANGUAGE": ""}
        self.procs = []
        self.game = None

    def spawn(self, args, log_name=None, env=None, **kw):
        out = open(os.path.join(self.workdir, log_name or os.path.basename(args[0]) + ".log"), "ab")
        p = subprocess.Popen(args, env=env or self.env, stdout=out, stderr=subprocess.STDOUT,
                             start_new_session=True, cwd=self.workdir, **self.user.popen_args(),
                             **kw)
        self.procs.append(p)
        return p

    def run(self, args, check=True):
        done = subprocess.run(args, env=self.env, capture_output=True, cwd=self.workdir,
                              **self.user.popen_args())
        if check and done.returncode != 0:
            raise Failure("%s failed: %s" % (" ".join(args), done.stderr.decode(errors="replace")))
        return done.stdout

    def start_game(self):
        if self.game and self.game.proc.poll() is None:
            end_process(self.game.proc)
        # A first run each time: the same word, whatever the last one saved.
        shutil.rmtree(os.path.join(self.home, ".config"), ignore_errors=True)
        self.game = Game(self)
        return self.game

    def stop(self):
        for p in reversed(self.procs):
            end_process(p)
        shutil.rmtree(self.workdir, ignore_errors=True)


class Game:
    """The game with Wayland's client side of the talk logged, read as it
    comes: what it asks of the compositor is what is checked."""

    def __init__(self, session):
        self.session = session
        env = dict(session.env)
        env.update({"QT_QPA_PLATFORM": "wayland", "WAYLAND_DEBUG": "client"})
        self.log_name = "quorvel-%d.log" % len(session.procs)
        self.log = os.path.join(session.workdir, self.log_name)
        self.proc = session.spawn([os.path.join(session.prog, "quorvel")], self.log_name, env)

    def said(self):
        if self.proc.poll() is not None:
            raise Failure("the game ended (%d): %s" %
                          (self.proc.returncode, log_tail(self.session.workdir, self.log_name)))
        return open(self.log, errors="replace").read()

    def toplevels(self):
        """Each xdg_toplevel the game made, by id: its title and parent."""
        made = {}
        for line in self.said().splitlines():
            m = re.search(r"-> xdg_toplevel@(\d+)\.(set_title|set_parent)\((.*)\)$", line)
            if m:
                made.setdefault(m.group(1), {"title": None, "parent": None})
                if m.group(2) == "set_title":
                    made[m.group(1)]["title"] = json.loads(m.group(3))
                else:
                    p = re.match(r"xdg_toplevel@(\d+)", m.group(3))
                    made[m.group(1)]["parent"] = p.group(1) if p else None
        return made

    def main_toplevel(self):
        return next((k for k, v in self.toplevels().items() if v["title"] == "Quorvel"), None)

    def buffer_scale(self):
        scales = re.findall(r"-> wl_surface@\d+\.set_buffer_scale\((\d+)\)", self.said())
        return int(scales[-1]) if scales else 1

    def window_geometry(self):
        sizes = re.findall(r"-> xdg_surface@\d+\.set_window_geometry\((-?\d+), (-?\d+), (\d+), (\d+)\)",
                           self.said())
        return tuple(map(int, sizes[-1])) if sizes else None



# ---------------------------------------------------------------------- sway

class Sway:
    def __init__(self, user, bindir):
        self.s = Session(user, bindir, "sway")
        config = os.path.join(self.s.workdir, "config")
        with open(config, "w") as f:
            f.write("xwayland disable\n"
                    "output HEADLESS-1 mode 1920x1080 position 0 0\n")
        self.s.user.own(config)
        env = dict(self.s.env)
        env.update({"WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1"})
        self.proc = self.s.spawn(["sway", "-c", config], "sway.log", env)
        sock = wait_for("sway's sockets", self._sockets)
        self.s.env["SWAYSOCK"] = sock
        self.s.env["WAYLAND_DISPLAY"] = "wayland-1"
        wait_for("sway to answer", lambda: self.msg("-t", "get_version", check=False))

    def _sockets(self):
        if self.proc.poll() is not None:
            raise Failure("sway ended: " + log_tail(self.s.workdir, "sway.log"))
        ipc = glob.glob(os.path.join(self.s.runtime, "sway-ipc.*.sock"))
        return ipc[0] if ipc and os.path.exists(os.path.join(self.s.runtime, "wayland-1")) else None

    def msg(self, *args, check=True):
        out = self.s.run(["swaymsg", "-r"] + list(args), check=check)
        try:
            reply = json.loads(out) if out else None
        except ValueError:
            reply = None
        if (check and args[0] != "-t" and isinstance(reply, list) and
                not all(r.get("success") for r in reply)):
            raise Failure("swaymsg %s: %s" % (" ".join(args), reply))
        return reply

    def outputs(self):
        return {o["name"]: o for o in self.msg("-t", "get_outputs")}

    def windows(self, pid):
        """The game's windows: title, the whole frame (title bar and border
        included), the window's own rectangle on the screen, and whether tiled."""
        found = []

        def walk(node, floating):
            if node.get("pid") == pid:
                r, d, w = node["rect"], node["deco_rect"], node["window_rect"]
                # The title bar's rectangle is relative to the container's parent
                # for a tiled window, and absolute for a floating one.
                top = r["y"] - d["height"] if d["height"] else r["y"]
                found.append({"title": node["name"], "floating": floating,
                              "box": (r["x"], r["y"], r["width"], r["height"]),
                              "frame": (r["x"], top, r["width"], r["height"] + r["y"] - top),
                              "area": (r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"]),
                              "output": None, "focused": node.get("focused"),
                              "fullscreen": node.get("fullscreen_mode", 0)})
            for c in node.get("nodes", []):
                walk(c, floating)
            for c in node.get("floating_nodes", []):
                walk(c, True)
        for output in self.msg("-t", "get_tree")["nodes"]:
            before = len(found)
            walk(output, False)
            for w in found[before:]:
                w["output"] = output["name"]
        return found

    def window(self, game, title):
        return next((w for w in self.windows(game.proc.pid) if w["title"] == title), None)

    def capture(self, output):
        path = os.path.join(self.s.workdir, "shot.ppm")
        self.s.run(["grim", "-t", "ppm", "-o", output, path])
        return read_ppm(path)

    def keys(self, game, *args, presses, until, what):
        """Keys by wtype, held on its keyboard until what they must do is done
        (until()): wtype's keyboard comes and goes with it, and a keyboard
        that goes takes the focus along, as if unplugged, before the game may
        have acted on the keys. The game may also take the new keyboard in
        only after keys were sent to it: wtype pauses before them, and they
        are sent again when none reached the game."""
        gone = re.compile(r"wl_seat@\d+\.capabilities\(0\)")
        for attempt in range(3):
            start = len(game.said())
            wtype = subprocess.Popen(["wtype", "-s", "150"] + list(args) + ["-s", "20000"],
                                     env=self.s.env, cwd=self.s.workdir,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     **self.s.user.popen_args())
            try:
                wait_for("the keys %s to reach the game" % (args,),
                         lambda: len(KEY_PRESS.findall(game.said(), start)) >= presses or
                         wtype.poll() is not None)
                if len(KEY_PRESS.findall(game.said(), start)) >= presses:
                    wait_for(what, until)
            finally:
                end_process(wtype)
            wait_for("the game to see wtype's keyboard go", lambda: gone.search(game.said(), start))
            said = game.said()
            got = len(KEY_PRESS.findall(said, start, gone.search(said, start).end()))
            if got == presses:
                return
            if got:
                raise Failure("of the keys %s only %d of %d reached the game" % (args, got, presses))
            log("the keys %s reached no keyboard of the game's; sent again" % (args,))
        raise Failure("the keys %s never reached the game" % (args,))

    def stop(self):
        self.s.stop()


def centred(outer, inner, slack=3):
    """Margins of inner in outer (left, right, top, bottom), and whether centred."""
    left, top = inner[0] - outer[0], inner[1] - outer[1]
    right = outer[0] + outer[2] - inner[0] - inner[2]
    bottom = outer[1] + outer[3] - inner[1] - inner[3]
    return (left, right, top, bottom), abs(left - right) <= slack and abs(top - bottom) <= slack


def inside(outer, inner):
    return (inner[0] >= outer[0] and inner[1] >= outer[1] and
            inner[0] + inner[2] <= outer[0] + outer[2] and inner[1] + inner[3] <= outer[1] + outer[3])


def rect_text(r):
    return "%dx%d at %d,%d" % (r[2], r[3], r[0], r[1])


class SwayChecks:
    def __init__(self, sway, prog, shots):
        self.sway, self.prog, self.shots = sway, prog, shots
        self.picture = read_bmp(os.path.join(prog, "quorvel0.bmp"))
        self.picture2x = read_bmp(os.path.join(prog, "quorvel0@2x.bmp"))
        self.failures = []

    def check(self, ok, what):
        if ok:
            log("ok: sway: " + what)
        else:
            log("FAILED: sway: " + what)
            self.failures.append(what)

    def shot(self, name, output="HEADLESS-1"):
        if self.shots:
            self.sway.capture(output).save_png(os.path.join(self.shots, "sway-%s.png" % name))

    def start(self):
        game = self.sway.s.start_game()
        main = wait_for("the main window in sway's tree",
                        lambda: self.sway.window(game, "Quorvel") if game.said() else None)
        # Its first frame drawn at the size sway gave it.
        wait_for("the main window at its place",
                 lambda: game.window_geometry() and
                 game.window_geometry()[2:] == self.sway.window(game, "Quorvel")["area"][2:])
        return game, self.sway.window(game, "Quorvel") or main

    def output_rect(self, name):
        r = self.sway.outputs()[name]["rect"]
        return (r["x"], r["y"], r["width"], r["height"])

    def tiled(self):
        self.sway.msg("output", "HEADLESS-1", "mode", "1920x1080")
        game, main = self.start()
        out = self.output_rect("HEADLESS-1")
        self.check(not main["floating"] and main["frame"] == out and
                   game.window_geometry()[2:] == main["area"][2:],
                   "tiled, the window takes the whole output with its title bar and border: "
                   "frame %s, window %s, the game's geometry %s"
                   % (rect_text(main["frame"]), rect_text(main["area"]), game.window_geometry()))
        self.shot("tiled-1920x1080")

    def floating_fit(self, mode):
        self.sway.msg("output", "HEADLESS-1", "mode", mode)
        game, main = self.start()
        out = self.output_rect("HEADLESS-1")
        margins, _ = centred(out, main["frame"])
        # sway centres the window with its border but without its title bar;
        # where it goes is sway's alone.
        _, area_centred = centred(out, main["box"])
        self.check(main["floating"] and inside(out, main["frame"]) and area_centred,
                   "floating at %s the frame %s fits the output, margins left %d right %d top %d "
                   "bottom %d (sway centres it below its %d-pixel title bar)"
                   % (mode, rect_text(main["frame"]), *margins, main["area"][1] - main["frame"][1]))
        return game, main

    def owned_windows(self, game, main):
        """The About box, the word list editor and a message box: the main
        window's own, centred on it, and closed by their keys."""
        cases = [
            ("About", ["-M", "alt", "-k", "h", "-m", "alt", "-s", "300", "-k", "a"], 2,
             ["-k", "Escape"], 1),
            ("Add Words", ["-M", "alt", "-k", "f", "-m", "alt", "-s", "300", "-k", "w"], 2,
             ["-M", "ctrl", "-k", "q", "-m", "ctrl"], 1),
            ("Confirm", ["-k", "F3"], 1, ["-k", "n"], 1),
        ]
        for title, keys, presses, close, close_presses in cases:
            self.sway.keys(game, *keys, presses=presses, until=lambda: self.sway.window(game, title),
                           what="the window '%s'" % title)
            wait_for("the window '%s' drawn" % title,
                     lambda: self.sway.window(game, title)["area"][2] > 0)
            box = self.sway.window(game, title)
            made = game.toplevels()
            own = [k for k, v in made.items() if v["title"] == title]
            parent = own and made[own[-1]]["parent"]
            (left, right, top, bottom), ok = centred(main["area"], box["area"])
            self.check(parent == game.main_toplevel() and box["floating"] and ok,
                       "'%s' belongs to the main window (parent %s of %s) and is centred on it: "
                       "left %d right %d top %d bottom %d"
                       % (title, parent, game.main_toplevel(), left, right, top, bottom))
            if title == "About":
                self.shot("about")
            self.sway.keys(game, *close, presses=close_presses,
                           until=lambda: not self.sway.window(game, title),
                           what="the window '%s' to close" % title)

    def resize_and_fullscreen(self, game, main):
        before = self.sway.capture("HEADLESS-1").crop(*main["area"])
        fitted = main["area"][2:]
        larger = (fitted[0] * 3 // 2, fitted[1] * 5 // 4)
        sel = "[app_id=%s]" % APP_ID
        # sway's size is the frame's: the title bar and the border with it.
        dw, dh = main["frame"][2] - fitted[0], main["frame"][3] - fitted[1]
        steps = [
            ("moved", ("move", "position", "16", "40"),
             lambda w: w["area"][:2] != main["area"][:2]),
            ("resized to %dx%d" % larger,
             ("resize", "set", str(larger[0] + dw), str(larger[1] + dh)),
             lambda w: w["area"][2:] == larger),
            ("resized back", ("resize", "set", str(fitted[0] + dw), str(fitted[1] + dh)),
             lambda w: w["area"][2:] == fitted),
            ("fullscreen", ("fullscreen", "enable"), lambda w: w["fullscreen"] == 1),
            ("back from fullscreen", ("fullscreen", "disable"),
             lambda w: w["fullscreen"] == 0 and w["area"][2:] == fitted),
        ]
        for name, command, done in steps:
            self.sway.msg(sel, *command)
            w = wait_for("the window " + name,
                         lambda: (lambda w: w if w and done(w) else None)(
                             self.sway.window(game, "Quorvel")))
            wait_for("the game to draw itself " + name,
                     lambda: game.window_geometry()[2:] == tuple(w["area"][2:]))
            if name in ("moved", "resized back", "back from fullscreen"):
                # The guess box's caret blinks: the same pixels come within a blink.
                last = [None]

                def same():
                    last[0] = self.sway.capture("HEADLESS-1").crop(*w["area"])
                    return last[0].differing(before) == 0
                try:
                    wait_for("the pixels from before", same, 10)
                except Failure:
                    pass
                self.check(last[0].differing(before) == 0,
                           "%s, the window %s has the same pixels as before: %d differ"
                           % (name, rect_text(w["area"]), last[0].differing(before)))
                continue
            now = self.wait_steady(w["area"])
            if name.startswith("resized to") or name == "fullscreen":
                if name == "fullscreen":
                    self.shot("fullscreen")
                # The picture grows with the window: not at its fitted size any more.
                self.check(not now.find(self.picture) and now.differing(before) == -1,
                           "%s, the window %s is laid out anew (its picture no longer at its "
                           "fitted size)" % (name, rect_text(w["area"])))

    def wait_steady(self, area):
        """The window's pixels once two captures in a row agree."""
        last = [None]

        def steady():
            now = self.sway.capture("HEADLESS-1").crop(*area)
            same = last[0] is not None and now.differing(last[0]) == 0
            last[0] = now
            return now if same else None
        return wait_for("the window to be drawn", steady)

    def second_output(self, game, main):
        """Scale 2: the same logical window and layout, its picture drawn
        sharp from the double-size bitmap."""
        main = self.sway.window(game, "Quorvel")
        shot1 = self.sway.capture("HEADLESS-1")
        at1 = shot1.find(self.picture)
        self.check(len(at1) == 1, "at scale 1 the picture shows unscaled and unblurred: at %s"
                   % at1)
        self.sway.msg("create_output")
        self.sway.msg("output", "HEADLESS-2", "mode", "2048x1536", "scale", "2",
                      "position", "1024", "0")
        self.sway.msg("[app_id=%s]" % APP_ID, "move", "container", "to", "output", "HEADLESS-2")
        w = wait_for("the window on the second output",
                     lambda: (lambda w: w if w["output"] == "HEADLESS-2" else None)(
                         self.sway.window(game, "Quorvel")))
        wait_for("the game to draw at scale 2", lambda: game.buffer_scale() == 2)
        out2 = self.output_rect("HEADLESS-2")
        self.check(w["area"][2:] == main["area"][2:] and game.window_geometry()[2:] == main["area"][2:],
                   "on the scale-2 output the window keeps its logical size: %s, was %s"
                   % (rect_text(w["area"]), rect_text(main["area"])))

        def sharp():
            found = self.sway.capture("HEADLESS-2").find(self.picture2x)
            return found or None
        try:
            at2 = wait_for("the double-size picture at twice the pixels", sharp, 20)
        except Failure:
            at2 = []
        # Where it sits in the window, in the window's own (logical) pixels.
        in1 = [(x - main["area"][0], y - main["area"][1]) for x, y in at1]
        in2 = [(x // 2 - (w["area"][0] - out2[0]), y // 2 - (w["area"][1] - out2[1]))
               for x, y in at2]
        self.check(len(at2) == 1 and in2 == in1,
                   "at scale 2 the picture is the double-size bitmap, pixel for pixel, at the "
                   "same place in the window: %s (at scale 1: %s)" % (in2, in1))
        self.shot("scale2", "HEADLESS-2")
        self.sway.msg("[app_id=%s]" % APP_ID, "move", "container", "to", "output", "HEADLESS-1")
        wait_for("the window back on the first output",
                 lambda: self.sway.window(game, "Quorvel")["output"] == "HEADLESS-1")
        wait_for("the game to draw at scale 1 again", lambda: game.buffer_scale() == 1)
        # The focus stays on the second output's (now empty) workspace.
        self.sway.msg("[app_id=%s]" % APP_ID, "focus")

    def guess(self, game, letter, until, what):
        """The letter, Enter to the Guess button and Enter to guess, in one
        go: the compositor hands them over together, as a fast typist's keys
        arrive, and each must find the focus where the one before left it."""
        self.sway.keys(game, "-k", letter.lower(), "-k", "Return", "-k", "Return", presses=3,
                       until=until, what=what)

    def changed(self, before, area):
        """Whether the window shows something new: more than the guess box's
        blinking caret, a line one pixel wide."""
        now = self.sway.capture("HEADLESS-1").crop(*area)
        columns = [x for x in range(now.width)
                   if any(now.rows[y][3 * x:3 * x + 3] != before.rows[y][3 * x:3 * x + 3]
                          for y in range(now.height))] if now.differing(before) else []
        return columns and columns[-1] - columns[0] > 2

    def stage(self, n):
        return read_bmp(os.path.join(self.prog, "Quorvel%d.Bmp" % n) if n else
                        os.path.join(self.prog, "quorvel0.bmp"))

    def play(self, game, main):
        """A game won and one lost, by keys alone: each guess shows (a letter
        in the word, the gallows' next picture), and the box that ends the
        game comes at the last guess and not before."""
        area = self.sway.window(game, "Quorvel")["area"]
        shows = lambda picture: self.sway.capture("HEADLESS-1").crop(*area).find(picture)
        for name, word, letters in (("won", WIN_WORD, "KAY"), ("lost", LOSE_WORD, "CDEFGHIJLM")):
            if name == "lost":
                ended = self.wait_steady(area)
                self.sway.keys(game, "-k", "F2", presses=1, what="a new game",
                               until=lambda: self.changed(ended, area) and shows(self.stage(0)))
            wrong = 0
            for n, letter in enumerate(letters, 1):
                if self.sway.window(game, "Information"):
                    self.check(False, "%s: a box came before the last guess (before '%s')"
                               % (name, letter))
                    return
                shown = self.wait_steady(area)
                wrong += letter not in word
                if n < len(letters):
                    self.guess(game, letter, what="the game to take '%s'" % letter,
                               until=lambda: self.changed(shown, area) and shows(self.stage(wrong)))
                else:
                    self.guess(game, letter, what="the box at the %s game" % name,
                               until=lambda: self.sway.window(game, "Information"))
            wait_for("the box drawn", lambda: self.sway.window(game, "Information")["area"][2] > 0)
            box = self.sway.window(game, "Information")
            self.shot(name)
            made = game.toplevels()
            own = [k for k, v in made.items() if v["title"] == "Information"]
            self.check(own and made[own[-1]]["parent"] == game.main_toplevel() and
                       centred(area, box["area"])[1],
                       "%s the game '%s' by %d keyed guesses: the box comes at the last one, "
                       "the main window's own and centred on it" % (name, word, len(letters)))
            self.sway.keys(game, "-k", "Return", presses=1, what="the box to close",
                           until=lambda: not self.sway.window(game, "Information"))
            self.check(shows(self.stage(wrong)), "%s: the gallows show stage %d" % (name, wrong))
        self.sway.keys(game, "-k", "F2", presses=1, what="a new game after the lost one",
                       until=lambda: shows(self.stage(0)))

    def run(self):
        self.tiled()
        self.sway.msg("for_window", "[app_id=%s]" % APP_ID, "floating", "enable")
        self.floating_fit("1920x1080")
        self.shot("floating-1920x1080")
        game, main = self.floating_fit("1024x768")
        self.shot("floating-1024x768")
        self.play(game, main)
        self.owned_windows(game, main)
        self.resize_and_fullscreen(game, main)
        self.second_output(game, main)
        return not self.failures


# -------------------------------------------------------------------- weston

def weston_checks(user, bindir, scale, shots):
    """Qt's own frame under weston: the window fits, and at scale 2 it draws
    its picture from the double-size bitmap."""
    s = Session(user, bindir, "weston")
    try:
        # The size is the output's in logical pixels.
        server = s.spawn(["weston", "--backend=headless-backend.so", "--socket=wayland-q",
                          "--idle-time=0", "--width=1024", "--height=768", "--scale=%d" % scale,
                          "--use-pixman", "--debug"], "weston.log")
        sock = os.path.join(s.runtime, "wayland-q")

        def listening():
            if server.poll() is not None:
                raise Failure("weston ended: " + log_tail(s.workdir, "weston.log"))
            return os.path.exists(sock)
        wait_for("weston's socket", listening)
        s.env["WAYLAND_DISPLAY"] = "wayland-q"
        game = s.start_game()
        wait_for("the main window on weston", lambda: game.main_toplevel())
        wait_for("the game's first frame", lambda: game.window_geometry())
        wait_for("the game at scale %d" % scale, lambda: game.buffer_scale() == scale)
        geometry = game.window_geometry()
        sizes = re.findall(r"-> xdg_toplevel@\d+\.set_min_size\((\d+), (\d+)\)", game.said())
        client = tuple(map(int, sizes[-1])) if sizes else (0, 0)
        # Qt's frame makes the window larger than its client area; with weston's
        # 32-pixel top panel, which the game cannot know of, it still fits.
        ok = (geometry[2] > client[0] and geometry[3] > client[1] and
              geometry[2] <= 1024 and geometry[3] <= 768 - 32)
        log("%s: weston at scale %d: the window with Qt's frame is %dx%d (client area %dx%d) on a "
            "1024x768 output below a 32-pixel panel"
            % ("ok" if ok else "FAILED", scale, geometry[2], geometry[3], client[0], client[1]))
        picture = read_bmp(os.path.join(s.prog, "quorvel0@2x.bmp" if scale == 2 else "quorvel0.bmp"))

        def shot():
            before = set(glob.glob(os.path.join(s.workdir, "wayland-screenshot-*.png")))
            s.run(["weston-screenshooter"])
            new = set(glob.glob(os.path.join(s.workdir, "wayland-screenshot-*.png"))) - before
            if not new:
                raise Failure("weston-screenshooter wrote nothing")
            path = new.pop()
            image = read_png(path)
            if shots:
                shutil.copy(path, os.path.join(shots, "weston-scale%d.png" % scale))
            os.remove(path)
            return image
        if shot() is None:
            log("not tried: weston's pictures (no GdkPixbuf to read a screenshot)")
            return ok
        try:
            at = wait_for("the picture at %d device pixels a pixel" % scale,
                          lambda: shot().find(picture), 20)
        except Failure:
            at = []
        log("%s: weston at scale %d: the picture is the %s bitmap pixel for pixel: at %s"
            % ("ok" if len(at) == 1 else "FAILED", scale,
               "double-size" if scale == 2 else "plain", at))
        return ok and len(at) == 1
    except Failure as e:
        log("FAILED: weston at scale %d: %s" % (scale, e))
        return False
    finally:
        s.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bin", required=True, help="folder with quorvel and its data")
    parser.add_argument("--shots", help="folder for screenshots")
    args = parser.parse_args()
    if not glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-*.so"):
        print("SKIPPED: Qt's Wayland plugin (qt6-wayland) is not installed")
        sys.exit(SKIP)
    have_sway = all(shutil.which(t) for t in ("sway", "swaymsg", "wtype", "grim"))
    have_weston = all(shutil.which(t) for t in ("weston", "weston-screenshooter"))
    if not have_sway and not have_weston:
        print("SKIPPED: neither sway (with swaymsg, wtype and grim) nor weston is installed")
        sys.exit(SKIP)
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    try:
        user = User()
    except Skip as e:
        print("SKIPPED: %s" % e)
        sys.exit(SKIP)
    ok = True
    if have_sway:
        sway = None
        try:
            sway = Sway(user, args.bin)
            ok = SwayChecks(sway, sway.s.prog, args.shots).run()
        except Failure as e:
            log("FAILED: sway: %s" % e)
            game = sway.s.game if sway else None
            if game and game.proc.poll() is None:
                log("  the game's windows: %s" % sway.windows(game.proc.pid))
                if args.shots:
                    sway.capture("HEADLESS-1").save_png(os.path.join(args.shots, "sway-failed.png"))
            ok = False
        finally:
            if sway:
                sway.stop()
    else:
        log("not tried: sway (sway, swaymsg, wtype or grim is missing)")
    if have_weston:
        for scale in (1, 2):
            ok = weston_checks(user, args.bin, scale, args.shots) and ok
    else:
        log("not tried: weston (weston or weston-screenshooter is missing)")
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()

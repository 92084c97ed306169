#!/usr/bin/python3
"""Plays Quorvel by ear: reads the game only from the accessibility tree and
acts only by keys, as a blind player with a screen reader does.

On a private X server (Xvfb) with openbox, a private session bus and the
accessibility bus launched on it, it runs the real quorvel binary over a
temporary folder holding a word list of its own, then
  - wins a game and loses one, reading the word, the gallows, the guesses
    list and the boxes from the tree and typing the guesses (xdotool);
  - rewrites a word in the word list editor by keyboard alone;
  - walks every window it opens (the main window, the boxes, the editor,
    the About box, the help window) and fails on any control a player reaches
    or reads without a role and a name.
Exit status: 0 passed, 1 failed, 77 skipped (something it needs is missing).

    play_by_ear.py --bin build/bin [--screen 1024x768] [--dump tree.txt]
"""

import argparse
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

from xserver import WAIT_SECONDS, Failure, end_process, log, start_xvfb, word_file

SKIP = 77

# The word list: a first run plays record 1, New Game the next one.
WORDS = ["ZERO", "KAYAK", "BOX", "LEMON"]
WIN_WORD, LOSE_WORD = WORDS[1], WORDS[2]
RECORD_SIZE = 15

# Roles that only hold or arrange other objects: nothing to read by
# themselves, so they need no name unless a player can reach them.
CONTAINER_ROLES = {
    "filler", "panel", "tool bar", "menu bar", "scroll bar", "scroll pane",
    "separator", "redundant object", "viewport", "layered pane", "section",
    "grouping", "popup menu", "window", "split pane",
}


def skip(why):
    print("SKIPPED: " + why)
    sys.exit(SKIP)


# ----------------------------------------------------------------- the desktop

class Desktop:
    """Xvfb, openbox, a session bus and the accessibility bus launcher, each
    started here and stopped here."""

    def __init__(self, screen, workdir):
        self.screen = screen
        self.workdir = workdir
        self.procs = []
        self.env = dict(os.environ)

    def _spawn(self, args, **kw):
        logfile = open(os.path.join(self.workdir, os.path.basename(args[0]) + ".log"), "ab")
        p = subprocess.Popen(args, env=self.env, stdout=kw.pop("stdout", logfile),
                             stderr=logfile, start_new_session=True, **kw)
        self.procs.append(p)
        return p

    def start(self):
        _, display = start_xvfb(self._spawn, self.screen, WAIT_SECONDS)
        if not display:
            raise Failure("Xvfb did not start")
        self.env["DISPLAY"] = display
        runtime = os.path.join(self.workdir, "run")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self.env["XDG_RUNTIME_DIR"] = runtime
        self._spawn(["openbox", "--sm-disable"])

        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address"],
                          stdout=subprocess.PIPE)
        if not select.select([bus.stdout], [], [], WAIT_SECONDS)[0]:
            raise Failure("the session bus did not start")
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise Failure("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self._spawn([LAUNCHER, "--launch-immediately"])
        self._wait_for_bus_name(address, "org.a11y.Bus")

    def _wait_for_bus_name(self, address, name):
        from gi.repository import Gio, GLib
        conn = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
            Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            reply = conn.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus", "NameHasOwner",
                                   GLib.Variant("(s)", (name,)), None,
                                   Gio.DBusCallFlags.NONE, 2000, None)
            if reply.unpack()[0]:
                conn.close_sync(None)
                return
            # Not a fixed sleep: the launcher's name is asked for again.
            GLib.MainContext.default().iteration(False)
            time.sleep(0.05)
        raise Failure(name + " did not appear on the session bus")

    def stop(self):
        for p in reversed(self.procs):
            end_process(p)
            if p.stdout:
                p.stdout.close()


LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def check_tools():
    for tool in ("Xvfb", "openbox", "xdotool", "dbus-daemon"):
        if not shutil.which(tool):
            skip(tool + " is not installed")
    if not os.access(LAUNCHER, os.X_OK):
        skip("at-spi2-core (at-spi-bus-launcher) is not installed")
    try:
        import gi  # noqa: F401
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi  # noqa: F401
        import pyatspi  # noqa: F401
    except (ImportError, ValueError) as e:
        skip("python3-pyatspi is not usable: %s" % e)


# ------------------------------------------------------------ the program

def read_word_file(path):
    data = open(path, "rb").read()
    words = []
    for i in range(0, len(data) - RECORD_SIZE + 1, RECORD_SIZE):
        n = min(data[i], 14)
        words.append(data[i + 1:i + 1 + n].decode("cp1252"))
    return words


def prepare_program(bindir, workdir):
    """The binary, its pictures, sounds and help in a folder of their own,
    with our word list: a copied folder keeps everything in itself."""
    prog = os.path.join(workdir, "prog")
    os.makedirs(prog)
    for name in os.listdir(bindir):
        lower = name.lower()
        if name == "quorvel" or lower.endswith((".bmp", ".wav", ".html")):
            shutil.copy2(os.path.join(bindir, name), prog)
    with open(os.path.join(prog, "Quorvel.dat"), "wb") as f:
        f.write(word_file(WORDS))
    home = os.path.join(workdir, "home")
    os.makedirs(home)
    return prog, home


# ------------------------------------------------------ the accessibility tree

class Tree:
    def __init__(self, pid):
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
        self.Atspi, self.GLib = Atspi, GLib
        self.pid = pid
        self.app = None

    def pump(self):
        ctx = self.GLib.MainContext.default()
        while ctx.iteration(False):
            pass

    def wait(self, what, probe):
        """Runs probe until it gives something true, pumping events between
        tries; fails after WAIT_SECONDS."""
        deadline = time.monotonic() + WAIT_SECONDS
        last_error = None
        while True:
            self.pump()
            if self.app is not None:
                self.app.clear_cache()
            try:
                result = probe()
                if result:
                    return result
            except Exception as e:  # objects come and go while windows change
                last_error = e
            if time.monotonic() > deadline:
                extra = " (%s)" % last_error if last_error else ""
                raise Failure("timed out waiting for " + what + extra)
            time.sleep(0.02)

    def find_app(self):
        def probe():
            desktop = self.Atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is not None and app.get_process_id() == self.pid:
                    self.app = app
                    return app
            return None
        return self.wait("the program on the accessibility bus", probe)

    def windows(self):
        return [self.app.get_child_at_index(i) for i in range(self.app.get_child_count())]

    def window(self, role, name=None):
        for w in self.windows():
            if w is None:
                continue
            if w.get_role_name() == role and (name is None or w.get_name() == name):
                if w.get_state_set().contains(self.Atspi.StateType.SHOWING):
                    return w
        return None

    def walk(self, node, depth=0):
        yield node, depth
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                yield from self.walk(child, depth + 1)

    def find(self, root, role, name=None, prefix=None):
        for node, _ in self.walk(root):
            if node.get_role_name() != role:
                continue
            n = node.get_name() or ""
            if name is not None and n != name:
                continue
            if prefix is not None and not n.startswith(prefix):
                continue
            return node
        return None

    def showing(self, node):
        return node.get_state_set().contains(self.Atspi.StateType.SHOWING)

    def focused(self, node):
        return node.get_state_set().contains(self.Atspi.StateType.FOCUSED)

    def text(self, node):
        if "Text" not in node.get_interfaces():
            return None
        return self.Atspi.Text.get_text(node, 0, self.Atspi.Text.get_character_count(node))

    def items(self, node):
        return [node.get_child_at_index(i).get_name() for i in range(node.get_child_count())
                if node.get_child_at_index(i).get_role_name() == "list item"]

    def dump(self, root):
        lines = []
        for node, depth in self.walk(root):
            role = node.get_role_name()
            line = "%s[%s] \"%s\"" % ("  " * depth, role, node.get_name() or "")
            desc = node.get_description() or ""
            if desc:
                line += " (%s)" % desc
            text = self.text(node)
            if text is not None and text != (node.get_name() or ""):
                line += " text=\"%s\"" % text
            states = [s for s, st in (("focused", self.Atspi.StateType.FOCUSED),
                                      ("focusable", self.Atspi.StateType.FOCUSABLE))
                      if node.get_state_set().contains(st)]
            if not self.showing(node):
                states.append("hidden")
            if states:
                line += " {" + ", ".join(states) + "}"
            for rel in node.get_relation_set():
                kind = rel.get_relation_type().value_nick
                targets = [rel.get_target(i).get_name() for i in range(rel.get_n_targets())]
                line += " %s=%s" % (kind, targets)
            lines.append(line)
        return "\n".join(lines)

    def unnamed(self, root):
        """Every showing object a player can reach (focusable) or read (not a
        mere container) that has no role or no name."""
        bad = []
        for node, _ in self.walk(root):
            if not self.showing(node):
                continue
            role = node.get_role_name()
            name = (node.get_name() or "").strip()
            if role in ("unknown", "invalid", ""):
                bad.append("[%s] \"%s\": no role" % (role, name))
                continue
            reachable = node.get_state_set().contains(self.Atspi.StateType.FOCUSABLE)
            # A status bar with nothing in it has nothing to read.
            if role == "status bar" and not reachable and not (self.text(node) or "").strip():
                continue
            if (reachable or role not in CONTAINER_ROLES) and not name:
                bad.append("[%s] with no name%s" % (role, " (focusable)" if reachable else ""))
        return bad


# ------------------------------------------------------------------- player

class Player:
    def __init__(self, tree, env, dump_path):
        self.tree = tree
        self.env = env
        self.dump_path = dump_path
        self.walked = []

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--clearmodifiers"] + list(keys), env=self.env,
                       check=True)

    def main(self):
        return self.tree.window("frame", "Quorvel")

    def open_menu(self, what, item):
        """Waits until the menu that holds item is open: its items are in the
        tree all the time, hidden, and a key sent before the menu shows goes
        to the guess box instead."""
        self.tree.wait(what, lambda: (lambda node: node is not None and self.tree.showing(node))(
            self.tree.find(self.main(), "menu item", item)))

    def word(self):
        return self.tree.find(self.main(), "label", prefix="Word:")

    def gallows(self):
        return self.tree.find(self.main(), "image")

    def guesses(self):
        return self.tree.find(self.main(), "list", "Guesses")

    def guess_box(self):
        return self.tree.find(self.main(), "text", "Enter you guess here")

    def word_text(self):
        node = self.word()
        name, text = node.get_name(), self.tree.text(node)
        if name != text:
            raise Failure("the word reads \"%s\" but its text is \"%s\"" % (name, text))
        return name

    def state(self):
        return (self.word_text(), self.gallows().get_name(), self.tree.items(self.guesses()))

    def check_walk(self, root, what):
        bad = self.tree.unnamed(root)
        self.walked.append(what)
        if bad:
            raise Failure("in %s, controls without a role or a name:\n  %s\n%s" %
                          (what, "\n  ".join(bad), self.tree.dump(root)))

    def alert(self):
        for w in self.tree.windows():
            if w is not None and w.get_role_name() == "alert" and self.tree.showing(w):
                return w
        return None

    def answer_box(self, expected):
        box = self.tree.wait("the box \"%s\"" % expected, self.alert)
        if box.get_name() != expected:
            raise Failure("the box says \"%s\", expected \"%s\"" % (box.get_name(), expected))
        if self.tree.find(box, "label", expected) is None:
            raise Failure("the box's text is not readable as a label:\n" + self.tree.dump(box))
        self.check_walk(box, "the box \"%s\"" % expected)
        self.key("Return")
        self.tree.wait("the box to close", lambda: self.alert() is None)

    def guess(self, letter):
        """Types a letter, Enter to the Guess button, Enter to guess; returns
        once the tree shows the game changed (or a box is up)."""
        before = self.state()
        # After a box or a menu the focus comes back to the guess box a little
        # later; a key sent before then goes to whichever window had it.
        self.tree.wait("the guess box to have the focus",
                       lambda: self.tree.focused(self.guess_box()))
        self.key(letter.lower())
        self.tree.wait("the letter in the guess box",
                       lambda: self.tree.text(self.guess_box()) == letter.lower())
        self.key("Return")
        self.tree.wait("the Guess button to have the focus",
                       lambda: self.tree.focused(self.tree.find(self.main(), "push button",
                                                                "Guess")))
        self.key("Return")
        return self.tree.wait("the game to change after \"%s\"" % letter,
                              lambda: self.alert() or (self.state() != before and self.state()))

    def expect(self, what, got, want):
        if got != want:
            raise Failure("%s: \"%s\", expected \"%s\"" % (what, got, want))

    @staticmethod
    def spoken(word, shown):
        return "Word: %s, %d letters" % (
            " ".join(c if c in shown else "blank" for c in word), len(word))

    def win(self):
        main = self.tree.wait("the main window", self.main)
        self.tree.wait("the guess box to have the focus",
                       lambda: self.tree.focused(self.guess_box()))
        self.check_walk(main, "the main window")
        self.expect("the word at the start", self.word_text(), self.spoken(WIN_WORD, ""))
        self.expect("the gallows at the start", self.gallows().get_name(),
                    "Gallows: 0 of 10 wrong guesses")
        shown = ""
        misses = []
        for n, letter in enumerate("EAKY", 1):
            self.guess(letter)
            if letter in WIN_WORD:
                shown += letter
            else:
                misses.append(letter)
            if letter == "Y":
                break  # the last letter: the box comes before anything else
            self.expect("the word", self.word_text(), self.spoken(WIN_WORD, shown))
            self.expect("the gallows", self.gallows().get_name(),
                        "Gallows: %d of 10 wrong guesses" % len(misses))
            self.expect("the guesses", self.tree.items(self.guesses()), misses)
            if n == 3:
                tree = self.tree.dump(self.main())
                log("The main window after three guesses:\n" + tree)
                if self.dump_path:
                    with open(self.dump_path, "w") as f:
                        f.write(tree + "\n")
        self.expect("the word when the box is up", self.word_text(),
                    self.spoken(WIN_WORD, WIN_WORD))
        self.answer_box("Hey you just won")
        log("won: " + self.word_text())

    def lose(self):
        self.key("F2")
        self.tree.wait("a new game", lambda: self.word_text() == self.spoken(LOSE_WORD, ""))
        wrong = "CDEFGHIJLM"
        for n, letter in enumerate(wrong, 1):
            self.guess(letter)
            if n == len(wrong):
                break
            self.expect("the gallows", self.gallows().get_name(),
                        "Gallows: %d of 10 wrong guesses" % n)
            self.expect("the guesses", self.tree.items(self.guesses()), list(wrong[:n]))
        self.expect("the gallows when the box is up", self.gallows().get_name(),
                    "Gallows: 10 of 10 wrong guesses")
        self.answer_box("Hey you just lost")
        self.expect("the word after the loss", self.word_text(), self.spoken(LOSE_WORD, ""))
        log("lost: " + self.gallows().get_name())

    def edit_word(self, prog):
        self.key("alt+f")
        self.open_menu("the File menu", "Word List Editor")
        self.key("w")
        editor = self.tree.wait("the editor", lambda: self.tree.window("dialog", "Add Words"))
        edit = self.tree.wait("the word box", lambda: self.tree.find(editor, "text", "Quorvel Word"))
        self.tree.wait("record 0 shown", lambda: self.tree.text(edit) == WORDS[0])
        self.check_walk(editor, "the word list editor")
        buttons = [b.get_name() for b, _ in self.tree.walk(editor)
                   if b.get_role_name() == "push button"]
        for hint in ("Exit (Ctrl+Q)", "Save (Ctrl+S)", "New (Ctrl+N)", "Delete (Ctrl+D)",
                     "Previous Record (Page Up)", "Next Record (Page Down)"):
            if hint not in buttons:
                raise Failure("no tool button named \"%s\" in %s\n%s" %
                              (hint, buttons, self.tree.dump(editor)))
        self.key("Next")
        self.tree.wait("record 1 shown", lambda: self.tree.text(edit) == WORDS[1] and
                       self.tree.find(editor, "label", "1") is not None)
        self.key("ctrl+a")
        for c in "koala":
            self.key(c)
        self.tree.wait("the new word typed", lambda: self.tree.text(edit) == "koala")
        self.key("ctrl+s")
        self.tree.wait("the word saved",
                       lambda: read_word_file(os.path.join(prog, "Quorvel.dat"))[1] == "koala")
        self.key("Escape")
        self.tree.wait("the editor to close",
                       lambda: self.tree.window("dialog", "Add Words") is None)
        words = read_word_file(os.path.join(prog, "Quorvel.dat"))
        self.expect("the word list", words, [WORDS[0], "koala"] + WORDS[2:])
        log("edited: record 1 is now \"koala\"")

    def about(self):
        self.key("alt+h")
        self.open_menu("the Help menu", "About")
        self.key("a")
        box = self.tree.wait("the About box", lambda: self.tree.window("dialog", "About"))
        self.check_walk(box, "the About box")
        self.key("Return")
        self.tree.wait("the About box to close", lambda: self.tree.window("dialog", "About") is None)


    def help(self):
        self.key("F1")
        viewer = self.tree.wait("the help window", lambda: next(
            (w for w in self.tree.windows()
             if w is not None and w.get_name() == "Quorvel Help" and self.tree.showing(w)), None))
        self.tree.wait("the help text", lambda: self.tree.find(viewer, "push button", "Contents"))
        self.check_walk(viewer, "the help window")
        self.key("alt+F4")
        self.tree.wait("the help window to close", lambda: not self.tree.showing(viewer))


def run(args):
    check_tools()
    workdir = tempfile.mkdtemp(prefix="quorvel-by-ear-")
    desktop = Desktop(args.screen, workdir)
    game = None
    ok = False
    try:
        desktop.start()
        prog, home = prepare_program(args.bin, workdir)
        env = dict(desktop.env)
        env.update({"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                    "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
                    "QT_QPA_PLATFORM": "xcb", "QT_ACCESSIBILITY": "1",
                    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        env.pop("QT_SCALE_FACTOR", None)
        os.environ.update({k: env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                                "XDG_RUNTIME_DIR")})
        game = subprocess.Popen([os.path.join(prog, "quorvel")], env=env,
                                stdout=open(os.path.join(workdir, "quorvel.log"), "ab"),
                                stderr=subprocess.STDOUT, start_new_session=True)
        tree = Tree(game.pid)
        tree.find_app()
        player = Player(tree, env, args.dump)
        player.win()
        player.lose()
        player.edit_word(prog)
        player.about()
        player.help()
        player.check_walk(player.main(), "the main window after the games")
        log("walked: " + ", ".join(player.walked))
        ok = True
    except Failure as e:
        log("FAILED: %s" % e)
    finally:
        if game:
            end_process(game)
        desktop.stop()
        if ok or not args.keep:
            shutil.rmtree(workdir, ignore_errors=True)
        else:
            log("kept " + workdir)
    return 0 if ok else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bin", required=True, help="folder with quorvel and its data")
    parser.add_argument("--screen", default="1024x768")
    parser.add_argument("--dump", help="write the main window's tree after three guesses here")
    parser.add_argument("--keep", action="store_true", help="keep the folder of a failed run")
    sys.exit(run(parser.parse_args()))


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Plays Quorvel with the Orca screen reader listening, and checks what Orca
says: the evidence is Orca's own speech, read from its debug log.

On a private X server (Xvfb) with openbox, a session bus and the
accessibility bus, it starts Orca at its default settings (its speech
written to its log; no sound is needed), then the real quorvel binary over a
word list of its own, and by keys alone
  - wins a game (a right and a wrong guess, a right letter again, a wrong
    letter again) and loses the next one;
  - walks the word list editor: Page Down, a new word saved, Page Up,
    Ctrl+D and Escape, then Ctrl+N;
  - opens and closes the About box and the help window with Escape.
After each step it waits until Orca has said what a player must hear.
Exit status: 0 passed, 1 failed, 77 skipped (something it needs is missing).

    hear_with_orca.py --bin build/bin [--transcript FILE]
"""

import argparse
import os
import pty
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import play_by_ear as desk  # noqa: E402  (the desktop, the word file)
from xserver import Failure, end_process, log  # noqa: E402

SKIP = 77
# A bound, not a pause: every wait ends as soon as Orca has spoken. Orca and
# the program each answer over D-Bus, slowly on a busy machine.
SPEECH_SECONDS = 60
WORDS = ["ZERO", "KAYAK", "BOX", "LEMON"]
# "SPEECH OUTPUT: 'text'{'established': False}", the voice after the text.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)' ?\{'|SPEECH OUTPUT: '(.*)'")


class Orca:
    """Orca with its debug log on a terminal of its own: Python buffers the
    log unless it writes to a terminal, and the speech would come late."""

    def __init__(self, env, workdir):
        self.lines = []
        self.lock = threading.Condition()
        prefs = os.path.join(workdir, "orca-prefs")
        os.makedirs(prefs)
        self.logfile = open(os.path.join(workdir, "orca.log"), "wb")
        master, slave = pty.openpty()
        self.proc = subprocess.Popen(
            ["orca", "--replace", "--user-prefs", prefs, "--debug-file=/dev/stdout"], env=env,
            stdin=subprocess.DEVNULL, stdout=slave, stderr=slave, start_new_session=True)
        os.close(slave)
        self.master = master
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                break
            if not chunk:
                break
            self.logfile.write(chunk)
            pending += chunk
            *complete, pending = pending.split(b"\n")
            said = [m.group(1) if m.group(1) is not None else m.group(2)
                    for m in (SPOKEN.search(line.decode("utf-8", "replace"))
                              for line in complete) if m]
            if said:
                with self.lock:
                    self.lines.extend(said)
                    self.lock.notify_all()

    def mark(self):
        with self.lock:
            return len(self.lines)

    def said_since(self, mark):
        with self.lock:
            return list(self.lines[mark:])

    def wait(self, want, since, what=None):
        """Waits until Orca has said want (a string it must contain, or a
        compiled pattern) since the mark; returns the mark after it."""
        def hit(line):
            return want.search(line) if hasattr(want, "search") else want in line
        deadline = time.monotonic() + SPEECH_SECONDS
        with self.lock:
            while True:
                for i in range(since, len(self.lines)):
                    if hit(self.lines[i]):
                        return i + 1
                left = deadline - time.monotonic()
                if left <= 0 or self.proc.poll() is not None:
                    heard = "\n  ".join(self.lines[since:]) or "(nothing)"
                    raise Failure("Orca did not say %s; it said:\n  %s" %
                                  (what or repr(getattr(want, "pattern", want)), heard))
                self.lock.wait(min(left, 1.0))

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        os.close(self.master)


class Player:
    def __init__(self, orca, env, prog):
        self.orca = orca
        self.env = env
        self.prog = prog
        self.at = 0  # Orca's speech before this is done with

    def xdotool(self, *args):
        subprocess.run(["xdotool"] + list(args), env=self.env, check=True)

    def key(self, *keys):
        self.xdotool("key", "--clearmodifiers", *keys)

    def menu(self, accelerator, first_item, item_key):
        # Alt is let go only once the menu is open and its first item said:
        # let go at once, while Orca still holds the keys, the menu shuts.
        self.xdotool("keydown", "alt")
        self.hear(re.compile(r"^left alt ?$"), "the Alt key")
        self.xdotool("key", accelerator)
        self.hear(re.compile("^%s\\.?$" % first_item), "the menu opening")
        self.xdotool("keyup", "alt")
        self.key(item_key)

    def hear(self, want, what=None):
        self.at = self.orca.wait(want, self.at, what)

    def news(self, text):
        """The notification the program sends, word for word."""
        self.hear("notification " + text, "\"%s\"" % text)

    def guess(self, letter):
        self.key(letter.lower())
        self.hear(re.compile("^%s ?$" % letter.lower()), "the letter typed")
        self.key("Return")
        self.hear("Guess push button", "the Guess button")
        self.key("Return")

    @staticmethod
    def word(word, known):
        return "Word: %s, %d letters." % (
            " ".join(c if c in known else "blank" for c in word), len(word))

    def win(self):
        self.news("New word, 5 letters, none known. 10 wrong guesses left.")
        known = ""
        steps = [("E", "E is wrong.", 9), ("A", "A is right.", 9), ("K", "K is right.", 9),
                 ("A", "A is right, and was already found.", 9)]
        for letter, verdict, left in steps:
            self.guess(letter)
            if letter in "KAYAK":
                known += letter
            self.news("%s %s %d wrong guesses left." % (verdict, self.word("KAYAK", known), left))
        self.guess("E")
        self.hear("alert You have already picked this letter", "the repeated letter's box")
        self.key("Return")
        self.news("E was already picked. %s 9 wrong guesses left." % self.word("KAYAK", known))
        self.guess("Y")
        self.hear("alert Hey you just won", "the win")
        self.key("Return")
        self.news("Y is right. %s 9 wrong guesses left." % self.word("KAYAK", "KAY"))

    def lose(self):
        self.key("F2")
        self.news("New word, 3 letters, none known. 10 wrong guesses left.")
        for n, letter in enumerate("CDEFGHIJL", 1):
            self.guess(letter)
            left = "%d wrong guess%s left." % (10 - n, "" if n == 9 else "es")
            self.news("%s is wrong. %s %s" % (letter, self.word("BOX", ""), left))
        self.guess("M")
        self.hear("alert Hey you just lost", "the loss")
        self.key("Return")
        self.news("M is wrong. %s 0 wrong guesses left." % self.word("BOX", ""))

    def words(self):
        return desk.read_word_file(os.path.join(self.prog, "Quorvel.dat"))

    def edit(self):
        self.menu("f", "New Game", "w")
        self.hear("Add Words dialog", "the editor opening")
        self.hear("Ctrl+S: save", "the editor's keys")
        self.news("Word 0: ZERO.")
        self.key("Next")
        self.news("Word 1: KAYAK.")
        self.key("ctrl+a")
        self.xdotool("type", "--delay", "50", "koala")
        self.hear(re.compile(r"^a\b"), "the last letter typed")
        self.key("ctrl+s")
        self.news("Word 1 saved: koala.")
        if self.words()[1] != "koala":
            raise Failure("Orca said saved, but the file holds %s" % self.words())
        self.key("Prior")
        self.news("Word 0: ZERO.")
        self.key("ctrl+d")
        self.news("Word 0 blanked; save to keep the blank.")
        self.key("Escape")
        self.news("Closed without saving: word 0 keeps ZERO.")
        self.menu("f", "New Game", "w")
        self.news("Word 0: ZERO.")
        self.key("ctrl+n")
        self.news("New word 4, empty: type it and save it.")
        self.key("Escape")
        self.news("Closed without saving: no new word was added.")
        want = ["ZERO", "koala", "BOX", "LEMON"]
        if self.words() != want:
            raise Failure("the word list is %s, expected %s" % (self.words(), want))

    def escape_closes(self):
        self.menu("h", "Contents", "a")
        self.hear("About dialog", "the About box")
        self.key("Escape")
        self.hear("Enter you guess here text", "the guess box again after the About box")
        self.key("F1")
        self.hear("Quorvel Help", "the help window")
        self.key("Escape")
        self.hear("Enter you guess here text", "the guess box again after the help window")


def check_tools():
    desk.check_tools()
    if not shutil.which("orca"):
        desk.skip("orca is not installed")


def run(args):
    check_tools()
    workdir = tempfile.mkdtemp(prefix="quorvel-orca-")
    desktop = desk.Desktop(args.screen, workdir)
    orca = game = None
    ok = False
    try:
        desktop.start()
        prog, home = desk.prepare_program(args.bin, workdir)
        with open(os.path.join(prog, "Quorvel.dat"), "wb") as f:
            f.write(desk.word_file(WORDS))
        env = dict(desktop.env)
        env.update({"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                    "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
                    "XDG_CACHE_HOME": os.path.join(home, ".cache"),
                    "GSETTINGS_BACKEND": "memory", "LANGUAGE": "en", "LC_ALL": "C.UTF-8"})
        orca = Orca(env, workdir)
        orca.wait("Screen reader on", 0, "that it is on")
        # Qt turns its accessibility on because a screen reader runs.
        game_env = dict(env)
        game_env["QT_QPA_PLATFORM"] = "xcb"
        for name in ("QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_SCALE_FACTOR"):
            game_env.pop(name, None)
        game = subprocess.Popen([os.path.join(prog, "quorvel")], env=game_env,
                                stdout=open(os.path.join(workdir, "quorvel.log"), "ab"),
                                stderr=subprocess.STDOUT, start_new_session=True)
        player = Player(orca, env, prog)
        player.hear("Quorvel frame", "the main window")
        player.hear("Enter you guess here text", "the guess box")
        player.win()
        log("won")
        player.lose()
        log("lost")
        player.edit()
        log("edited")
        player.escape_closes()
        log("closed the About box and the help window")
        ok = True
    except Failure as e:
        log("FAILED: %s" % e)
    finally:
        if game:
            end_process(game, 10)
        if orca:
            orca.stop()
            transcript = "\n".join(orca.lines)
            log("What Orca said:\n" + transcript)
            if args.transcript:
                with open(args.transcript, "w") as f:
                    f.write(transcript + "\n")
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
    parser.add_argument("--transcript", help="write what Orca said here")
    parser.add_argument("--keep", action="store_true", help="keep the folder of a failed run")
    sys.exit(run(parser.parse_args()))


if __name__ == "__main__":
    main()

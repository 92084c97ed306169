"""What the desktop scripts share: a private X server, waiting on the program,
its word file, and ending what they started."""

import os
import select
import subprocess
import time

# The bound on every wait for the program to answer: generous, since each
# wait ends as soon as the answer is there, and a loaded machine (the other
# desktop tests beside this one, each with its own server and window
# manager) can take many seconds to start and focus a window.
WAIT_SECONDS = 60


class Failure(Exception):
    pass


def log(text):
    print(text, flush=True)


def wait_for(what, probe, seconds=WAIT_SECONDS):
    """Runs probe until it gives something true and returns that; fails after
    seconds."""
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.05)


def log_tail(folder, name, chars=600):
    """The end of a log file in folder, for a failure's message."""
    try:
        with open(os.path.join(folder, name), errors="replace") as f:
            return f.read()[-chars:]
    except OSError:
        return "(no log)"


def word_file(words):
    """The word file's bytes for words: 15-byte records, a length byte then
    the word in Windows-1252, padded with zeros."""
    out = bytearray()
    for w in words:
        data = w.encode("cp1252")
        out += bytes([len(data)]) + data + bytes(14 - len(data))
    return bytes(out)


def start_xvfb(spawn, screen, seconds):
    """Starts Xvfb on a free display through spawn(args, pass_fds=...) and
    returns (process, ":N") once it listens; (process, None) when it does not
    say its display within seconds."""
    read_fd, write_fd = os.pipe()
    try:
        proc = spawn(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", screen + "x24",
                      "-nolisten", "tcp"], pass_fds=(write_fd,))
    finally:
        os.close(write_fd)
    number = b""
    deadline = time.monotonic() + seconds
    try:
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([read_fd], [], [], left)[0]:
                return proc, None
            chunk = os.read(read_fd, 16)
            if not chunk:
                return proc, None
            number += chunk
    finally:
        os.close(read_fd)
    return proc, ":" + number.decode().strip()


def end_process(proc, seconds=5):
    """Asks proc to end (SIGTERM) and kills it if it has not within seconds."""
    if proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(seconds)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()

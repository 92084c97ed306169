"""What the desktop scripts share: a private X server, and ending what they
started."""

import os
import select
import subprocess
import time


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

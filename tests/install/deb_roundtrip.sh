#!/usr/bin/env bash
# deb_roundtrip.sh <quorvel_*.deb> [player]
# The Debian package from installing to purging, as root on a machine where it
# may be installed: apt installs it; a player (a normal user, made if missing)
# starts the game from the desktop entry's Exec line on a private Xvfb under
# openbox, guesses the first word to a win, writes a word in the word list
# editor and exits; the player's word list and settings must hold both. Then
# apt removes and purges the package, which must leave none of its files.
# Not part of `make test`: it changes the system. Needs xvfb, openbox, xdotool.
set -euo pipefail
deb=$(realpath "$1")
player=${2:-qvplayer}
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "run as root"
for tool in Xvfb openbox xdotool apt-get runuser; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done

pkg=$(dpkg-deb -f "$deb" Package)
files=$(dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | grep -v '/$')
apt-get install -y -qq "$deb" >/dev/null
dpkg -L "$pkg" >/dev/null || fail "$pkg is not installed"

id "$player" >/dev/null 2>&1 || useradd -m "$player"
home=$(getent passwd "$player" | cut -d: -f6)
# A fresh player: no word list, no settings yet.
rm -rf "$home/.local/share/quorvel" "$home/.config/Brannix"
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/org.quorvel.Quorvel.desktop)
[ -x "$exec_line" ] || fail "the desktop entry's Exec ($exec_line) is not a program"

# The word on the first run is record 1 of the shipped list.
word=$(od -An -tu1 -j15 -N15 -v /usr/share/games/quorvel/Quorvel.dat |
       awk '{n = $1; for (i = 2; i <= n + 1; i++) printf "%c", $i}')
[ -n "$word" ] || fail "no word in record 1 of the shipped list"
letters=$(echo "$word" | tr '[:upper:]' '[:lower:]' | fold -w1 | awk '!seen[$0]++' | tr -d '\n')
new_word=Quorvelpacked

# Everything the player runs, in one shell under their name.
runuser -u "$player" -- env -i HOME="$home" PATH=/usr/bin:/bin:/usr/games \
  EXEC="$exec_line" LETTERS="$letters" NEW_WORD="$new_word" bash -s <<'PLAYER' || fail "the player's run failed"
set -euo pipefail
cd "$HOME"
# Waits up to about 10 s for a window with this name, prints its id.
wait_window() {
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) && [ -n "$id" ] &&
      { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window named $1" >&2; return 1
}
# Keys go to the focused window, as a player's do.
press_in() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"
  shift
  xdotool key --delay 30 "$@"
}
exec 3>"$HOME/xvfb.display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & xvfb=$!
trap 'kill $game $wm $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$HOME/xvfb.display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$HOME/xvfb.display")
openbox >/dev/null 2>&1 & wm=$!
"$EXEC" >"$HOME/quorvel.log" 2>&1 & game=$!
main=$(wait_window Quorvel)
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus --sync "$main"
# Each letter: typed into the guess box, Enter to the Guess button, Enter guesses.
for ((i = 0; i < ${#LETTERS}; i++)); do
  xdotool type --delay 30 "${LETTERS:i:1}"
  xdotool key --delay 30 Return Return
done
box=$(wait_window Information)
press_in "$box" Return
# The word list editor: record 0 shown and focused; its Exit always writes.
press_in "$main" alt+f w
editor=$(wait_window "Add Words")
xdotool key --delay 30 ctrl+a
xdotool type --delay 30 "$NEW_WORD"
xdotool mousemove --window "$editor" 28 12 click 1
for _ in $(seq 100); do xdotool search --onlyvisible --name '^Add Words$' >/dev/null || break; sleep 0.1; done
press_in "$main" F3
confirm=$(wait_window Confirm)
press_in "$confirm" Return
for _ in $(seq 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
kill -0 $game 2>/dev/null && { echo "the game did not exit" >&2; exit 1; }
wait $game
PLAYER

words=$home/.local/share/quorvel/Quorvel.dat
[ -f "$words" ] || fail "the player's word list was not made"
record0=$(od -An -tu1 -N15 -v "$words" | awk '{n = $1; for (i = 2; i <= n + 1; i++) printf "%c", $i}')
[ "$record0" = "$new_word" ] || fail "record 0 is '$record0', not the word written in the editor"
grep -q '^RecKey=1$' "$home/.config/Brannix/Quorvel.conf" ||
  fail "the settings did not keep the place in the word list"
echo "played '$word' to a win from $exec_line; wrote '$new_word'; settings in ~/.config/Brannix"

apt-get remove -y -qq "$pkg" >/dev/null
# Nothing is left to purge (no conffiles); dpkg says so and succeeds.
dpkg --purge "$pkg" >/dev/null 2>&1
! dpkg -s "$pkg" >/dev/null 2>&1 || fail "$pkg is still known to dpkg"
left=()
for f in $files; do [ -e "$f" ] && left+=("$f"); done
for d in /usr/share/games/quorvel /usr/share/doc/quorvel; do [ -e "$d" ] && left+=("$d"); done
[ ${#left[@]} -eq 0 ] || fail "left after purge: ${left[*]}"
echo "removed and purged: none of the package's $(echo "$files" | wc -l) files is left"

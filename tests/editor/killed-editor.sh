#!/usr/bin/env bash
# The recovery copy after a killed editor, on a virtual screen: the editor is started on a quiz,
# a task text is typed into, and after the minute in which the copy is written the editor is
# killed with SIGKILL. Started again on the same quiz, it offers the copy; taking it and saving
# puts the typed text into the quiz and removes the copy.
# Usage (inside tests/support/virtual-session.sh --wm): killed-editor.sh EDITOR SOURCE_DIR
set -uo pipefail
EDITOR=$1 SOURCE_DIR=$2
command -v xdotool >/dev/null || exit 77
work=$(mktemp -d)
trap 'kill -9 ${pid:-} 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/quiz" && cp -r "$SOURCE_DIR/data/mapo" "$work/quiz/"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" LANGUAGE=en LANG=C.UTF-8
recovery="$XDG_DATA_HOME/talvira-editor/recovery"

"$EDITOR" "$work/quiz" & pid=$!
xdotool search --sync --name "Talvira quiz editor" >/dev/null || fail "no editor window"
sleep 2
xdotool key --clearmodifiers ctrl+t End
xdotool type --delay 30 " and back"
# The copy is written within a minute of the change.
for _ in $(seq 75); do
  ls "$recovery"/*.json >/dev/null 2>&1 && break
  sleep 1
done
ls "$recovery"/*.json >/dev/null 2>&1 || fail "no recovery copy in $recovery after 75 s"
kill -9 "$pid"; wait "$pid" 2>/dev/null
grep -q "and back" "$work/quiz/mapo/vopr.txt" && fail "the killed editor saved the quiz"

"$EDITOR" "$work/quiz" & pid=$!
xdotool search --sync --name "Recover unsaved changes" >/dev/null || fail "the copy was not offered"
sleep 1
xdotool key --clearmodifiers Return
sleep 1
xdotool search --name "Talvira quiz editor" windowactivate --sync >/dev/null 2>&1
xdotool key --clearmodifiers ctrl+s
for _ in $(seq 20); do
  grep -q "and back" "$work/quiz/mapo/vopr.txt" && break
  sleep 0.5
done
head -1 "$work/quiz/mapo/vopr.txt" | grep -q "and back" || fail "task 1 of the saved quiz lacks the recovered text"
# The copy goes right after the files are replaced.
for _ in $(seq 20); do
  ls "$recovery"/*.json >/dev/null 2>&1 || break
  sleep 0.5
done
ls "$recovery"/*.json >/dev/null 2>&1 && fail "the copy stayed after saving"
echo "PASS: the copy was offered after SIGKILL, restored and saved"

#!/usr/bin/env bash
# Runs the game headless over a data folder whose files are, one at a time, each hostile form a
# player's disk may hold: empty, cut short, huge, /dev/zero, /dev/urandom, a named pipe, a folder,
# unreadable, a torn events line, a marker at the end of the range. A collector that takes
# requests and never answers is configured throughout. Every run must end in time (25 s; natively
# a second or two, most of it the sender's last try) with the right exit code, print a line naming
# the file (but for an empty events file, which is fine), never print the API key, and leave what
# stood at the file's place as it was (a settings file read whole and found wanting is moved
# aside, not lost). The game's --script in the same forms exits 2 at once. Two games on one
# folder: one records the events, the other none, and no number is written twice.
# Usage: hostile.sh [EMULATOR...] GAME
set -uo pipefail
game=("$@")
here=$(cd "$(dirname "$0")" && pwd)
script=$here/play_and_tap_a_link.txt
key=QZ7K2M9X4B8N1V6C3L5P
work=$(mktemp -d)
listener_pid=
cleanup() {
  [ -n "$listener_pid" ] && kill "$listener_pid" 2>/dev/null
  chmod -R u+rwX "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The collector: listens, never accepts, never answers; the sender's request waits on it.
python3 -c '
import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(64)
print(s.getsockname()[1], flush=True)
time.sleep(3600)' >"$work/port" &
listener_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
port=$(cat "$work/port")
export no_proxy=127.0.0.1

good() {  # the whole file of each kind
  case $1 in
    settings.json) echo '{"format": "minigolf-settings", "version": 1, "ints": {"Levels_Played": 12, "Credits": 340}, "floats": {}}' ;;
    links.json) echo '{"format": "minigolf-links", "version": 1, "values": {"More_Games": "https://example.org/more"}}' ;;
    analytics.json) echo "{\"api_key\": \"$key\", \"collector\": \"http://127.0.0.1:$port/events\"}" ;;
    analytics/events.jsonl) printf '%s\n%s\n' '{"event":"a","params":{},"seq":1,"session":"s","time_ms":1}' '{"event":"b","params":{},"seq":2,"session":"s","time_ms":2}' ;;
    analytics/sent.json) echo '{"seq": 1}' ;;
  esac
}
place() {  # place FORM FILE(relative) DIR
  local form=$1 name=$2 file=$3/$2
  rm -rf "$file"
  case $form in
    empty) : >"$file" ;;
    truncated) good "$name" | head -c $(($(good "$name" | wc -c) * 3 / 4)) >"$file" ;;
    huge) good "$name" >"$file"; truncate -s 8G "$file" ;;
    dev_zero) ln -s /dev/zero "$file" ;;
    dev_urandom) ln -s /dev/urandom "$file" ;;
    fifo) mkfifo "$file" ;;
    folder) mkdir "$file" ;;
    unreadable)
      if [ "$(id -u)" = 0 ]; then ln -s /proc/self/mem "$file"  # permissions do not stop root
      else good "$name" >"$file"; chmod 000 "$file"; fi ;;
    torn) good "$name" >"$file"; printf '{"event":"cut","par' >>"$file" ;;
    wrapped) echo '{"seq": 18446744073709551615}' >"$file" ;;
  esac
}
fingerprint() {
  if [ -L "$1" ]; then echo "link $(readlink "$1")"
  elif [ -d "$1" ]; then echo folder
  elif [ -p "$1" ]; then echo fifo
  elif [ -f "$1" ] && [ -r "$1" ] && [ "$(stat -c %s "$1")" -lt 65536 ]; then md5sum <"$1"
  elif [ -e "$1" ]; then stat -c '%F %s %a' "$1"
  else echo absent; fi
}

# One case: NAME FORM N. Prints a FAIL line for each thing wrong.
run_case() {
  local name=$1 form=$2 n=$3
  local case_name="$name $form" data=$work/data-$n out=$work/out-$n
  mkdir -p "$data/analytics"
  for f in $files; do good "$f" >"$data/$f"; done
  place "$form" "$name" "$data"
  local before after code ms want=0 base last
  before=$(fingerprint "$data/$name")
  local t0
  t0=$(date +%s%N)
  timeout 60 "${game[@]}" --headless --data "$data" --script "$script" >"$out" 2>&1
  code=$?
  ms=$((($(date +%s%N) - t0) / 1000000))
  # A settings file that is there but cannot be read is not saved over: the run says so.
  if [ "$name" = settings.json ]; then
    case $form in dev_zero|dev_urandom|fifo|folder|unreadable) want=4 ;; esac
  fi
  [ "$code" = 124 ] && echo "FAIL $case_name: still running after 60 s"
  [ "$code" != "$want" ] && [ "$code" != 124 ] && echo "FAIL $case_name: exit $code, expected $want"
  [ "$ms" -gt 25000 ] && echo "FAIL $case_name: took $ms ms (a second or two natively)"
  grep -q "$key" "$out" && echo "FAIL $case_name: the API key is in the log"
  base=$(basename "$name")
  if ! { [ "$name" = analytics/events.jsonl ] && [ "$form" = empty ]; } &&
      ! grep -q "$base" "$out"; then
    echo "FAIL $case_name: no line names $base"
  fi
  after=$(fingerprint "$data/$name")
  case "$name/$form" in
    settings.json/empty|settings.json/truncated|settings.json/huge)
      # Damaged: moved aside whole, and a new file saved in its place.
      [ "$(fingerprint "$data/$name.corrupt-1")" = "$before" ] ||
        echo "FAIL $case_name: not moved aside whole" ;;
    analytics/events.jsonl/empty|analytics/events.jsonl/truncated|analytics/events.jsonl/torn|analytics/events.jsonl/huge)
      # Events are appended (and a huge file cut to its cap): only whole lines after.
      if [ -f "$data/$name" ] && [ -n "$(tail -c 1 "$data/$name")" ]; then
        echo "FAIL $case_name: the events file ends in half a line"
      fi ;;
    *) [ "$after" = "$before" ] || echo "FAIL $case_name: what stood there changed ($before -> $after)" ;;
  esac
  if [ "$form" = wrapped ]; then
    last=$(tail -n 1 "$data/analytics/events.jsonl" | sed -n 's/.*"seq":\([0-9]*\).*/\1/p')
    { [ -n "$last" ] && [ "$last" -gt 2 ] && [ "$last" -lt 9007199254740992 ]; } ||
      echo "FAIL $case_name: numbers did not go on from the file (last seq '$last')"
  fi
  chmod -R u+rwX "$data" 2>/dev/null
  rm -rf "$data"
}

files="settings.json links.json analytics.json analytics/events.jsonl analytics/sent.json"
forms="empty truncated huge dev_zero dev_urandom fifo folder unreadable"
runs=0
pids=()
start_all=$(date +%s)
# Four at a time: a run spends most of its second in the sender's last try at the collector.
for name in $files; do
  extra=
  [ "$name" = analytics/events.jsonl ] && extra=torn
  [ "$name" = analytics/sent.json ] && extra=wrapped
  for form in $forms $extra; do
    while [ "${#pids[@]}" -ge 4 ]; do
      wait -n "${pids[@]}"
      for i in "${!pids[@]}"; do kill -0 "${pids[$i]}" 2>/dev/null || unset "pids[$i]"; done
    done
    run_case "$name" "$form" "$runs" >"$work/result-$runs" &
    pids+=($!)
    runs=$((runs + 1))
  done
done
[ "${#pids[@]}" -gt 0 ] && wait "${pids[@]}"
cat "$work"/result-*
failures=$(cat "$work"/result-* | grep -c '^FAIL')
# The game's own script in the same forms: refused at once with exit 2, as the editor's are.
for form in dev_zero dev_urandom fifo folder huge unreadable; do
  place "$form" script.txt "$work"
  timeout 30 "${game[@]}" --headless --data "$work/script-data" --script "$work/script.txt" >"$work/out" 2>&1
  code=$?
  runs=$((runs + 1))
  if [ "$code" != 2 ] || ! grep -qE "cannot read script '$work/script.txt': |--script needs a file" "$work/out"; then
    echo "FAIL script $form: exit $code: $(head -c 300 "$work/out")"
    failures=$((failures + 1))
  fi
  chmod -R u+rwX "$work/script.txt" 2>/dev/null
  rm -rf "$work/script.txt"
done
# Two games on one data folder: the first holds the events while its sender waits on the
# collector at exit, so the second, started meanwhile, records none and says so; no number is
# written twice.
shared=$work/shared
mkdir -p "$shared/analytics"
good analytics.json >"$shared/analytics.json"
"${game[@]}" --headless --data "$shared" --script "$script" >"$work/first" 2>&1 &
first=$!
sleep 0.3
"${game[@]}" --headless --data "$shared" --script "$script" >"$work/second" 2>&1
wait "$first"
runs=$((runs + 2))
if [ "$(cat "$work/first" "$work/second" | grep -c 'another game (pid [0-9]*) records events')" != 1 ]; then
  echo "FAIL two games: not exactly one of them was refused the events"
  failures=$((failures + 1))
fi
seqs=$(sed -n 's/.*"seq":\([0-9]*\).*/\1/p' "$shared/analytics/events.jsonl")
if [ -z "$seqs" ] || [ "$(sort <<<"$seqs" | uniq -d | wc -l)" != 0 ]; then
  echo "FAIL two games: a sequence number written twice, or none: $(tr '\n' ' ' <<<"$seqs")"
  failures=$((failures + 1))
fi
echo "$runs runs over hostile data folders in $(($(date +%s) - start_all)) s, $failures failure(s)"
[ "$failures" = 0 ]

#!/usr/bin/env bash
# Displays ending while others look for a free number: the numbers' X lock
# files come and go (a display server writes its own, naming itself, and
# removes it as it ends) while eight starters take a free number again and
# again through display.sh, under `set -euo pipefail` as its callers run it.
# A lock file that goes between two looks at it must leave its number looked
# at, never end the starter. The display servers are stood in for by one
# process writing each number's lock file, naming a running process (itself),
# and removing it, round after round as fast as it can, so a file goes while
# a starter reads it within the first rounds; no display is started.
#   display_numbers_road.sh DISPLAY_SH WORK_DIR [ROUNDS]    (run by ctest)
# ROUNDS (default 400) is each starter's number of takes. The numbers are
# 5000-5015, far from those of the tests' displays (display.sh takes 100-999)
# and of any X server; two of these tests at once share them harmlessly.
set -euo pipefail
display_sh=$1
folder=$2
rounds=${3:-400}
first=5000
last=5015
rm -rf "$folder"
mkdir -p "$folder"

# The stand-in display servers; they end with this script, whatever ends it.
# shellcheck disable=SC2016 # the program is perl's, its variables its own
setpriv --pdeathsig TERM -- perl -e '
  my @files = map { "/tmp/.X${_}-lock" } @ARGV;
  while (1) {
    for (@files) {
      open my $f, ">", $_ or die "$_: $!";
      printf $f "%10d\n", $$;
      close $f;
    }
    unlink @files;
  }' $(seq "$first" "$last") &
servers=$!
cleanup() {
  kill "$servers" 2>/dev/null || true
  wait "$servers" 2>/dev/null || true
  for ((n = first; n <= last; n++)); do rm -f "/tmp/.X$n-lock"; done
}
trap cleanup EXIT

# take I: the I-th starter's rounds, in a shell of its own as a starter runs
# (its output in WORK_DIR/I.out).
take() {
  (
    # shellcheck source-path=SCRIPTDIR source=display.sh
    . "$display_sh"
    display_first=$first
    display_last=$last
    for ((k = 0; k < rounds; k++)); do
      if display_take_number; then exec {display_lock}>&-; fi
    done
  ) >"$folder/$1.out" 2>&1
}
start=$SECONDS
pids=()
for i in 1 2 3 4 5 6 7 8; do
  take "$i" &
  pids[i]=$!
done
# Each starter ends with all its rounds done, status 0, and says nothing.
failed=0
for i in 1 2 3 4 5 6 7 8; do
  status=0
  wait "${pids[i]}" || status=$?
  got="status $status, output \"$(cat "$folder/$i.out")\""
  if [ "$got" != 'status 0, output ""' ]; then
    failed=$((failed + 1))
    echo "starter $i: $got"
  fi
done
echo "eight starters, $rounds takes each, numbers $first-$last going and coming," \
  "in $((SECONDS - start)) s: $failed ended early"
[ "$failed" -eq 0 ]

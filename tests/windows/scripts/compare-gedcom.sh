#!/usr/bin/env bash
# Compares a GEDCOM file written by the Windows plug-in with the output of the
# Linux build kept in tests/, byte for byte per line (CR LF included):
#   compare-gedcom.sh WRITTEN EXPECTED
# The values that differ from run to run are masked in both files: the
# header's DATE and TIME lines, its FILE line (the destination's name) and the
# _UID lines (new random identifiers). Any other difference fails and is shown.
set -euo pipefail
written=$1
expected=$2
for f in "$written" "$expected"; do
  [ -f "$f" ] || { echo "$f does not exist" >&2; exit 1; }
done
mask() {
  LC_ALL=C sed -e '/^0 HEAD\r$/,/^0 /{
      s/^1 DATE [^\r]*/1 DATE (masked)/
      s/^2 TIME [^\r]*/2 TIME (masked)/
      s/^1 FILE [^\r]*/1 FILE (masked)/
    }' -e 's/^1 _UID [^\r]*/1 _UID (masked)/' "$1"
}
if ! diff_out=$(diff <(mask "$expected") <(mask "$written")); then
  echo "$written differs from $expected (< expected, > written):" >&2
  printf '%s\n' "$diff_out" | head -40 | LC_ALL=C cat -v >&2
  exit 1
fi
echo "$written: the same $(wc -l <"$written") lines as $expected (date, FILE and _UID values masked)"

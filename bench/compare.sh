#!/usr/bin/env bash
# The comparison of the conversions with other tools on the same inputs.
#
#   bench/compare.sh [--quick] [--repeat N] [--timeout SECONDS] [--build DIR]
#
# Builds the host and the generators in its own release build directory
# (default build-compare/ in the checkout), generates GDF files of 10,000,
# 100,000 and 1,000,000 persons and databases of 20,000 and 200,000 persons
# into DIR/compare/inputs, and measures the wall time of each run to the
# microsecond and its peak resident memory (with the build's time_run,
# tools/time_run.cpp):
#   - our conversion of each input (stirpa-import SOURCE DEST: read, resolved,
#     written as GEDCOM);
#   - on the same inputs: wc -l (the limit of a scan of the lines), the
#     GEDCOM parsers parse-gedcom and read-gedcom (npm) and the Gedcom Perl
#     module (Debian's libgedcom-perl) on the GDF files, pgdbf dumping every
#     table of the databases.
# Missing peers are installed (apt-get as root or through sudo; npm into
# DIR/compare/peers, never into the checkout); a peer that cannot be had is reported
# and left out. Each measurement is the fastest of N runs of the tool (the
# times of a shared machine are noisy); without --repeat, of at least 5 runs
# that take at least 2 seconds together (at most 30 runs), or of fewer once
# the tool's runs on the input have taken a minute (the slowest peers take
# minutes on the largest inputs). The runs are taken in rounds over all
# inputs and tools, so that each tool's runs spread over the whole
# comparison and a slow phase of the machine slows all alike. A run that exceeds
# the timeout (default 900 s) or fails is reported as such and the comparison
# goes on.
# --quick leaves out the 1,000,000-person file and the 200,000-person database.
#
# Prints a table per input (seconds, µs per person, MB/s, peak MB, each
# peer's time as a multiple of ours) and the targets of the comparison, the
# time per person also less what starting a program under the measurement
# takes (the fastest of 5 runs of true under time_run);
# the raw figures go to DIR/compare/results.tsv. bench/README.md says how
# read-gedcom and pgdbf are given the inputs they can take.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$repo/build-compare
repeat=""  # runs per measurement; empty: by the input's size
timeout_s=900
gdf_sizes=(10000 100000 1000000)
db_sizes=(20000 200000)

while (($#)); do
  case $1 in
    --quick) gdf_sizes=(10000 100000); db_sizes=(20000) ;;
    --repeat) repeat=$2; shift ;;
    --timeout) timeout_s=$2; shift ;;
    --build) build=$2; shift ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "compare.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done
[[ $build = /* ]] || build=$PWD/$build

say() { printf '== %s\n' "$*" >&2; }

# --- The build -------------------------------------------------------------
say "building the host and the generators (release) in $build"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTIRPA_TESTS=OFF -DSTIRPA_BENCH=OFF \
  -DSTIRPA_WERROR=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target stirpa-import make_example_db make_example_gdf time_run >/dev/null
host=$build/bin/stirpa-import
time_run=$build/bin/time_run
# The sources the host was built from, read now: others may commit during a long run.
checkout="$(git -C "$repo" rev-parse --short HEAD 2>/dev/null || echo unknown)$(git -C "$repo" diff --quiet HEAD 2>/dev/null || echo ' with uncommitted changes'), built $(date -u '+%H:%M UTC')"

work=$build/compare
inputs=$work/inputs
out=$work/out
peers=$work/peers
mkdir -p "$inputs" "$out" "$peers"

# --- The peers -------------------------------------------------------------
as_root() {
  if ((EUID == 0)); then "$@"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then sudo -n "$@"
  else return 1
  fi
}
apt_updated=0
apt_install() {  # package...
  command -v apt-get >/dev/null || return 1
  if ! as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$@" >"$work/apt.log" 2>&1; then
    ((apt_updated)) && return 1
    apt_updated=1
    as_root apt-get update -q >>"$work/apt.log" 2>&1 || return 1
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$@" >>"$work/apt.log" 2>&1 || return 1
  fi
}

declare -A have=() missing=()
if command -v pgdbf >/dev/null || apt_install pgdbf; then have[pgdbf]=1
else missing[pgdbf]="pgdbf is not installed and apt-get could not install it (see $work/apt.log)"; fi
if perl -MGedcom -e1 2>/dev/null || apt_install libgedcom-perl; then have[perl-Gedcom]=1
else missing[perl-Gedcom]="the Perl module Gedcom is missing and apt-get could not install libgedcom-perl"; fi
if { command -v node >/dev/null && command -v npm >/dev/null; } || apt_install nodejs npm; then
  for package in parse-gedcom read-gedcom; do
    if [[ -d $peers/node_modules/$package ]] ||
       npm install --prefix "$peers" --no-audit --no-fund --silent "$package" >"$work/npm-$package.log" 2>&1; then
      have[$package]=1
    else
      missing[$package]="npm could not install $package (see $work/npm-$package.log)"
    fi
  done
else
  for package in parse-gedcom read-gedcom; do
    missing[$package]="node and npm are not installed and apt-get could not install them"
  done
fi
for peer in "${!missing[@]}"; do say "peer left out: $peer: ${missing[$peer]}"; done
# A parser may take half the memory available now (the machine may be
# shared): Node's heap is limited to it, Perl's address space too; a parser
# that needs more is reported as failed.
peer_mb=$(awk '/MemAvailable/ {print int($2 / 1024 / 2)}' /proc/meminfo)

# --- The inputs ------------------------------------------------------------
# Generated again when the generator is newer than the input.
gdf_file() { echo "$inputs/persons-$1.gdf"; }
db_dir() { echo "$inputs/db-$1"; }
for n in "${gdf_sizes[@]}"; do
  f=$(gdf_file "$n")
  if [[ ! -s $f || $build/bin/make_example_gdf -nt $f ]]; then
    say "generating a GDF file of $n persons"
    "$build/bin/make_example_gdf" --persons "$n" "$f.part" && mv "$f.part" "$f"
  fi
done
# read-gedcom takes no tag with a dot inside: its twin of a GDF file has the
# same lines and bytes, with tags such as ST.SACH.#001 written _T_SACH__001.
for n in "${gdf_sizes[@]}"; do
  f=$(gdf_file "$n")
  if [[ ! -s ${f%.gdf}.ged || $f -nt ${f%.gdf}.ged ]]; then
    perl -pe 's{^(\d+ (?:\@[^\@]+\@ )?)([^\s_\@]\S*[^A-Za-z0-9\s]\S*)}
              {my $t = $2; $t =~ tr/A-Za-z0-9/_/c; $1 . "_" . substr($t, 1)}e' "$f" >"${f%.gdf}.ged"
  fi
done
for n in "${db_sizes[@]}"; do
  d=$(db_dir "$n")
  if [[ ! -s $d/PER__BE.DBF || $build/bin/make_example_db -nt $d/PER__BE.DBF ]]; then
    say "generating a database of about $n persons"
    rm -rf "$d" "$d-pgdbf" && mkdir -p "$d"
    "$build/bin/make_example_db" --persons "$n" "$d" BE
  fi
  # pgdbf reads FoxPro memo files only, and the database's are dBase III
  # memo files: its copy of the tables declares the memo fields as text
  # fields, so that pgdbf dumps their block numbers instead of the texts.
  if [[ ! -d $d-pgdbf ]]; then
    rm -rf "$d-pgdbf.part" && mkdir -p "$d-pgdbf.part"
    cp "$d"/*_BE.DBF "$d-pgdbf.part/"
    for t in "$d-pgdbf.part"/*.DBF; do
      perl -e 'open(my $f, "+<:raw", $ARGV[0]) or die "$ARGV[0]: $!";
               for (my $at = 32; ; $at += 32) {
                 seek($f, $at, 0); read($f, my $field, 32) == 32 or last;
                 last if substr($field, 0, 1) eq "\r";
                 if (substr($field, 11, 1) eq "M") { seek($f, $at + 11, 0); print $f "C"; }
               }' "$t"
    done
    mv "$d-pgdbf.part" "$d-pgdbf"
  fi
done

# Inputs written just now go to the disk before the first measurement, so
# that the system's writing them out does not fall into a tool's time.
sync

# --- The measurements ------------------------------------------------------
results=$work/results.tsv
printf 'input\tpersons\tbytes\ttool\tseconds\tpeak_kb\tstatus\n' >"$results"

# The runs of each measurement are taken in rounds: each round gives every
# measurement a turn, input after input and tool after tool, so that each
# tool's runs spread over the whole comparison. The machine has slow phases
# of seconds to minutes; a measurement whose runs were taken back to back
# could fall into one as a whole, where the runs of its peers on the same
# input did not. With --repeat N: N rounds of one run each. Else 5 rounds,
# each turn of one run and more until it has taken 0.4 s (at most 6 runs),
# so that a measurement has at least 5 runs that take 2 s together or 30
# runs; a measurement whose runs have taken a minute gets no further turns
# (the slowest peers take minutes on the largest inputs).
rounds=5 turn_s_us=400000 turn_runs=6 enough_us=2000000 minute_us=60000000
if [[ -n $repeat ]]; then rounds=$repeat turn_runs=1; fi

now_us() { echo "${EPOCHREALTIME/./}"; }

# run_timed COMMAND...: one run under time_run, which starts the command
# itself and takes the time around it (a shell's own forks, of date, time or
# timeout, cost this machine milliseconds per program, which fell into the
# small inputs' times). Sets rc (124: timed out), run_s (the wall time in
# seconds) and run_kb (the peak memory).
run_timed() {
  rc=0
  run_s="" run_kb=""
  "$time_run" "$timeout_s" "$work/time.txt" "$@" >"$work/stdout.txt" 2>"$work/stderr.txt" || rc=$?
  if [[ -s $work/time.txt ]]; then read -r run_s run_kb <"$work/time.txt"; fi
  rm -f "$work/time.txt"
}
# faster A B: true when A seconds are fewer than B seconds, or B is empty.
faster() { [[ -z $2 ]] || awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# The measurements, in the order of the report: m_*[i], the command in the
# array m_cmd_i, the files its runs leave (removed after each turn) in m_out_i.
m_count=0
m_input=() m_persons=() m_bytes=() m_tool=() m_runs=() m_spent_us=() m_best_s=() m_best_kb=() m_status=() m_done=()
# measurement INPUT PERSONS BYTES TOOL OUTPUT... -- COMMAND...
measurement() {
  local i=$m_count
  m_input[i]=$1 m_persons[i]=$2 m_bytes[i]=$3 m_tool[i]=$4
  m_runs[i]=0 m_spent_us[i]=0 m_best_s[i]="" m_best_kb[i]="" m_status[i]=ok m_done[i]=""
  shift 4
  declare -g -a "m_out_$i=()" "m_cmd_$i=()"
  local -n outputs=m_out_$i command=m_cmd_$i
  while [[ $1 != -- ]]; do outputs+=("$1"); shift; done
  shift
  command=("$@")
  m_count=$((i + 1))
}

# turn I: the runs of measurement I in this round.
turn() {
  local i=$1 runs=0 first_us now
  local -n outputs=m_out_$i command=m_cmd_$i
  say "round $round of $rounds: ${m_tool[i]} on ${m_input[i]}"
  first_us=$(now_us)
  while :; do
    run_timed "${command[@]}"
    ((++runs, ++m_runs[i]))
    now=$(now_us)
    if ((rc == 124)); then m_status[i]="timed out after ${timeout_s} s"; m_done[i]=1; break; fi
    if ((rc != 0)); then
      m_status[i]="failed (exit $rc: $(tail -n 1 "$work/stderr.txt" | cut -c1-60))"
      m_done[i]=1
      break
    fi
    if faster "$run_s" "${m_best_s[i]}"; then m_best_s[i]=$run_s m_best_kb[i]=$run_kb; fi
    if ((runs >= turn_runs || now - first_us >= turn_s_us)); then break; fi
  done
  m_spent_us[i]=$((m_spent_us[i] + now - first_us))
  if [[ -z $repeat ]] && ((m_spent_us[i] > minute_us || m_runs[i] >= rounds * turn_runs ||
                           (m_runs[i] >= 5 && m_spent_us[i] >= enough_us))); then
    m_done[i]=1
  fi
  if ((${#outputs[@]})); then rm -f "${outputs[@]}"; fi
}

# What starting any program under the measurement costs (time_run and the
# program's own start): the fastest of 5 runs of true. The targets' time
# per person is also given less this cost, which no tool spends per person.
start_s=""
for ((run = 0; run < 5; ++run)); do
  run_timed true
  if faster "$run_s" "$start_s"; then start_s=$run_s; fi
done
echo "$start_s" >"$work/start.txt"

for n in "${gdf_sizes[@]}"; do
  f=$(gdf_file "$n")
  in=$(basename "$f")
  bytes=$(stat -c %s "$f")
  measurement "$in" "$n" "$bytes" stirpa-import "$out/persons-$n.ged" "$out/persons-$n.ged.backup" -- \
    "$host" -q "$f" "$out/persons-$n.ged"
  measurement "$in" "$n" "$bytes" "wc -l" -- wc -l "$f"
  if [[ -n ${have[parse-gedcom]:-} ]]; then
    measurement "$in" "$n" "$bytes" parse-gedcom -- env NODE_PATH="$peers/node_modules" \
      node --max-old-space-size="$peer_mb" "$repo/bench/peers/parse-gedcom.js" "$f"
  fi
  if [[ -n ${have[read-gedcom]:-} ]]; then
    measurement "$in" "$n" "$bytes" "read-gedcom*" -- env NODE_PATH="$peers/node_modules" \
      node --max-old-space-size="$peer_mb" "$repo/bench/peers/read-gedcom.js" "${f%.gdf}.ged"
  fi
  if [[ -n ${have[perl-Gedcom]:-} ]]; then
    measurement "$in" "$n" "$bytes" perl-Gedcom -- bash -c 'ulimit -v $(($1 * 1024)) && exec perl "$2" "$3"' - \
      "$peer_mb" "$repo/bench/peers/gedcom.pl" "$f"
  fi
done

for n in "${db_sizes[@]}"; do
  d=$(db_dir "$n")
  in="db-$n (PER__BE.DBF)"
  bytes=$(cat "$d"/*_BE.* | wc -c)
  measurement "$in" "$n" "$bytes" stirpa-import "$out/db-$n.ged" "$out/db-$n.ged.backup" -- \
    "$host" -q "$d/PER__BE.DBF" "$out/db-$n.ged"
  measurement "$in" "$n" "$bytes" "wc -l" -- bash -c 'cat "$1"/*_BE.* | wc -l' - "$d"
  # pgdbf dumps each table as SQL (its copy: memo fields as block numbers).
  if [[ -n ${have[pgdbf]:-} ]]; then measurement "$in" "$n" "$bytes" "pgdbf*" -- bash -c '
    set -e
    for t in "$1"/*.DBF; do pgdbf "$t"; done >/dev/null' - "$d-pgdbf"
  fi
done

for ((round = 1; round <= rounds; ++round)); do
  for ((i = 0; i < m_count; ++i)); do
    [[ -n ${m_done[i]} ]] || turn "$i"
  done
done

for ((i = 0; i < m_count; ++i)); do
  if [[ ${m_status[i]} != ok ]]; then m_best_s[i]="" m_best_kb[i]=""; fi
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "${m_input[i]}" "${m_persons[i]}" "${m_bytes[i]}" "${m_tool[i]}" \
    "${m_best_s[i]}" "${m_best_kb[i]}" "${m_status[i]}" >>"$results"
done

# --- The report ------------------------------------------------------------
{
  echo
  echo "Machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'), $(free -g | awk '/Mem:/ {print $2}') GB memory; $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "Host: $checkout"
  if [[ -n $repeat ]]; then echo "Each time is the fastest of $repeat run(s) of the tool, one in each round over all inputs and tools."
  else echo "Each time is the fastest of the tool's runs on the input, taken in 5 rounds over all inputs and tools: at least 5 that take 2 s together (at most 30), fewer once its runs took a minute."
  fi
  echo "Ratio: the tool's time over ours (above 1: ours is faster)."
  echo "Starting a program under the measurement (time_run, true) takes $start_s s (the fastest of 5 runs)."
  echo "read-gedcom* parses a twin .ged file of the same size (it takes no tag with a dot: ST.SACH.#001 is _T_SACH__001)."
  echo "pgdbf* dumps copies of the tables whose memo fields are text fields (it reads FoxPro memo files only)."
  for peer in "${!missing[@]}"; do echo "Left out: $peer: ${missing[$peer]}"; done
  awk -F '\t' '
    NR == 1 { next }
    {
      rows[NR] = $0; input[NR] = $1; persons[NR] = $2; bytes[NR] = $3; tool[NR] = $4; sec[NR] = $5; kb[NR] = $6; st[NR] = $7
      if ($4 == "stirpa-import" && $7 == "ok") ours[$1] = $5
      if (!($1 in seen)) { seen[$1] = 1; order[++inputs] = $1 }
    }
    END {
      for (i = 1; i <= inputs; ++i) {
        name = order[i]
        first = 1
        for (r = 2; r <= NR; ++r) {
          if (input[r] != name) continue
          if (first) {
            printf "\n%s: %d persons, %.1f MB\n", name, persons[r], bytes[r] / 1e6
            printf "  %-14s %9s %11s %9s %9s %8s\n", "tool", "seconds", "us/person", "MB/s", "peak MB", "ratio"
            first = 0
          }
          if (st[r] != "ok") { printf "  %-14s %s\n", tool[r], st[r]; continue }
          s = sec[r] > 0 ? sec[r] : 0.005
          ratio = (name in ours) ? sprintf("%.2f", s / (ours[name] > 0 ? ours[name] : 0.005)) : "-"
          printf "  %-14s %9.3f %11.2f %9.1f %9.1f %8s\n", tool[r], sec[r], s * 1e6 / persons[r],
                 bytes[r] / 1e6 / s, kb[r] / 1024, ratio
        }
      }
    }' "$results"

  # The targets: conversion against the fastest parser, against the table
  # dump, peak memory against the input's size, time per person over sizes.
  echo
  echo "Targets:"
  awk -F '\t' -v start="$start_s" '
    NR == 1 { next }
    $7 != "ok" { next }
    {
      s = $5 > 0 ? $5 : 0.005
      gdf = ($1 ~ /\.gdf$/)
      if ($4 == "stirpa-import") {
        ours[$1] = s
        path = gdf ? "GDF" : "database"
        per = s * 1e6 / $2
        if (!(path in lo) || per < lo[path]) { lo[path] = per; loIn[path] = $1 }
        if (!(path in hi) || per > hi[path]) { hi[path] = per; hiIn[path] = $1 }
        net = (s > start ? s - start : 0.0005) * 1e6 / $2
        if (!(path in netLo) || net < netLo[path]) netLo[path] = net
        if (!(path in netHi) || net > netHi[path]) netHi[path] = net
        mem = $6 * 1024 / $3
        printf "  peak memory %.2f times the input (%s): %s\n", mem, $1, (mem <= 3 ? "met" : "not met (at most 3)")
      } else if (gdf && $4 != "wc -l") {
        if (!($1 in parser) || s < parser[$1]) { parser[$1] = s; parserName[$1] = $4 }
      } else if ($4 == "pgdbf*") {
        dump[$1] = s
      }
    }
    END {
      f = "persons-100000.gdf"
      if ((f in ours) && (f in parser)) {
        r = parser[f] / ours[f]
        printf "  %s converted %.2f times faster than %s parses it: %s\n", f, r, parserName[f], (r >= 10 ? "met" : "not met (at least 10)")
      } else print "  100,000-person GDF file against the fastest parser: not measured"
      for (k in dump) if ((k in ours)) {
        r = ours[k] / dump[k]
        printf "  database %s converted in %.2f times the table dump: %s\n", k, r, (r <= 3 ? "met" : "not met (at most 3)")
      }
      for (p in lo) {
        r = hi[p] / lo[p]
        n = netHi[p] / netLo[p]
        printf "  time per person on the %s path: %.2f (%s) to %.2f us (%s), spread %.2f; less the start under the measurement: %.2f to %.2f us, spread %.2f: %s\n",
               p, lo[p], loIn[p], hi[p], hiIn[p], r, netLo[p], netHi[p], n, (n <= 1.3 ? "met" : "not met (within 1.3)")
      }
    }' "$results"
  echo
  echo "Raw figures: $results"
} | tee "$work/report.txt"

#!/usr/bin/env bash
# A whole site read at once: qmxc --list over a generated tree of about 1 GB of pages (tens of
# thousands of files, one page in thirty with scrollbar colours, images between them), beside
# grep -rli scrollbar over the same tree, the page cache warm. The two run in turn, round by
# round; the figure is the median of the paired ratios of their wall times.
# Usage: bench/site_tree.sh [build-dir] [rounds] [bytes]
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
rounds="${2:-5}"
bytes="${3:-1073741824}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bin/bench_read_rules" --write-tree "$work/site" "$bytes"
files=$(find "$work/site" -type f | wc -l)
size=$(du -sb "$work/site" | cut -f1)
# Warm the page cache with both, so each round reads from memory.
grep -rli scrollbar "$work/site" >"$work/grep.out" || true
"$build/bin/qmxc" --list "$work/site" >"$work/qmxc.out" 2>"$work/qmxc.err" || true
python3 - "$build/bin/qmxc" "$work" "$rounds" "$files" "$size" <<'PY'
import statistics, subprocess, sys, time
qmxc, work, rounds, files, size = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], int(sys.argv[5])
site = f"{work}/site"
def wall(cmd, out):
    with open(out, "wb") as o, open(f"{work}/err", "wb") as e:
        start = time.perf_counter()
        subprocess.run(cmd, stdout=o, stderr=e)
        return time.perf_counter() - start
grep_t, qmxc_t, ratios = [], [], []
for _ in range(rounds):
    g = wall(["grep", "-rli", "scrollbar", site], f"{work}/grep.out")
    q = wall([qmxc, "--list", site], f"{work}/qmxc.out")
    grep_t.append(g); qmxc_t.append(q); ratios.append(q / g)
pages = sum(1 for _ in open(f"{work}/grep.out"))
print(f"tree: {files} files, {size / 1e9:.2f} GB, {pages} with the word scrollbar")
print(f"grep -rli scrollbar: {statistics.median(grep_t):.2f} s median")
print(f"qmxc --list: {statistics.median(qmxc_t):.2f} s median ({size / statistics.median(qmxc_t) / 1e9:.2f} GB/s)")
print(f"qmxc/grep: {statistics.median(ratios):.2f}x median of {rounds} paired ratios (goal <= 1.5x)")
PY

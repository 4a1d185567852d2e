#!/usr/bin/env bash
# A whole site read at once, as a site owner's first command reads it: qmxc --list and --json
# beside the fastest search there is (rg -li scrollbar) and grep -rli scrollbar, over two
# generated trees, the page cache warm: about 1 GB of pages (tens of thousands of files, one
# page in thirty with scrollbar colours, images between them) and 100,000 small pages. Each
# tree is read on every core and on one core (taskset -c 0, both sides alike). The commands
# run in turn, round by round; each figure is the median of the paired ratios of wall times.
# Usage: bench/site_tree.sh [build-dir] [rounds] [bytes]
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
rounds="${2:-7}"
bytes="${3:-1073741824}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bin/bench_read_rules" --write-tree "$work/site" "$bytes"
# 100,000 pages of 200 bytes to 4 KB: what the walk and the system calls cost, page by page.
"$build/bin/bench_read_rules" --write-tree "$work/small" 240000000 200 4000
python3 - "$build/bin/qmxc" "$work" "$rounds" <<'PY'
import os, statistics, subprocess, sys, time
qmxc, work, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
def wall(cmd, out):
    with open(out, "wb") as o, open(f"{work}/err", "wb") as e:
        start = time.perf_counter()
        subprocess.run(cmd, stdout=o, stderr=e)
        return time.perf_counter() - start
def size(tree):
    files = total = 0
    for folder, _, names in os.walk(tree):
        for name in names:
            files += 1
            total += os.path.getsize(os.path.join(folder, name))
    return files, total
for tree in ("site", "small"):
    root = f"{work}/{tree}"
    files, total = size(root)
    commands = {
        "rg -li scrollbar": ["rg", "-li", "scrollbar", root],
        "grep -rli scrollbar": ["grep", "-rli", "scrollbar", root],
        "qmxc --list": [qmxc, "--list", root],
        "qmxc --json": [qmxc, "--json", root],
    }
    for cores, pin in (("every core", []), ("one core", ["taskset", "-c", "0"])):
        for name, cmd in commands.items():  # the page cache warmed by each
            wall(pin + cmd, f"{work}/out")
        times = {name: [] for name in commands}
        for _ in range(rounds):
            for name, cmd in commands.items():
                times[name].append(wall(pin + cmd, f"{work}/out"))
        print(f"{tree}: {files} files, {total / 1e9:.2f} GB, {cores}, {rounds} rounds")
        for name in commands:
            print(f"  {name}: {statistics.median(times[name]):.3f} s median")
        for name, goal in (("qmxc --list", 1.0), ("qmxc --json", 1.1)):
            ratio = statistics.median(q / r for q, r in zip(times[name], times["rg -li scrollbar"]))
            print(f"  {name} / rg: {ratio:.2f}x (goal <= {goal}x)")
PY

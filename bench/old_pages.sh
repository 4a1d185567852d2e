#!/usr/bin/env bash
# Reading old pages: the reader's speed on a 10 MB page, with scrollbar colours and without,
# beside a memchr scan of the same bytes (the floor), then qmxc --list on a 1 MB page from the command line (wall time, hyperfine).
# Usage: bench/old_pages.sh [build-dir]   (a release build gives the figures worth quoting)
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bin/bench_read_rules" --benchmark_repetitions=7 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/read.json" --benchmark_out_format=json >/dev/null
"$build/bin/bench_read_rules" --write-page "$work/page.html" 1048576
hyperfine --warmup 3 --runs 30 --export-json "$work/qmxc.json" \
    "$build/bin/qmxc --list $work/page.html" >/dev/null
python3 - "$work/read.json" "$work/qmxc.json" <<'PY'
import json, sys
read = {b["name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
for name, label in (("BM_ReadScrollbarRules/1/real_time_median", "reader"),
                    ("BM_ReadScrollbarRules/0/real_time_median", "reader, no scrollbar colours"),
                    ("BM_MemchrFloor/real_time_median", "floor memchr")):
    b = read[name]
    ms = b["real_time"]  # wall time, in milliseconds
    cpu = b["page_bytes"] / (b["cpu_time"] / 1000) / 1e6
    print(f"{label}: {b['bytes_per_second'] / 1e6:.0f} MB/s ({ms:.2f} ms for "
          f"{b['page_bytes'] / 1e6:.1f} MB, median of 7; {cpu:.0f} MB/s of CPU time)")
q = json.load(open(sys.argv[2]))["results"][0]
print(f"qmxc --list, 1 MB page: {q['median'] * 1000:.1f} ms "
      f"(min {q['min'] * 1000:.1f} ms, median of {len(q['times'])} runs; "
      f"CPU {(q['user'] + q['system']) * 1000:.1f} ms)")
PY

#!/usr/bin/env python3
"""Runs every benchmark of the project against a release build and prints one table.

Usage: bench/report.py --build BUILD_DIR [--rounds N] [--quick]

Each figure is the median of several runs (or the median of paired ratios where two programs
are compared round by round), printed beside its baseline and its goal. A figure whose
benchmark does not exist in the tree is listed as "not measured yet".
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

from desktop import Desktop  # noqa: E402  (the e2e harness: Xvfb, openbox, xdotool)

NOT_YET = "not measured yet"


class Row:
    def __init__(self, figure, value=NOT_YET, baseline="", goal="", how=""):
        self.figure, self.value, self.baseline, self.goal, self.how = figure, value, baseline, goal, how


def median(values):
    return statistics.median(values)


def fmt_ms(seconds):
    return f"{seconds * 1000:.1f} ms"


# --- providers: one per benchmark; each returns its rows ----------------------------------------

def run_script(name, *args, timeout=900):
    """Output of bench/NAME with the given arguments, or None when the script is not there."""
    path = os.path.join(HERE, name)
    if not os.path.exists(path):
        return None
    res = subprocess.run([path, *args], capture_output=True, text=True, timeout=timeout)
    if res.returncode != 0:
        raise RuntimeError(f"{name} failed: " + " ".join(res.stderr.split())[-200:])
    return res.stdout


def find(pattern, text, group=1, cast=float):
    m = re.search(pattern, text or "", re.MULTILINE)
    return cast(m.group(group)) if m else None



def peak_memory_rows(bin_dir, designer, yardsticks, runs=5):
    mem = {p: [] for p in [designer, *yardsticks]}
    for _ in range(runs):
        for prog in mem:  # alternately, so both see the same machine
            res = subprocess.run(["/usr/bin/time", "-f", "%M", prog], capture_output=True, text=True,
                                 timeout=60)
            mem[prog].append(int(res.stderr.strip().splitlines()[-1]) / 1024)
    base = ", ".join(f"{os.path.basename(p).replace('bench_startup_', '')} {median(mem[p]):.1f} MB"
                     for p in yardsticks)
    return [Row("peak memory, start-up to first frame", f"{median(mem[designer]):.1f} MB", base,
                "within 2 MB of before the preview", f"median of {runs} runs")]


def startup_and_memory(build, rounds):
    bin_dir = os.path.join(build, "bin")
    prog = lambda name: os.path.join(bin_dir, name)
    designer = prog("bench_startup_designer")
    if not os.path.exists(designer):
        return [Row("start-up to first frame, designer / bare window with a label", goal="<= 1.05 x"),
                Row("peak memory, start-up to first frame")]
    yardsticks = [p for p in map(prog, ("bench_startup_label", "bench_startup_empty"))
                  if os.path.exists(p)] or [prog("bench_startup_baseline")]
    # The start-up benchmark that interleaves launch-to-first-frame rounds has its own driver.
    out = run_script("startup.sh", build, str(rounds)) if os.path.exists(
        prog("bench_startup_rounds")) else None
    sections = re.split(r"^== (.*)$", out or "", flags=re.MULTILINE)[1:]
    if sections:
        rows = []
        # Launch to the first frame, interleaved round by round by the start-up benchmark: once
        # back to back (the protocol the goal was set in), once on a settled machine.
        for title, text in zip(sections[::2], sections[1::2]):
            ms = dict(re.findall(r"^\s+(\S+)\s+([\d.]+) ms$", text, re.MULTILINE))
            settled = title.startswith("settled")
            how = f"median of paired ratios, {rounds} rounds, {title}"
            for ours, theirs, ratio in re.findall(
                    r"median of paired ratios (\S+) / (\S+): ([\d.]+)", text):
                label = theirs.replace("bench_startup_", "")
                goal = "<= 1.05 x" if label == "label" and not settled else ""
                rows.append(Row(f"start-up to first frame, designer / bare window ({label})",
                                f"{float(ratio):.3f} x ({ms.get(ours, '?')} ms)",
                                f"{label} {ms.get(theirs, '?')} ms", goal, how))
            if not settled:
                before = dict(re.findall(r"^\s+(\S+)\s+([\d.]+) ms before its first widget$",
                                         text, re.MULTILINE))
                if before:
                    rows.append(Row("application object to the first widget event",
                                    f"{before.get('bench_startup_designer', '?')} ms",
                                    f"label {before.get('bench_startup_label', '?')} ms",
                                    "< 3 ms", f"median of {rounds} launches"))
        # Peak memory as startup.sh measured it, on its display: run here without one, the
        # programs would end at the missing display.
        kb = dict(re.findall(r"^(\S+): peak memory \d+ MB \((\d+) KB\)$", out, re.MULTILINE))
        if "bench_startup_designer" in kb:
            base = ", ".join(f"{n.replace('bench_startup_', '')} {int(kb[n]) / 1024:.1f} MB"
                             for n in ("bench_startup_label", "bench_startup_empty") if n in kb)
            rows.append(Row("peak memory, start-up to first frame",
                            f"{int(kb['bench_startup_designer']) / 1024:.1f} MB", base,
                            "within 2 MB of before the preview", "median of 5 runs"))
        return rows
    # Older benchmark programs: whole processes that end at their first paint, run alternately
    # here; the figure is the median of the paired ratios.
    bare = yardsticks[-1]
    times = {designer: [], bare: []}
    for _ in range(rounds):
        for p in (bare, designer):
            t0 = time.perf_counter()
            subprocess.run([p], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                           timeout=30)
            times[p].append(time.perf_counter() - t0)
    ratios = [d / b for d, b in zip(times[designer], times[bare])]
    return [Row("start-up to first frame, designer / bare window with a label", goal="<= 1.05 x"),
            Row("start-up, designer / empty bare window (to process exit)",
                f"{median(ratios):.2f} x ({fmt_ms(median(times[designer]))})",
                f"empty {fmt_ms(median(times[bare]))}", "", f"{rounds} interleaved rounds")
            ] + peak_memory_rows(bin_dir, designer, [bare])


def cpu_at_rest(build, rounds, seconds=5):
    """CPU the designer uses with the pointer resting away from every control and resting on a
    button, measured from /proc while the program runs under Xvfb with openbox."""
    program = os.path.join(build, "bin", "quillmere")
    if not os.path.exists(program):
        return [Row("CPU at rest, pointer away"), Row("CPU at rest, pointer on a button")]
    away, on_button = [], []
    hz = os.sysconf("SC_CLK_TCK")
    for _ in range(rounds):
        work = tempfile.mkdtemp(prefix="qm-bench-")
        desk = Desktop(work, program)
        try:
            desk.start()
            proc, main = desk.launch()
            x, y, _, h = main.geometry()
            top = y + h - 514

            def ticks():
                with open(f"/proc/{proc.pid}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                return int(fields[11]) + int(fields[12])

            for where, sink in (((x + 300, top + 405), away), ((x + 485, top + 429), on_button)):
                desk.move_to(*where)
                time.sleep(1)
                before = ticks()
                time.sleep(seconds)
                sink.append((ticks() - before) / hz / seconds * 100)
        finally:
            desk.close()
            shutil.rmtree(work, ignore_errors=True)
    how = f"median of {rounds} runs of {seconds} s"
    return [Row("CPU at rest, pointer away", f"{median(away):.1f} % of a core", "0 %", "~0 %", how),
            Row("CPU at rest, pointer on a button", f"{median(on_button):.1f} % of a core", "0 %",
                "~0 %", how)]


def capture(build, rounds):
    outs = []
    for _ in range(max(rounds, 1)):
        out = run_script("capture.sh", build)
        if out is None:
            break
        outs.append(out)

    def figure(pattern, group=1):
        values = [find(pattern, out, group) for out in outs]
        values = [v for v in values if v is not None]
        return median(values) if values else None

    runs = f"median of {len(outs)} runs"
    rows = []
    floor = figure(r"^floor.* ([\d.]+) ms")
    for what, name, goal in (("reading", "capture: one reading (pointer + pixel)", "<= 0.15 ms"),
                             ("redraw", "magnifier redraw", "<= 1 ms")):
        ours = figure(r"^" + what + r"\s+xcb ([\d.]+) ms\s+Qt ([\d.]+) ms")
        qt = figure(r"^" + what + r"\s+xcb ([\d.]+) ms\s+Qt ([\d.]+) ms", 2)
        rows.append(Row(name, NOT_YET, "", goal) if ours is None else
                    Row(name, f"{ours:.3f} ms", f"Qt's path {qt:.3f} ms", goal,
                        f"{runs} of paired rounds; X floor {floor:.3f} ms"))
    for what in ("pointer still", "pointer moving every 20 ms"):
        cpu = figure(r"^CPU over a held drag, " + what + r".* = ([\d.]+) % of one core")
        rows.append(Row(f"CPU during a held capture drag, {what}",
                        NOT_YET if cpu is None else f"{cpu:.1f} % of a core", "",
                        "< 15 % of a core", f"{runs} of 5 s" if cpu is not None else ""))
    return rows


def preview(build, rounds):
    runs = max(rounds, 5)
    out = run_script("preview.sh", build, str(runs))
    cold = find(r"^cold preview \(ms\):\s+([\d.]+)", out)
    warm = find(r"^warm preview \(ms\):\s+([\d.]+)", out)
    shown = find(r"^cold window shown \(ms\):\s+([\d.]+)", out)
    before = find(r"^memory before first \(KB\):\s+([\d.]+)", out)
    after = find(r"^memory after \(KB\):\s+([\d.]+)", out)
    bare = find(r"^bare engine program \(ms\):\s+([\d.]+)", out)
    ratio = find(r"^cold preview / bare engine program, median of paired ratios: ([\d.]+)", out)
    how = f"median of {runs} runs" if out else ""
    ms = lambda v: NOT_YET if v is None else f"{v:.0f} ms"
    mb = lambda v: NOT_YET if v is None else f"{v / 1024:.1f} MB"
    bare_text = "" if bare is None else f"bare engine program {bare:.0f} ms"
    return [Row("preview window, cold (command to page loaded)",
                NOT_YET if ratio is None else f"{ratio:.3f} x ({ms(cold)})", bare_text,
                "<= 1.1 x", f"median of paired ratios, {runs} rounds" if ratio else how),
            Row("preview window, cold: window on the screen", ms(shown), "", "<= 100 ms", how),
            Row("preview window, warm (second preview)", ms(warm), "83 ms before", "<= 83 ms", how),
            Row("memory before the first preview", mb(before), "32.3 MB before",
                "within 1 MB of before", how),
            Row("memory after the first preview", mb(after), "", "", how),
            Row("designer executable links the browser engine",
                NOT_YET if out is None else ("no" if "does not link" in out else "yes"), "", "no")]


def modern_style(build, rounds):
    runs = max(rounds, 5)
    out = run_script("modern_style.sh", build, str(runs))
    shown = find(r"^cold window shown \(ms\):\s+([\d.]+)", out)
    loaded = find(r"^cold page loaded \(ms\):\s+([\d.]+)", out)
    bare = find(r"^bare engine first page \(ms\):\s+([\d.]+)", out)
    ratio = find(r"^cold page / bare engine first page, median of paired ratios: ([\d.]+)", out)
    live = find(r"^live change to the screen \(ms\): ([\d.]+)", out)
    floor = find(r"^bare engine sheet swap \(ms\):\s+([\d.]+)", out)
    own = find(r"^own page \(2 MB, 200 boxes\) live change to the screen \(ms\): ([\d.]+)", out)
    own_floor = find(r"^own page bare engine sheet swap \(ms\): ([\d.]+)", out)
    own_ratio = find(r"^own page live / bare swap, median of paired ratios: ([\d.]+)", out)
    how = f"median of {runs} runs" if out else ""
    ms = lambda v: NOT_YET if v is None else f"{v:.0f} ms"
    return [Row("modern-style window, cold (command to page loaded)",
                NOT_YET if ratio is None else f"{ratio:.3f} x ({ms(loaded)})",
                "" if bare is None else f"bare engine program {bare:.0f} ms", "<= 1.1 x",
                f"median of paired ratios, {runs} rounds" if ratio else how),
            Row("modern-style window, cold: window on the screen", ms(shown), "", "<= 100 ms", how),
            Row("modern-style window, a colour typed to the screen (engine warm)", ms(live),
                "" if floor is None else f"bare sheet swap {floor:.0f} ms", "< 50 ms",
                f"median of 20 changes x {runs} runs" if live is not None else ""),
            Row("modern-style window, a colour typed to the screen on an own page of 2 MB",
                ms(own) if own_ratio is None else f"{ms(own)} ({own_ratio:.2f} x)",
                "" if own_floor is None else f"bare sheet swap {own_floor:.0f} ms", "< 50 ms",
                f"median of paired ratios, {runs} rounds" if own_ratio is not None else "")]


def old_pages(build, rounds):
    out = run_script("old_pages.sh", build)
    reader = find(r"^reader: (\d+) MB/s", out)
    plain = find(r"^reader, no scrollbar colours: (\d+) MB/s", out)
    floor = find(r"^floor memchr: (\d+) MB/s", out)
    qmxc = find(r"^qmxc --list, 1 MB page: ([\d.]+) ms", out)
    return [Row("reading a 10 MB old page", NOT_YET if reader is None else f"{reader:.0f} MB/s",
                "" if floor is None else f"memchr scan {floor:.0f} MB/s", ">= 200 MB/s",
                "median of 7" if out else ""),
            Row("reading a 10 MB page without scrollbar colours",
                NOT_YET if plain is None else f"{plain:.0f} MB/s", "", ">= 1000 MB/s",
                "median of 7" if out else ""),
            Row("qmxc --list on a 1 MB page, wall time", NOT_YET if qmxc is None else f"{qmxc:.1f} ms",
                "", "< 20 ms", "median of 30 runs (hyperfine)" if out else "")]


def site_tree(build, rounds):
    runs = max(rounds, 5)
    out = run_script("site_tree.sh", build, str(runs), timeout=3600)
    ratio = find(r"^qmxc/grep: ([\d.]+)x", out)
    grep = find(r"^grep -rli scrollbar: ([\d.]+) s", out)
    qmxc = find(r"^qmxc --list: ([\d.]+) s", out)
    tree = find(r"^tree: (.*)$", out, cast=str)
    return [Row("qmxc --list over a 1 GB site, page cache warm",
                NOT_YET if ratio is None else f"{ratio:.2f} x ({qmxc:.2f} s)",
                "" if grep is None else f"grep -rli scrollbar {grep:.2f} s", "<= 1.5 x",
                f"median of paired ratios, {runs} rounds; {tree}" if ratio else "")]


PROVIDERS = [startup_and_memory, cpu_at_rest, capture, preview, modern_style, old_pages, site_tree]


def print_table(rows):
    head = ("Figure", "Quillmere", "Baseline", "Goal", "How")
    table = [head] + [(r.figure, r.value, r.baseline, r.goal, r.how) for r in rows]
    widths = [max(len(row[i]) for row in table) for i in range(len(head))]
    line = lambda cells: "| " + " | ".join(c.ljust(w) for c, w in zip(cells, widths)) + " |"
    print(line(head))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for row in table[1:]:
        print(line(row))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--rounds", type=int, default=40, help="rounds of the start-up comparison")
    parser.add_argument("--runs", type=int, default=3, help="runs of the slower figures")
    parser.add_argument("--only", default="", help="comma-separated: " +
                        ",".join(p.__name__ for p in PROVIDERS))
    args = parser.parse_args()
    chosen = [p for p in PROVIDERS if not args.only or p.__name__ in args.only.split(",")]
    rows = []
    for provider in chosen:
        n = args.rounds if provider is startup_and_memory else args.runs
        print(f"running {provider.__name__} ...", file=sys.stderr, flush=True)
        try:
            rows += provider(os.path.abspath(args.build), n)
        except Exception as e:  # one broken benchmark must not hide the others' figures
            rows.append(Row(provider.__name__, f"failed: {e}"))
    print_table(rows)


if __name__ == "__main__":
    main()

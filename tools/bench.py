#!/usr/bin/env python3
"""Runs every benchmark of zinthos and prints one table: each figure, what
it measured here, its goal and whether the goal was met.

    tools/bench.py [--repeat N] [--json FILE] BUILD_DIR

BUILD_DIR holds a finished build (the host programs, the tests' helpers
and the DOS program); this script builds nothing. Each benchmark runs N
times (3 by default) and the table shows the medians. What this machine
cannot run (no Xvfb, no DOSBox) shows as skipped. The exit status is 0
unless a benchmark failed to run to its end; a missed goal is a verdict,
not a failure.

Each tools/bench_*.sh script measures one run and prints its raw figures
as key=value lines; this script alone repeats them, takes the medians,
holds the goals and the ideal show time, and works out every figure
derived from them. --json FILE writes the medians, for comparing two
builds.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from typing import Callable, Optional

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# One VGA frame in mode 13h: 800 dots x 449 lines = 359,200 dot clocks at
# 25.175 MHz, 70.086 frames a second.
FRAME_MS = 359200 / 25175000 * 1000
# The show with a key typed before the start: 1000 + 5500 ms of pre-delay,
# 17 prompt steps of 200 ms, and two fades of 64 frames.
IDEAL_SHOW_MS = 1000 + 5500 + 17 * 200 + 128 * FRAME_MS

# The window program's CPU over a whole show on the machine its fast paths
# were measured on, before them (the goal is half of it).
WINDOW_CPU_BEFORE_MS = 187

# A script exits with this when the machine cannot run its benchmark.
SKIPPED_STATUS = 77
BENCHMARK_TIMEOUT_S = 900

NOTES = {
    "virtual": "the emulated PC plays a whole show on the virtual clock in at most 10 ms of host "
               "CPU, near the floor for its work (a memset of 8.4 MB, 9.6 million pixels through "
               "a colour table, about 170,000 beam events: 5 to 7 ms)",
    "pause": "Pause counts milliseconds on the system timer (1,193,182 Hz); on the real-time "
             "clock the wall time follows it to 1 ms on average",
    "frame": f"one frame = 359,200 dot clocks at 25.175 MHz = {FRAME_MS:.2f} ms (70.086 Hz); "
             "the fade fills the screen once a frame",
    "gif": "the GIF of the whole show in at most 50 ms: nearly 300x faster than real time",
    "small_rss": "the formats that need neither the FFmpeg libraries nor libwebp (GIF, PNG frames, "
                 "the raw stream) peak at no more memory than before the video writers came: 6.6 MB; "
                 "the video writers are a module loaded only for their own formats",
    "mp4": "the built-in MP4 (1600x1200, H.264 CRF 18) of the whole show in under 2 s, and no slower "
           "than the README's pipe of the raw stream into the ffmpeg command for the same MP4",
    "window_cpu": "the window program takes at most 2 % of one core over a whole show",
    "window_half": f"the window program's CPU over a whole show at most half the "
                   f"{WINDOW_CPU_BEFORE_MS} ms it took before its fast paths (this machine)",
    "window_dosbox": "the window program's CPU over a whole show at most 0.04 of DOSBox's for "
                     "ZINTHOS.COM, both with their windows on the same virtual X server in one run",
    "window_time": f"ideal {IDEAL_SHOW_MS:,.1f} ms = 1000 + 5500 ms of pre-delay + 17 x 200 ms of "
                   "prompt + 128 frames of fade; start-up comes on top",
    "first_frame": "the window shows its first frame within 40 ms of the start",
    "com": "the DOS program is a .COM file of at most 4 KB",
    "dos_level": "each fade level on the screen for one frame at 2000 cycles a millisecond and faster: a "
                 "fill is 16,000 aligned double-word stores (rep stosd), a frame's worth from about 1,200 "
                 "cycles (DOSBox counts a cycle a store)",
    "dos_prompt": f"the exit prompt complete within two frames ({2 * FRAME_MS:.1f} ms) of the ideal "
                  f"{IDEAL_SHOW_MS:,.1f} ms after the start, at DOSBox's default 3000 cycles a millisecond "
                  "(a 386 of the period), at 2000 and at max. The fades keep time from 1,200 "
                  "cycles; what is left at 2000 and 3000 is the backdrop and the lettering, which the show "
                  "draws a pixel at a time (about 5 instructions a backdrop pixel, 35 a lettering pixel): "
                  "0.29 s at 3000 cycles",
    "web_size": "the web page's zinthos.wasm and zinthos.js together under 100 KB gzipped",
    "web_first_frame": "the page shows its first frame within 150 ms of the navigation, from a "
                       "server on 127.0.0.1, in headless Chromium",
    "web_drift": f"at every paint, machine time is less than one frame ({FRAME_MS:.2f} ms) behind "
                 "the page's clock",
    "term_encode": "every picture mode encodes the slowest frame of the show in under 5 ms on one "
                   "core, so that 16 callers fit on two cores",
}


@dataclass
class Goal:
    text: str
    met: Callable[[float], bool]
    note: str


@dataclass
class Row:
    figure: str
    measured: str = ""
    goal: str = ""
    verdict: str = ""
    note: str = ""
    heading: bool = False
    whole_line: bool = False  # the verdict alone, from the measured column on


@dataclass
class Table:
    rows: list = field(default_factory=list)
    notes: list = field(default_factory=list)  # footnote texts, numbered from 1
    failed: bool = False
    measured: dict = field(default_factory=dict)  # each group's medians, for --json

    def heading(self, text):
        self.rows.append(Row(text, heading=True))

    def figure(self, figure, value, shown, goal: Optional[Goal] = None, extra=""):
        """A measured figure; `extra` is said of it in the note column."""
        if goal is None:
            self.rows.append(Row(figure, shown, "", "no goal", extra))
            return
        if goal.note not in self.notes:
            self.notes.append(goal.note)
        mark = f"[{self.notes.index(goal.note) + 1}]"
        verdict = "met" if goal.met(value) else "missed"
        self.rows.append(Row(figure, shown, goal.text, verdict, f"{mark} {extra}".rstrip()))

    def skipped(self, figure, why):
        self.rows.append(Row(figure, verdict=f"skipped ({why})", whole_line=True))

    def broken(self, figure, why):
        self.rows.append(Row(figure, verdict=f"FAILED ({why})", whole_line=True))
        self.failed = True

    def print(self):
        header = Row("figure", "measured", "goal", "verdict", "note")
        body = [r for r in self.rows if not r.heading and not r.whole_line]
        widths = [max(len(getattr(r, c)) for r in body + [header])
                  for c in ("figure", "measured", "goal", "verdict", "note")]

        def line(r):
            if r.whole_line:
                return f"{r.figure.ljust(widths[0])}  {r.verdict}"
            cells = (r.figure, r.measured, r.goal, r.verdict, r.note)
            return "  ".join([cells[0].ljust(widths[0]), cells[1].rjust(widths[1])] +
                             [c.ljust(w) for c, w in zip(cells[2:], widths[2:])]).rstrip()

        rule = "-" * len(line(Row("-" * widths[0], "-" * widths[1], "-" * widths[2],
                                  "-" * widths[3], "-" * widths[4])))
        print(line(header))
        for r in self.rows:
            if r.heading:
                print(rule)
                print(r.figure)
            else:
                print(line(r))
        print(rule)
        for number, text in enumerate(self.notes, 1):
            print(f"[{number}] {text}")


def ms(value):
    return f"{value:,.3f} ms" if value < 20 else f"{value:,.1f} ms"


def us(value):
    return f"{value:,.2f} us"


def seconds(value):
    return f"{value:.3f} s"


def kilobytes(value):
    return f"{value:,.0f} KB"


def signed_ms(value):
    return f"{value:+,.1f} ms"


def progress(text):
    print(f"bench: {text}", file=sys.stderr, flush=True)


class Failed(Exception):
    pass


class Skipped(Exception):
    pass


def run(command, what):
    """Runs a benchmark; its standard output, or Skipped/Failed."""
    try:
        done = subprocess.run(command, cwd=ROOT, capture_output=True, text=True,
                              timeout=BENCHMARK_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        raise Failed(f"{what} ran past {BENCHMARK_TIMEOUT_S} s")
    last = (done.stderr.strip().splitlines() or [""])[-1]
    last = last.split(": ", 1)[-1] if last.startswith("bench_") else last
    if done.returncode == SKIPPED_STATUS:
        raise Skipped(last or "cannot run here")
    if done.returncode != 0:
        sys.stderr.write(done.stderr)
        raise Failed(f"{what} exit {done.returncode}{': ' + last if last else ''}")
    return done.stdout


def key_values(text, what):
    """A script's key=value lines, each value a number."""
    values = {}
    for line in text.splitlines():
        key, sep, value = line.partition("=")
        try:
            if not sep:
                raise ValueError
            values[key.strip()] = int(value) if value.strip().isdigit() else float(value)
        except ValueError:
            raise Failed(f"{what} printed {line!r}, not key=number")
    return values


def medians(runs, what):
    """The median of each numeric field over the runs (dicts with the same keys)."""
    if any(run.keys() != runs[0].keys() for run in runs):
        raise Failed(f"{what}'s runs measured different figures")
    return {key: statistics.median(run[key] for run in runs) for key, value in runs[0].items()
            if isinstance(value, (int, float)) and not isinstance(value, bool)}


def need(path, what):
    if not os.path.exists(path):
        shown = os.path.relpath(path, ROOT) if path.startswith(ROOT + os.sep) else path
        raise Failed(f"no {shown}; build {what} first")
    return path


def script_figures(table, figure, script, repeat, *arguments):
    """The medians of a benchmark script's figures over `repeat` runs, kept
    for --json under the script's name; or None once the table says why
    there are none (skipped where the machine cannot run it, or broken)."""
    try:
        runs = [key_values(run([f"tools/{script}", *arguments], script), script)
                for _ in range(repeat)]
        figures = medians(runs, script)
    except Skipped as skip:
        table.skipped(figure, str(skip))
        return None
    except Failed as failure:
        table.broken(figure, str(failure))
        return None
    table.measured[script_group(script)] = figures
    return figures


def script_group(script):
    """bench_record.sh -> record: the name its medians go under in --json."""
    return script.removeprefix("bench_").removesuffix(".sh").removesuffix(".py")


# ---- the emulated PC (Google Benchmark) ----

TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def google_benchmarks(build, repeat):
    """Median of each benchmark's repetitions: run name -> fields, label."""
    program = need(os.path.join(build, "bench", "show_benchmark"), "show_benchmark")
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "bench.json")
        run([program, f"--benchmark_repetitions={repeat}", "--benchmark_out_format=json",
             f"--benchmark_out={out}"], "show_benchmark")
        with open(out) as f:
            report = json.load(f)
    runs = {}
    for entry in report["benchmarks"]:
        if entry.get("run_type") == "iteration":
            runs.setdefault(entry["run_name"], []).append(entry)
    results = {}
    for name, entries in runs.items():
        fields = medians(entries, name)
        scale = TO_MS[entries[0]["time_unit"]]
        fields["real_ms"] = fields["real_time"] * scale
        fields["cpu_ms"] = fields["cpu_time"] * scale
        fields["label"] = entries[0].get("label", "")
        results[name] = fields
    return results


def find(results, prefix):
    for name, fields in results.items():
        if name == prefix or name.startswith(prefix + "/"):
            return fields
    raise Failed(f"show_benchmark reported no {prefix}")


def emulated_pc_rows(table, build, repeat):
    progress(f"the emulated PC's benchmarks, {repeat} time(s) over (about {8 * repeat} s)")
    table.heading("The emulated PC (bench/show_benchmark)")
    try:
        results = google_benchmarks(build, repeat)
        table.measured["show_benchmark"] = results
        emulated_pc_figures(table, results)
    except Failed as failure:
        table.broken("show_benchmark", str(failure))


def emulated_pc_figures(table, results):
    show = find(results, "BM_WholeShowOnTheVirtualClock")
    table.figure("whole show, virtual clock: host CPU per show", show["cpu_ms"], ms(show["cpu_ms"]),
                 Goal("at most 10 ms", lambda v: v <= 10, NOTES["virtual"]),
                 f"{100 * (1 - show['cpu_ms'] / 10):.0f} % below 10 ms")
    table.figure("  host wall time per show", show["real_ms"], ms(show["real_ms"]))
    for name, fields in results.items():
        if name.startswith("BM_ShowPhase/"):
            label = fields["label"]
            if name.startswith("BM_ShowPhase/whole_show"):
                table.figure("  machine time: whole show", fields["machine_ms"], ms(fields["machine_ms"]),
                             extra=f"{signed_ms(fields['machine_ms'] - IDEAL_SHOW_MS)} from the ideal")
            else:
                table.figure(f"  machine time: {label}", fields["machine_ms"], ms(fields["machine_ms"]))

    for pause_ms in (1, 200, 1000):
        pause = find(results, f"BM_PauseOnTheRealTimeClock/{pause_ms}")
        table.figure(f"Pause({pause_ms}) on the real-time clock: mean error", pause["mean_error_ms"],
                     f"{pause['mean_error_ms']:+.3f} ms",
                     Goal("within 1 ms on average", lambda v: abs(v) <= 1, NOTES["pause"]))
        table.figure("  worst error", pause["worst_error_ms"], f"{pause['worst_error_ms']:.3f} ms")

    fill = find(results, "BM_FillScreen")
    table.figure("FillScreen in mode 13h: host time per fill", fill["real_ms"], us(fill["real_ms"] * 1000))
    table.figure("  machine time per fill", fill["machine_ms"], ms(fill["machine_ms"]),
                 Goal(f"under one frame ({FRAME_MS:.2f} ms)", lambda v: v < FRAME_MS, NOTES["frame"]))
    for font in ("8x16", "8x8"):
        text = find(results, f"BM_DrawSparkleText{font}")
        table.figure(f"DrawSparkleText{font}, {text['label'].split(' [')[0]}: host time", text["real_ms"],
                     us(text["real_ms"] * 1000))
        table.figure("  machine time per line", text["machine_ms"], ms(text["machine_ms"]))


# ---- the recorder ----

def recorder_rows(table, build, repeat):
    progress(f"zinthos-record, {repeat} run(s) of each format")
    table.heading("zinthos-record, the whole show with a 3 s hold (tools/bench_record.sh)")
    recorder = os.path.join(build, "apps", "zinthos-record")
    kv = script_figures(table, "zinthos-record", "bench_record.sh", repeat, recorder)
    if kv is None:
        return
    show_s = kv["show_ms"] / 1000
    table.figure("GIF: wall time", kv["gif_wall_s"], seconds(kv["gif_wall_s"]),
                 Goal("at most 0.050 s", lambda v: v <= 0.05, NOTES["gif"]),
                 f"{show_s / kv['gif_wall_s']:.0f}x real time ({show_s:.3f} s of show)")
    formats = [("gif", "GIF"), ("png_frames", "PNG frames"), ("raw_rgb24", "raw RGB24 stream"),
               ("raw_1600", "raw 1600x1200 stream"), ("mp4", "MP4 (H.264, 1600x1200)"),
               ("mkv_lossless", "lossless MKV (FFV1, 1600x1200)"), ("webm", "WebM (VP9, 1600x1200)"),
               ("webp", "animated WebP (lossless, 320x200)"), ("pipe_mp4", "the README's pipe into ffmpeg, MP4")]
    pipe_s = kv.get("pipe_mp4_wall_s")
    for key, name in formats:
        if f"{key}_wall_s" not in kv:
            table.skipped(name, "no ffmpeg command" if key == "pipe_mp4" else "not measured")
            continue
        if key == "mp4":
            wall = kv["mp4_wall_s"]
            table.figure(f"{name}: wall time", wall, seconds(wall),
                         Goal("under 2 s", lambda v: v < 2, NOTES["mp4"]), f"{show_s / wall:.0f}x real time")
            if pipe_s is not None:
                table.figure("  against the pipe", wall / pipe_s, f"{wall / pipe_s:.2f}x its time",
                             Goal("at most 1x", lambda v: v <= 1, NOTES["mp4"]), f"pipe {seconds(pipe_s)}")
        elif key != "gif":
            table.figure(f"{name}: wall time", kv[f"{key}_wall_s"], seconds(kv[f"{key}_wall_s"]),
                         extra=f"{show_s / kv[f'{key}_wall_s']:.0f}x real time")
        table.figure("  CPU time", kv[f"{key}_cpu_s"], seconds(kv[f"{key}_cpu_s"]))
        rss = kv[f"{key}_peak_rss_kb"]
        rss_goal = (Goal("at most 6.6 MB", lambda v: v <= 6.6 * 1024, NOTES["small_rss"])
                    if key in ("gif", "png_frames", "raw_rgb24") else None)
        table.figure("  peak resident memory", rss, kilobytes(rss), rss_goal)
        if f"{key}_output_bytes" in kv:
            table.figure("  size", kv[f"{key}_output_bytes"], kilobytes(kv[f"{key}_output_bytes"] / 1024))


# ---- the window program ----

def window_rows(table, build, repeat):
    progress(f"the window program on Xvfb, {repeat} show(s) of 12 s, and as many without a window")
    table.heading("zinthos, the window program on its own Xvfb (tools/bench_window.sh)")
    kv = script_figures(table, "window program", "bench_window.sh", repeat, build)
    if kv is None:
        return
    cpu_percent = 100 * kv["cpu_ms"] / kv["exit_ms"]
    headless_percent = 100 * kv["headless_cpu_s"] / kv["headless_wall_s"]
    table.figure("CPU over a whole show (share of one core)", cpu_percent,
                 f"{cpu_percent:.2f} %", Goal("at most 2 %", lambda v: v <= 2, NOTES["window_cpu"]),
                 f"{kv['cpu_ms']:,.0f} ms of CPU; {headless_percent:.2f} % without a window")
    table.figure("  CPU over a whole show", kv["cpu_ms"], ms(kv["cpu_ms"]),
                 Goal(f"at most {WINDOW_CPU_BEFORE_MS / 2:.1f} ms", lambda v: v <= WINDOW_CPU_BEFORE_MS / 2,
                      NOTES["window_half"]))
    if "dosbox_cpu_ms" in kv:
        ratio = kv["cpu_ms"] / kv["dosbox_cpu_ms"]
        table.figure("  against DOSBox's for ZINTHOS.COM on the same X server", ratio, f"{ratio:.3f}",
                     Goal("at most 0.04", lambda v: v <= 0.04, NOTES["window_dosbox"]),
                     f"DOSBox {kv['dosbox_cpu_ms']:,.0f} ms of CPU over {kv['dosbox_wall_ms'] / 1000:.1f} s, "
                     f"X server {kv['dosbox_xserver_cpu_ms']:,.0f} ms meanwhile")
    else:
        table.skipped("  against DOSBox's for ZINTHOS.COM", "no DOSBox or no ZINTHOS.COM built")
    table.figure("wall time, start to exit", kv["exit_ms"], ms(kv["exit_ms"]),
                 extra=f"{signed_ms(kv['exit_ms'] - IDEAL_SHOW_MS)} from the ideal")
    first_frame_to_exit = kv["exit_ms"] - kv["first_frame_ms"]
    lag = first_frame_to_exit - IDEAL_SHOW_MS
    table.figure("  first frame to exit, against the ideal", lag, signed_ms(lag),
                 Goal("within 20 ms", lambda v: abs(v) <= 20, NOTES["window_time"]),
                 f"{first_frame_to_exit:,.1f} ms, "
                 f"{signed_ms(first_frame_to_exit - kv['show_ms'])} from the emulated show")
    table.figure("time to the first frame", kv["first_frame_ms"], ms(kv["first_frame_ms"]),
                 Goal("under 40 ms", lambda v: v < 40, NOTES["first_frame"]))
    table.figure("peak resident memory", kv["peak_rss_kb"], kilobytes(kv["peak_rss_kb"]))
    table.figure("X server's CPU over the show", kv["xserver_cpu_ms"], ms(kv["xserver_cpu_ms"]))


# ---- the web page ----

def web_rows(table, build, repeat):
    site = os.path.join(os.path.dirname(build), "build-web", "site")
    progress(f"the web page in headless Chromium, {repeat} show(s) of 12 s")
    table.heading("zinthos-web in headless Chromium, software compositing (tools/bench_web.py)")
    kv = script_figures(table, "web page", "bench_web.py", repeat, site)
    if kv is None:
        return
    table.figure("zinthos.wasm + zinthos.js, gzipped", kv["total_gzip_bytes"],
                 kilobytes(kv["total_gzip_bytes"] / 1024),
                 Goal("under 100 KB", lambda v: v < 100 * 1024, NOTES["web_size"]),
                 f"raw {kv['wasm_bytes'] / 1024:,.0f} + {kv['js_bytes'] / 1024:,.0f} KB")
    table.figure("navigation to the first frame", kv["first_frame_ms"], ms(kv["first_frame_ms"]),
                 Goal("under 150 ms", lambda v: v < 150, NOTES["web_first_frame"]))
    cpu_percent = 100 * kv["cpu_ms"] / kv["show_wall_ms"]
    table.figure("browser CPU over a whole show (share of one core)", cpu_percent, f"{cpu_percent:.2f} %",
                 extra=f"{kv['cpu_ms']:,.0f} ms, every browser process; "
                       f"{kv['idle_cpu_percent']:.2f} % idle on a blank page")
    table.figure("machine time behind the page clock, worst paint", kv["max_drift_ms"],
                 ms(kv["max_drift_ms"]), Goal("under one frame", lambda v: v < FRAME_MS, NOTES["web_drift"]),
                 f"clock moved on {kv['rebases']:.0f} times")


# ---- the terminal program ----

TERM_MODES = [("sixel", "sixel, 80x24 cells of 10x20"), ("kitty", "kitty PNG, 80x24"),
              ("iterm", "iTerm2 PNG, 80x24"), ("truecolor", "24-bit half blocks, 80x24"),
              ("256", "256-colour half blocks, 80x24"), ("ansi", "CP437 16 colours, 80x25"),
              ("sixel_fullhd", "sixel, 1920x1072 pixels"), ("truecolor_largest", "24-bit half blocks, 400x200")]


def term_rows(table, build, repeat):
    table.heading("zinthos-term, the whole show per mode (bench/term_benchmark)")
    try:
        program = need(os.path.join(build, "bench", "term_benchmark"), "term_benchmark")
        kv = medians([key_values(run([program], "term_benchmark"), "term_benchmark") for _ in range(repeat)],
                     "term_benchmark")
        # A live caller per mode takes the show's 12 s of wall time each: one run.
        progress("zinthos-term: a live caller in each mode, one run (about 2 minutes)")
        kv.update(key_values(run([program, "--cpu"], "term_benchmark --cpu"), "term_benchmark --cpu"))
    except Failed as failure:
        table.broken("zinthos-term", str(failure))
        return
    table.measured["term"] = kv
    frames = kv["distinct_frames"]
    for key, name in TERM_MODES:
        table.figure(f"{name}: slowest frame to encode", kv[f"{key}_slowest_encode_ms"],
                     ms(kv[f"{key}_slowest_encode_ms"]),
                     Goal("under 5 ms", lambda v: v < 5, NOTES["term_encode"]),
                     f"mean {kv[f'{key}_mean_encode_ms']:.3f} ms")
        table.figure("  whole show / busiest second", kv[f"{key}_show_bytes"],
                     f"{kv[f'{key}_show_bytes'] / 1024:,.0f} KB",
                     extra=f"{kv[f'{key}_busiest_second_bytes'] / 1024:,.0f} KB in the busiest second")
        for link, shown in (("1mbit", "1 Mbit/s"), ("56k", "56 kbit/s")):
            table.figure(f"  frames over {shown}", kv[f"{key}_{link}_frames"],
                         f"{kv[f'{key}_{link}_frames']:.0f} of {frames:.0f}",
                         extra=f"late {kv[f'{key}_{link}_mean_late_ms']:.0f} ms on average, "
                               f"{kv[f'{key}_{link}_worst_late_ms']:.0f} ms at worst")
        if f"{key}_cpu_percent_of_a_core" in kv:
            table.figure("  CPU of a live caller (show and output)", kv[f"{key}_cpu_percent_of_a_core"],
                         f"{kv[f'{key}_cpu_percent_of_a_core']:.2f} % of a core")


# ---- the DOS program ----

def dos_rows(table, build, repeat):
    table.heading("ZINTHOS.COM (tools/bench_dos.sh)")
    try:
        com = need(os.path.join(build, "apps", "dos", "ZINTHOS.COM"), "the DOS program (make dos)")
    except Failed as failure:
        table.broken("ZINTHOS.COM", str(failure))
        return
    size = os.path.getsize(com)
    table.measured["com"] = {"bytes": size}
    table.figure("size", size, f"{size:,} bytes",
                 Goal("at most 4,096 bytes", lambda v: v <= 4096, NOTES["com"]))
    progress(f"ZINTHOS.COM in DOSBox, {repeat} run(s) of 13 s and as many empty ones, and the timing "
             f"build at four speeds, 13 s each")
    kv = script_figures(table, "the show in DOSBox", "bench_dos.sh", repeat, build)
    if kv is None:
        return
    vs_ideal = kv["show_in_dos_ms"] - IDEAL_SHOW_MS
    table.figure("show inside DOSBox (system timer), against the ideal", vs_ideal,
                 signed_ms(vs_ideal), extra=f"{kv['show_in_dos_ms']:,.1f} ms")
    # The show's share of a run: less the same run without the show.
    show_wall_s = kv["show_run_wall_s"] - kv["empty_run_wall_s"]
    show_cpu_s = kv["show_run_cpu_s"] - kv["empty_run_cpu_s"]
    table.figure("  DOSBox wall time for the show", show_wall_s, seconds(show_wall_s))
    table.figure("  DOSBox CPU time for the show", show_cpu_s, seconds(show_cpu_s),
                 extra=f"{100 * show_cpu_s / show_wall_s:.0f} % of one core")
    # The timing build at each CPU speed, beside the emulated PC.
    emulated = kv["emulated_prompt_ms"]
    table.figure("complete exit prompt on the emulated PC, against the ideal", emulated - IDEAL_SHOW_MS,
                 signed_ms(emulated - IDEAL_SHOW_MS),
                 extra=f"{emulated:,.1f} ms; longest fade level {kv['emulated_longest_level_frames']:.0f} "
                       f"frame(s), longest fill {kv['emulated_longest_fill_ms']:.2f} ms")
    prompt_goal = Goal(f"within {2 * FRAME_MS:.1f} ms", lambda v: abs(v) <= 2 * FRAME_MS, NOTES["dos_prompt"])
    level_goal = Goal("1 frame", lambda v: v <= 1, NOTES["dos_level"])
    for cycles, speed in (("1000", "1000 cycles"), ("2000", "2000 cycles"),
                          ("3000", "3000 cycles (DOSBox's default)"), ("max", "max cycles")):
        prompt = kv[f"cycles_{cycles}_prompt_ms"]
        frames = kv[f"cycles_{cycles}_longest_level_frames"]
        below_floor = cycles == "1000"
        table.figure(f"at {speed}: complete exit prompt, against the ideal", prompt - IDEAL_SHOW_MS,
                     signed_ms(prompt - IDEAL_SHOW_MS), None if below_floor else prompt_goal,
                     f"{prompt:,.1f} ms; {signed_ms(prompt - emulated)} from the emulated PC")
        table.figure(f"  longest fade level at {speed}", frames, f"{frames:.0f} frame(s)",
                     None if below_floor else level_goal,
                     f"longest fill {kv[f'cycles_{cycles}_longest_fill_ms']:.2f} ms")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", help="a build directory, e.g. build")
    parser.add_argument("--repeat", type=int, default=3, metavar="N",
                        help="runs of each benchmark; the table shows the medians (default 3)")
    parser.add_argument("--json", metavar="FILE",
                        help="also write the medians of every benchmark's raw figures to FILE")
    args = parser.parse_args()
    if args.repeat < 1:
        parser.error("--repeat must be at least 1")
    build = os.path.abspath(args.build)

    table = Table()
    for section in (emulated_pc_rows, recorder_rows, window_rows, web_rows, term_rows, dos_rows):
        section(table, build, args.repeat)
    print(f"zinthos benchmarks: medians of {args.repeat} runs, build directory {args.build}")
    table.print()
    if args.json:
        write_json(args.json, args, table)
    return 1 if table.failed else 0


def write_json(path, args, table):
    """The medians by group, with how they were measured, for a later comparison."""
    report = {"build": args.build, "repeat": args.repeat, "failed": table.failed,
              "medians": table.measured}
    with open(path, "w") as f:
        json.dump(report, f, indent=2, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    sys.exit(main())

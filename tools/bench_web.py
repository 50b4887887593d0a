#!/usr/bin/env python3
"""Measures the show in a web page (build-web/site) in headless Chromium:

  - the size of zinthos.wasm and zinthos.js, raw and gzipped (goal: under
    100 KB together gzipped);
  - the time from the navigation to the first frame on the canvas, from a
    server on 127.0.0.1, in a fresh browser each run (goal: under 150 ms);
  - the browser's CPU time (every one of its processes) over a whole show
    with software compositing (--disable-gpu), with a key typed as soon as
    the show runs, as the window's benchmark does;
  - how far machine time fell behind the page's clock at any paint over
    the show (goal: under one frame), and how often the page had to move
    its clock on (a stall or a hidden tab; none expected here).

    tools/bench_web.py [--kv] [SITE_DIR] [RUNS]

--kv prints the medians as key=value lines (for tools/bench.py). Exit
status 77: no Chromium or no web build here.
"""

import functools
import gzip
import http.server
import os
import statistics
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import devtools  # noqa: E402

SKIPPED_STATUS = 77
SHOW = "document.querySelector('zinthos-show')"
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def process_tree_cpu_s(root_pid):
    """CPU seconds (user + system) of a process and all its descendants."""
    parents, cpu = {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        pid = int(entry)
        parents[pid] = int(fields[1])
        cpu[pid] = (int(fields[11]) + int(fields[12])) / CLOCK_TICKS
    total = 0.0
    for pid in cpu:
        p = pid
        while p in parents and p != root_pid and p > 1:
            p = parents[p]
        if p == root_pid:
            total += cpu[pid]
    return total


def sizes(site):
    figures = {}
    for name, key in (("zinthos.wasm", "wasm"), ("zinthos.js", "js")):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        figures[f"{key}_bytes"] = len(data)
        figures[f"{key}_gzip_bytes"] = len(gzip.compress(data, compresslevel=9))
    figures["total_gzip_bytes"] = figures["wasm_gzip_bytes"] + figures["js_gzip_bytes"]
    return figures


def one_run(chromium, url):
    """First frame after navigation; CPU, wall time and drift over a show."""
    browser = devtools.Browser(chromium)
    try:
        cpu_before = process_tree_cpu_s(browser.process.pid)
        wall_before = time.monotonic()
        browser.navigate(url)
        browser.wait_for(f"{SHOW} && {SHOW}.state === 'running'")
        browser.evaluate(f"{SHOW}.typeKey('Space')")
        first_frame_ms = browser.evaluate(f"{SHOW}.stats.firstPaintMs")
        browser.wait_for(f"{SHOW}.state === 'ended'", timeout=60)
        wall_s = time.monotonic() - wall_before
        cpu_s = process_tree_cpu_s(browser.process.pid) - cpu_before
        stats = browser.evaluate(f"({{...{SHOW}.stats, machineMs: {SHOW}.machineMs}})")
    finally:
        browser.close()
    return {
        "first_frame_ms": first_frame_ms,
        "show_wall_ms": wall_s * 1000,
        "cpu_ms": cpu_s * 1000,
        "cpu_percent": 100 * cpu_s / wall_s,
        "max_drift_ms": stats["maxDriftMs"],
        "rebases": stats["rebases"],
        "paints": stats["paints"],
        "ticks": stats["ticks"],
        "machine_ms": stats["machineMs"],
    }


def idle_cpu_percent(chromium, seconds=5):
    """The browser's own CPU share, on a blank page."""
    browser = devtools.Browser(chromium)
    try:
        cpu_before, wall_before = process_tree_cpu_s(browser.process.pid), time.monotonic()
        time.sleep(seconds)
        cpu_s = process_tree_cpu_s(browser.process.pid) - cpu_before
        return 100 * cpu_s / (time.monotonic() - wall_before)
    finally:
        browser.close()


def main():
    args = sys.argv[1:]
    kv = bool(args) and args[0] == "--kv"
    if kv:
        args = args[1:]
    site = os.path.abspath(args[0] if args else os.path.join(ROOT, "build-web", "site"))
    runs = int(args[1]) if len(args) > 1 else 3
    chromium = devtools.find_chromium()
    if chromium is None:
        print("bench_web: needs Chromium (Debian package chromium)", file=sys.stderr)
        return SKIPPED_STATUS
    if not os.path.exists(os.path.join(site, "zinthos.wasm")):
        print(f"bench_web: no web build in {site} (make web)", file=sys.stderr)
        return SKIPPED_STATUS

    figures = sizes(site)
    server = serve(site)
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    try:
        results = [one_run(chromium, url) for _ in range(runs)]
    finally:
        server.shutdown()
    for key in results[0]:
        figures[key] = statistics.median(r[key] for r in results)
    figures["worst_drift_ms"] = max(r["max_drift_ms"] for r in results)
    figures["idle_cpu_percent"] = idle_cpu_percent(chromium)
    figures["runs"] = runs

    if kv:
        for key, value in figures.items():
            print(f"{key}={value}")
        return 0
    print(f"zinthos.wasm: {figures['wasm_bytes']:,} bytes, {figures['wasm_gzip_bytes']:,} gzipped")
    print(f"zinthos.js: {figures['js_bytes']:,} bytes, {figures['js_gzip_bytes']:,} gzipped")
    print(f"together gzipped: {figures['total_gzip_bytes'] / 1024:.1f} KB")
    print(f"median of {runs} runs in headless Chromium (software compositing):")
    print(f"  navigation to the first frame: {figures['first_frame_ms']:.1f} ms")
    print(f"  CPU over the show: {figures['cpu_ms']:.0f} ms over {figures['show_wall_ms']:.0f} ms "
          f"= {figures['cpu_percent']:.2f} % of one core (every browser process; "
          f"idle on a blank page: {figures['idle_cpu_percent']:.2f} %)")
    print(f"  machine time behind the page clock: at most {figures['worst_drift_ms']:.2f} ms "
          f"(one frame: {1000 / 70.086:.2f} ms); clock moved on {figures['rebases']:.0f} times")
    print(f"  paints with a new picture: {figures['paints']:.0f} of {figures['ticks']:.0f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""One run of the show in a web page (build-web/site) in headless Chromium,
served from 127.0.0.1, with software compositing (--disable-gpu). It
measures

  - the size of zinthos.wasm and zinthos.js, raw and gzipped (wasm_bytes,
    wasm_gzip_bytes, js_bytes, js_gzip_bytes, total_gzip_bytes), and of
    the advert reader a page with an advert loads besides
    (advert_wasm_bytes, advert_js_bytes, advert_reader_gzip_bytes, ...);
  - the time from the navigation to the first frame on the canvas, in a
    fresh browser (first_frame_ms);
  - a whole show with a key typed as soon as it runs, as the window's
    benchmark does: its wall time (show_wall_ms) and the CPU time of every
    one of the browser's processes from the navigation to the show's end
    (cpu_ms); the same browser left on about:blank for as long
    (blank_cpu_ms) and its share of one core there (idle_cpu_percent),
    and navigated to an empty page from the same server for as long
    (blank_page_cpu_ms: what loading any page costs the browser, a new
    renderer process above all);
    each browser measured after its start-up work (SETTLE_S), and nothing
    asked of the page while it plays;
  - the page's share of one core while the show waits at its exit prompt
    for a key (waiting_cpu_percent), against the blank page's;
  - how far machine time was behind the page's clock at the worst paint
    (max_drift_ms), how often the page moved its clock on (rebases: a
    stall or a hidden tab; none expected), the paints that drew a new
    picture and the times the machine ran on (paints, advances), and machine time at the end
    (machine_ms).

    tools/bench_web.py [SITE_DIR]

Prints key=value lines; tools/bench.py repeats it and takes the medians.
Exit status 77: no Chromium or no web build here.
"""

import functools
import gzip
import http.server
import os
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import devtools  # noqa: E402

SKIPPED_STATUS = 77
SHOW = "document.querySelector('zinthos-show')"
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


# A page with nothing on it, served beside the site.
BLANK_PATH = "/bench-blank.html"
BLANK_PAGE = (b'<!DOCTYPE html><html><head><meta charset="utf-8"><title>blank</title>'
              b'<link rel="icon" href="data:,"></head><body style="margin: 0; background: #000"></body></html>')


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path != BLANK_PATH:
            return super().do_GET()
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(BLANK_PAGE)))
        self.end_headers()
        self.wfile.write(BLANK_PAGE)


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
    files = (("zinthos.wasm", "wasm"), ("zinthos.js", "js"),
             ("zinthos-advert.wasm", "advert_wasm"), ("zinthos-advert.js", "advert_js"))
    for name, key in files:
        if not os.path.exists(os.path.join(site, name)):
            continue  # a site built before the advert reader came
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        figures[f"{key}_bytes"] = len(data)
        figures[f"{key}_gzip_bytes"] = len(gzip.compress(data, compresslevel=9))
    figures["total_gzip_bytes"] = figures["wasm_gzip_bytes"] + figures["js_gzip_bytes"]
    if "advert_wasm_bytes" in figures:
        figures["advert_reader_gzip_bytes"] = figures["advert_wasm_gzip_bytes"] + figures["advert_js_gzip_bytes"]
    return figures


# A browser's first seconds go on its own start-up work: the show and the
# blank page are both measured after them.
SETTLE_S = 2

# Resolves when the show ends: one call that waits, where polling the page
# would cost the browser more than the page itself.
SHOW_ENDED = f"""new Promise(resolve => {SHOW}.state === 'ended' ? resolve()
    : {SHOW}.addEventListener('zinthos-ended', () => resolve(), {{ once: true }}))"""


def one_run(chromium, url):
    """First frame after navigation; CPU, wall time and drift over a show."""
    browser = devtools.Browser(chromium)
    try:
        time.sleep(SETTLE_S)
        cpu_before = process_tree_cpu_s(browser.process.pid)
        wall_before = time.monotonic()
        browser.navigate(url)
        browser.wait_for(f"{SHOW} && {SHOW}.state === 'running'")
        browser.evaluate(f"{SHOW}.typeKey('Space')")
        first_frame_ms = browser.evaluate(f"{SHOW}.stats.firstPaintMs")
        browser.evaluate(SHOW_ENDED, timeout=60)
        wall_s = time.monotonic() - wall_before
        cpu_s = process_tree_cpu_s(browser.process.pid) - cpu_before
        stats = browser.evaluate(f"({{...{SHOW}.stats, machineMs: {SHOW}.machineMs}})")
    finally:
        browser.close()
    return {
        "first_frame_ms": first_frame_ms,
        "show_wall_ms": wall_s * 1000,
        "cpu_ms": cpu_s * 1000,
        "max_drift_ms": stats["maxDriftMs"],
        "rebases": stats["rebases"],
        "paints": stats["paints"],
        "advances": stats["advances"],
        "machine_ms": stats["machineMs"],
    }


def cpu_ms_over(browser, seconds):
    """CPU time of every one of the browser's processes over `seconds`."""
    cpu_before = process_tree_cpu_s(browser.process.pid)
    time.sleep(seconds)
    return 1000 * (process_tree_cpu_s(browser.process.pid) - cpu_before)


def blank_cpu_ms(chromium, seconds, url=None):
    """The browser's own CPU time over `seconds` on about:blank, or from
    the navigation to `url` on."""
    browser = devtools.Browser(chromium)
    try:
        time.sleep(SETTLE_S)
        cpu_before = process_tree_cpu_s(browser.process.pid)
        if url:
            browser.navigate(url)
        time.sleep(seconds)
        return 1000 * (process_tree_cpu_s(browser.process.pid) - cpu_before)
    finally:
        browser.close()


# The finished greetings page (machine ms), where the show waits for its key.
PROMPT_WAIT_MS = 13000


def waiting_cpu_percent(chromium, url, seconds=5):
    """The browser's CPU share with the show waiting at its prompt for a key."""
    browser = devtools.Browser(chromium)
    try:
        browser.navigate(url)
        browser.wait_for(f"{SHOW} && {SHOW}.state === 'running'")
        browser.evaluate(f"{SHOW}.seek({PROMPT_WAIT_MS}); {SHOW}.resume()")
        time.sleep(SETTLE_S)
        return 100 * cpu_ms_over(browser, seconds) / 1000 / seconds
    finally:
        browser.close()


def main():
    args = sys.argv[1:]
    if args and args[0] in ("-h", "--help"):
        print(__doc__)
        return 0
    if len(args) > 1 or (args and args[0].startswith("-")):
        print(__doc__, file=sys.stderr)
        return 2
    site = os.path.abspath(args[0] if args else os.path.join(ROOT, "build-web", "site"))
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
        figures.update(one_run(chromium, url))
        figures["blank_cpu_ms"] = blank_cpu_ms(chromium, figures["show_wall_ms"] / 1000)
        figures["idle_cpu_percent"] = 100 * figures["blank_cpu_ms"] / figures["show_wall_ms"]
        figures["blank_page_cpu_ms"] = blank_cpu_ms(chromium, figures["show_wall_ms"] / 1000, url + BLANK_PATH[1:])
        figures["waiting_cpu_percent"] = waiting_cpu_percent(chromium, url)
    except devtools.BrowserDidNotStart as error:
        print(f"bench_web: {error}", file=sys.stderr)
        return 1
    finally:
        server.shutdown()
    for key, value in figures.items():
        print(f"{key}={value}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""zinthos-web in headless Chromium (tools/bench_web.py): the page's
size, the navigation to the first frame, the browser's CPU share, and
machine time against the page's clock."""

import os

from .runner import progress, script_figures
from .table import kilobytes, ms


def rows(table, setting):
    goals = setting.goals
    site = os.path.join(os.path.dirname(setting.build), "build-web", "site")
    progress(f"the web page in headless Chromium, {setting.repeat} show(s) of {setting.show_length}")
    table.heading("zinthos-web in headless Chromium, software compositing (tools/bench_web.py)")
    kv = script_figures(table, "web page", "bench_web.py", setting.repeat, site)
    if kv is None:
        return
    table.figure("zinthos.wasm + zinthos.js, gzipped", kv["total_gzip_bytes"] / 1024,
                 kilobytes(kv["total_gzip_bytes"] / 1024), goals["web_size"],
                 f"raw {kv['wasm_bytes'] / 1024:,.0f} + {kv['js_bytes'] / 1024:,.0f} KB")
    if "advert_reader_gzip_bytes" in kv:
        table.figure("the advert reader, gzipped (fetched only for an advert)", kv["advert_reader_gzip_bytes"] / 1024,
                     kilobytes(kv["advert_reader_gzip_bytes"] / 1024),
                     extra=f"raw {kv['advert_wasm_bytes'] / 1024:,.0f} + {kv['advert_js_bytes'] / 1024:,.0f} KB")
    table.figure("navigation to the first frame", kv["first_frame_ms"], ms(kv["first_frame_ms"]),
                 goals["web_first_frame"])
    cpu_percent = 100 * kv["cpu_ms"] / kv["show_wall_ms"]
    table.figure("browser CPU over a whole show (share of one core)", cpu_percent, f"{cpu_percent:.2f} %",
                 extra=f"{kv['cpu_ms']:,.0f} ms, every browser process; a blank page "
                       f"{kv['blank_cpu_ms']:,.0f} ms ({kv['idle_cpu_percent']:.2f} %) as long")
    above_blank_ms = kv["cpu_ms"] - kv["blank_cpu_ms"]
    table.figure("browser CPU over a whole show, above a blank page's", above_blank_ms, ms(above_blank_ms),
                 goals["web_cpu_above_blank"])
    if "blank_page_cpu_ms" in kv:
        # Loading any page costs the browser a renderer process of its own:
        # the show against an empty page from the same server tells that apart.
        above_page_ms = kv["cpu_ms"] - kv["blank_page_cpu_ms"]
        table.figure("browser CPU over a whole show, above an empty page's loaded as it is", above_page_ms,
                     ms(above_page_ms), extra=f"the empty page {kv['blank_page_cpu_ms']:,.0f} ms")
    table.figure("browser CPU while the show waits for its key (share of one core)", kv["waiting_cpu_percent"],
                 f"{kv['waiting_cpu_percent']:.2f} %", extra=f"a blank page {kv['idle_cpu_percent']:.2f} %")
    table.figure("machine time behind the page clock, worst paint", kv["max_drift_ms"],
                 ms(kv["max_drift_ms"]), goals["web_drift"], f"clock moved on {kv['rebases']:.0f} times")

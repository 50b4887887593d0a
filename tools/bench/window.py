"""zinthos, the window program, on a virtual X server of its own
(tools/bench_window.sh): its CPU share, against its own past and against
DOSBox's, its wall time against the ideal show, the first frame and its
memory; and how soon a saved advert file shows."""

from .runner import progress, script_figures
from .table import kilobytes, ms, signed_ms


def rows(table, setting):
    goals, ideal_ms = setting.goals, setting.ideal["ideal_show_ms"]
    progress(f"the window program on Xvfb, {setting.repeat} show(s) of {setting.show_length}, "
             "and as many without a window")
    table.heading("zinthos, the window program on its own Xvfb (tools/bench_window.sh)")
    kv = script_figures(table, "window program", "bench_window.sh", setting.repeat, setting.build)
    if kv is None:
        return
    cpu_percent = 100 * kv["cpu_ms"] / kv["exit_ms"]
    headless_percent = 100 * kv["headless_cpu_s"] / kv["headless_wall_s"]
    table.figure("CPU over a whole show (share of one core)", cpu_percent,
                 f"{cpu_percent:.2f} %", goals["window_cpu_share"],
                 f"{kv['cpu_ms']:,.0f} ms of CPU; {headless_percent:.2f} % without a window")
    table.figure("  CPU over a whole show", kv["cpu_ms"], ms(kv["cpu_ms"]), goals["window_cpu_halved"])
    if "dosbox_cpu_ms" in kv:
        ratio = kv["cpu_ms"] / kv["dosbox_cpu_ms"]
        table.figure("  against DOSBox's for ZINTHOS.COM on the same X server", ratio, f"{ratio:.3f}",
                     goals["window_against_dosbox"],
                     f"DOSBox {kv['dosbox_cpu_ms']:,.0f} ms of CPU over {kv['dosbox_wall_ms'] / 1000:.1f} s, "
                     f"X server {kv['dosbox_xserver_cpu_ms']:,.0f} ms meanwhile")
    else:
        table.skipped("  against DOSBox's for ZINTHOS.COM", "no DOSBox or no ZINTHOS.COM built")
    table.figure("wall time, start to exit", kv["exit_ms"], ms(kv["exit_ms"]),
                 extra=f"{signed_ms(kv['exit_ms'] - ideal_ms)} from the ideal")
    first_frame_to_exit = kv["exit_ms"] - kv["first_frame_ms"]
    lag = first_frame_to_exit - ideal_ms
    table.figure("  first frame to exit, against the ideal", lag, signed_ms(lag), goals["window_show_length"],
                 f"{first_frame_to_exit:,.1f} ms, "
                 f"{signed_ms(first_frame_to_exit - kv['show_ms'])} from the emulated show")
    table.figure("time to the first frame", kv["first_frame_ms"], ms(kv["first_frame_ms"]),
                 goals["window_first_frame"])
    table.figure("peak resident memory", kv["peak_rss_kb"], kilobytes(kv["peak_rss_kb"]))
    table.figure("X server's CPU over the show", kv["xserver_cpu_ms"], ms(kv["xserver_cpu_ms"]))
    table.figure("an advert file saved to the new show on the screen", kv["reload_ms"] / 1000,
                 ms(kv["reload_ms"]), goals["window_reload"],
                 f"median of 6 saves in place and renamed over; the worst {kv['reload_worst_ms']:,.1f} ms")

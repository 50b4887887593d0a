"""ZINTHOS.COM (tools/bench_dos.sh): its size, and its show in DOSBox
against the ideal, with DOSBox's wall and CPU time for it."""

import os

from .runner import Failed, need, progress, script_figures
from .table import seconds, signed_ms


def rows(table, setting):
    table.heading("ZINTHOS.COM (tools/bench_dos.sh)")
    try:
        com = need(os.path.join(setting.build, "apps", "dos", "ZINTHOS.COM"), "the DOS program (make dos)")
    except Failed as failure:
        table.broken("ZINTHOS.COM", str(failure))
        return
    size = os.path.getsize(com)
    table.measured["com"] = {"bytes": size}
    table.figure("size", size, f"{size:,} bytes", setting.goals["com_size"])
    progress(f"ZINTHOS.COM in DOSBox, {setting.repeat} run(s) of a {setting.show_length} show "
             "and DOSBox's start, and as many empty ones")
    kv = script_figures(table, "the show in DOSBox", "bench_dos.sh", setting.repeat, setting.build)
    if kv is None:
        return
    vs_ideal = kv["show_in_dos_ms"] - setting.ideal["ideal_show_ms"]
    table.figure("show inside DOSBox (system timer), against the ideal", vs_ideal,
                 signed_ms(vs_ideal), extra=f"{kv['show_in_dos_ms']:,.1f} ms")
    # The show's share of a run: less the same run without the show.
    show_wall_s = kv["show_run_wall_s"] - kv["empty_run_wall_s"]
    show_cpu_s = kv["show_run_cpu_s"] - kv["empty_run_cpu_s"]
    table.figure("  DOSBox wall time for the show", show_wall_s, seconds(show_wall_s))
    table.figure("  DOSBox CPU time for the show", show_cpu_s, seconds(show_cpu_s),
                 extra=f"{100 * show_cpu_s / show_wall_s:.0f} % of one core")

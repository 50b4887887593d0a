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
             "and DOSBox's start, and as many empty ones; the timing build at four speeds, a show each")
    kv = script_figures(table, "the show in DOSBox", "bench_dos.sh", setting.repeat, setting.build)
    if kv is None:
        return
    largest = kv["com_largest_bytes"]
    table.measured["com"]["largest_advert_bytes"] = largest
    table.figure("  with the largest advert the limits allow (zinthos-advert com)", largest,
                 f"{largest:,.0f} bytes")
    vs_ideal = kv["show_in_dos_ms"] - setting.ideal["ideal_show_ms"]
    table.figure("show inside DOSBox (system timer), against the ideal", vs_ideal,
                 signed_ms(vs_ideal), extra=f"{kv['show_in_dos_ms']:,.1f} ms")
    # The show's share of a run: less the same run without the show.
    show_wall_s = kv["show_run_wall_s"] - kv["empty_run_wall_s"]
    show_cpu_s = kv["show_run_cpu_s"] - kv["empty_run_cpu_s"]
    table.figure("  DOSBox wall time for the show", show_wall_s, seconds(show_wall_s))
    table.figure("  DOSBox CPU time for the show", show_cpu_s, seconds(show_cpu_s),
                 extra=f"{100 * show_cpu_s / show_wall_s:.0f} % of one core")
    # The timing build at each CPU speed, beside the emulated PC.
    ideal_ms = setting.ideal["ideal_show_ms"]
    emulated = kv["emulated_prompt_ms"]
    table.figure("complete exit prompt on the emulated PC, against the ideal", emulated - ideal_ms,
                 signed_ms(emulated - ideal_ms),
                 extra=f"{emulated:,.1f} ms; longest fade level {kv['emulated_longest_level_frames']:.0f} "
                       f"frame(s), longest fill {kv['emulated_longest_fill_ms']:.2f} ms")
    for cycles, speed in (("1000", "1000 cycles"), ("2000", "2000 cycles"),
                          ("3000", "3000 cycles (DOSBox's default)"),
                          ("15000", "15000 cycles (the drawing's floor)"), ("max", "max cycles")):
        prompt = kv[f"cycles_{cycles}_prompt_ms"]
        frames = kv[f"cycles_{cycles}_longest_level_frames"]
        # Below the floor of about 1,200 cycles a fill takes longer than a frame.
        below_floor = cycles == "1000"
        table.figure(f"at {speed}: complete exit prompt, against the ideal", prompt - ideal_ms,
                     signed_ms(prompt - ideal_ms), None if below_floor else setting.goals["dos_prompt"],
                     f"{prompt:,.1f} ms; {signed_ms(prompt - emulated)} from the emulated PC")
        table.figure(f"  longest fade level at {speed}", frames, f"{frames:.0f} frame(s)",
                     None if below_floor else setting.goals["dos_fade_level"],
                     f"longest fill {kv[f'cycles_{cycles}_longest_fill_ms']:.2f} ms")

"""zinthos-term in each picture mode (bench/term_benchmark): the bytes of
the whole show and of its busiest second, the slowest frame to encode,
the frames that reach a caller over slow links and how late, and the
CPU of a live caller."""

import os

from .runner import Failed, key_values, medians, need, progress, run
from .table import ms

# term_benchmark's name for each mode, and the table's.
MODES = [("sixel", "sixel, 80x24 cells of 10x20"), ("kitty", "kitty PNG, 80x24"),
         ("iterm", "iTerm2 PNG, 80x24"), ("truecolor", "24-bit half blocks, 80x24"),
         ("256", "256-colour half blocks, 80x24"), ("ansi", "CP437 16 colours, 80x25"),
         ("sixel_fullhd", "sixel, 1920x1072 pixels"), ("truecolor_largest", "24-bit half blocks, 400x200")]
LINKS = (("1mbit", "1 Mbit/s"), ("56k", "56 kbit/s"))


def rows(table, setting):
    table.heading("zinthos-term, the whole show per mode (bench/term_benchmark)")
    try:
        program = need(os.path.join(setting.build, "bench", "term_benchmark"), "term_benchmark")
        kv = medians([key_values(run([program], "term_benchmark"), "term_benchmark")
                      for _ in range(setting.repeat)], "term_benchmark")
        # A live caller per mode takes the show's wall time each: one run.
        progress("zinthos-term: a live caller in each mode, one run (about 2 minutes)")
        kv.update(key_values(run([program, "--cpu"], "term_benchmark --cpu"), "term_benchmark --cpu"))
    except Failed as failure:
        table.broken("zinthos-term", str(failure))
        return
    table.measured["term"] = kv
    frames = kv["distinct_frames"]
    for key, name in MODES:
        table.figure(f"{name}: slowest frame to encode", kv[f"{key}_slowest_encode_ms"],
                     ms(kv[f"{key}_slowest_encode_ms"]), setting.goals["term_encode"],
                     f"mean {kv[f'{key}_mean_encode_ms']:.3f} ms")
        table.figure("  whole show / busiest second", kv[f"{key}_show_bytes"],
                     f"{kv[f'{key}_show_bytes'] / 1024:,.0f} KB",
                     extra=f"{kv[f'{key}_busiest_second_bytes'] / 1024:,.0f} KB in the busiest second")
        for link, shown in LINKS:
            table.figure(f"  frames over {shown}", kv[f"{key}_{link}_frames"],
                         f"{kv[f'{key}_{link}_frames']:.0f} of {frames:.0f}",
                         extra=f"late {kv[f'{key}_{link}_mean_late_ms']:.0f} ms on average, "
                               f"{kv[f'{key}_{link}_worst_late_ms']:.0f} ms at worst")
        if f"{key}_cpu_percent_of_a_core" in kv:
            table.figure("  CPU of a live caller (show and output)", kv[f"{key}_cpu_percent_of_a_core"],
                         f"{kv[f'{key}_cpu_percent_of_a_core']:.2f} % of a core")

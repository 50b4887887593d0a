"""The telnet service under load (bench/telnet_load): one zinthos-term
--telnet server, 1,000 code page 437 callers and 1,000 256-colour callers
at once, each watching the show to its prompt and pressing a key; the
server's CPU and memory per caller, and how late the ends came."""

import os

from .runner import Failed, key_values, medians, need, progress, run
from .table import ms

CALLERS_PER_MODE = 1000


def rows(table, setting):
    table.heading("zinthos-term --telnet, 2,000 callers on one server (bench/telnet_load)")
    try:
        program = need(os.path.join(setting.build, "bench", "telnet_load"), "telnet_load")
        term = need(os.path.join(setting.build, "apps", "zinthos-term"), "zinthos-term")
        progress(f"zinthos-term --telnet: {2 * CALLERS_PER_MODE} callers, {setting.repeat} runs of about 15 s")
        kv = medians([key_values(run([program, term, str(CALLERS_PER_MODE)], "telnet_load"), "telnet_load")
                      for _ in range(setting.repeat)], "telnet_load")
    except Failed as failure:
        table.broken("zinthos-term --telnet", str(failure))
        return
    table.measured["telnet"] = kv
    table.figure("server CPU per caller's show", kv["telnet_cpu_per_caller_s"],
                 f"{kv['telnet_cpu_per_caller_s'] * 1000:.2f} ms", setting.goals["telnet_cpu"],
                 f"{kv['telnet_callers']:.0f} callers")
    table.figure("server memory per caller", kv["telnet_memory_per_caller_mb"],
                 f"{kv['telnet_memory_per_caller_mb'] * 1024:.1f} KB", setting.goals["telnet_memory"],
                 f"peak {kv['telnet_server_peak_mb']:.0f} MB over {kv['telnet_server_idle_mb']:.0f} MB idle")
    table.figure("the end after a caller's key, at worst", kv["telnet_late_worst_ms"] / 1000,
                 ms(kv["telnet_late_worst_ms"]), setting.goals["telnet_late"],
                 f"mean {kv['telnet_late_mean_ms']:.0f} ms; {kv['telnet_shows_on_time']:.0f} of "
                 f"{kv['telnet_callers']:.0f} on time")

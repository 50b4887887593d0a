"""The emulated PC on its own (bench/show_benchmark, Google Benchmark):
the whole show on the virtual clock, the machine time of each of its
phases, Pause on the real-time clock, a whole-screen fill and the
sparkle text."""

import json
import os
import tempfile

from .runner import Failed, medians, need, progress, run
from .table import ms, signed_ms, us

TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def rows(table, setting):
    progress(f"the emulated PC's benchmarks, {setting.repeat} time(s) over (about {8 * setting.repeat} s)")
    table.heading("The emulated PC (bench/show_benchmark)")
    try:
        results = google_benchmarks(setting.build, setting.repeat)
        table.measured["show_benchmark"] = results
        figures(table, setting, results)
    except Failed as failure:
        table.broken("show_benchmark", str(failure))


def google_benchmarks(build, repeat, name="show_benchmark"):
    """Median of each benchmark's repetitions in bench/NAME (Google
    Benchmark): run name -> fields, label."""
    program = need(os.path.join(build, "bench", name), name)
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "bench.json")
        run([program, f"--benchmark_repetitions={repeat}", "--benchmark_out_format=json",
             f"--benchmark_out={out}"], name)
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


def pauses(results):
    """Each Pause that bench/pause_benchmark.cpp timed: its milliseconds
    (the benchmark's argument) and its fields, shortest first."""
    found = [(int(name.split("/")[1]), fields) for name, fields in results.items()
             if name.startswith("BM_PauseOnTheRealTimeClock/")]
    if not found:
        raise Failed("show_benchmark reported no BM_PauseOnTheRealTimeClock")
    return sorted(found, key=lambda pause: pause[0])


def figures(table, setting, results):
    goals, ideal = setting.goals, setting.ideal
    show = find(results, "BM_WholeShowOnTheVirtualClock")
    show_cpu = goals["show_cpu"]
    table.figure("whole show, virtual clock: host CPU per show", show["cpu_ms"], ms(show["cpu_ms"]),
                 show_cpu, f"{100 * (1 - show['cpu_ms'] / show_cpu.limit):.0f} % below {show_cpu.limit:g} ms")
    table.figure("  host wall time per show", show["real_ms"], ms(show["real_ms"]))
    for name, fields in results.items():
        if name.startswith("BM_ShowPhase/"):
            label = fields["label"]
            if name.startswith("BM_ShowPhase/whole_show"):
                table.figure("  machine time: whole show", fields["machine_ms"], ms(fields["machine_ms"]),
                             extra=f"{signed_ms(fields['machine_ms'] - ideal['ideal_show_ms'])} from the ideal")
            else:
                table.figure(f"  machine time: {label}", fields["machine_ms"], ms(fields["machine_ms"]))

    for pause_ms, pause in pauses(results):
        table.figure(f"Pause({pause_ms}) on the real-time clock: mean error", pause["mean_error_ms"],
                     f"{pause['mean_error_ms']:+.3f} ms", goals["pause_error"])
        table.figure("  worst error", pause["worst_error_ms"], f"{pause['worst_error_ms']:.3f} ms")

    fill = find(results, "BM_FillScreen")
    table.figure("FillScreen in mode 13h: host time per fill", fill["real_ms"], us(fill["real_ms"] * 1000))
    table.figure("  machine time per fill", fill["machine_ms"], ms(fill["machine_ms"]), goals["fill_machine_time"])
    for font in ("8x16", "8x8"):
        text = find(results, f"BM_DrawSparkleText{font}")
        table.figure(f"DrawSparkleText{font}, {text['label'].split(' [')[0]}: host time", text["real_ms"],
                     us(text["real_ms"] * 1000))
        table.figure("  machine time per line", text["machine_ms"], ms(text["machine_ms"]))

"""The advert file's reader (bench/advert_benchmark, Google Benchmark) on
the largest files its limits allow: one that plays, every page full, and
one of faults only."""

from .emulated_pc import find, google_benchmarks
from .runner import Failed, progress
from .table import ms


def rows(table, setting):
    progress(f"the advert reader's benchmarks, {setting.repeat} time(s) over (a few seconds)")
    table.heading("The advert file's reader (bench/advert_benchmark)")
    try:
        results = google_benchmarks(setting.build, setting.repeat, "advert_benchmark")
        table.measured["advert_benchmark"] = results
        whole = find(results, "BM_ReadLargestAdvert")
        faulty = find(results, "BM_ReadLargestFaultyAdvert")
    except Failed as failure:
        table.broken("advert_benchmark", str(failure))
        return
    table.figure("the largest file that plays: read, checked and made the show's table", whole["cpu_ms"],
                 ms(whole["cpu_ms"]), extra=f"{whole['file_bytes']:,.0f} bytes, every page full")
    table.figure("the largest file of faults: read and every fault found", faulty["cpu_ms"], ms(faulty["cpu_ms"]),
                 extra=f"{faulty['file_bytes']:,.0f} bytes, {faulty['faults']:,.0f} faults")

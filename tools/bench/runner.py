"""Running a benchmark and reading what it printed: its key=value lines,
the medians over repeated runs, and the two ways a run can come to
nothing (skipped where the machine cannot run it, or failed)."""

import os
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# A script exits with this when the machine cannot run its benchmark.
SKIPPED_STATUS = 77
BENCHMARK_TIMEOUT_S = 900


class Failed(Exception):
    pass


class Skipped(Exception):
    pass


def progress(text):
    print(f"bench: {text}", file=sys.stderr, flush=True)


def run(command, what):
    """Runs a benchmark; its standard output, or Skipped/Failed."""
    try:
        done = subprocess.run(command, cwd=ROOT, capture_output=True, text=True,
                              timeout=BENCHMARK_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        raise Failed(f"{what} ran past {BENCHMARK_TIMEOUT_S} s")
    last = (done.stderr.strip().splitlines() or [""])[-1]
    last = last.split(": ", 1)[-1] if last.startswith("bench_") else last
    if done.returncode == SKIPPED_STATUS:
        raise Skipped(last or "cannot run here")
    if done.returncode != 0:
        sys.stderr.write(done.stderr)
        raise Failed(f"{what} exit {done.returncode}{': ' + last if last else ''}")
    return done.stdout


def key_values(text, what):
    """A script's key=value lines, each value a number."""
    values = {}
    for line in text.splitlines():
        key, sep, value = line.partition("=")
        try:
            if not sep:
                raise ValueError
            values[key.strip()] = int(value) if value.strip().isdigit() else float(value)
        except ValueError:
            raise Failed(f"{what} printed {line!r}, not key=number")
    return values


def medians(runs, what):
    """The median of each numeric field over the runs (dicts with the same keys)."""
    if any(run.keys() != runs[0].keys() for run in runs):
        raise Failed(f"{what}'s runs measured different figures")
    return {key: statistics.median(run[key] for run in runs) for key, value in runs[0].items()
            if isinstance(value, (int, float)) and not isinstance(value, bool)}


def need(path, what):
    if not os.path.exists(path):
        shown = os.path.relpath(path, ROOT) if path.startswith(ROOT + os.sep) else path
        raise Failed(f"no {shown}; build {what} first")
    return path


def script_figures(table, figure, script, repeat, *arguments):
    """The medians of a benchmark script's figures over `repeat` runs, kept
    for --json under the script's name; or None once the table says why
    there are none (skipped where the machine cannot run it, or broken)."""
    try:
        runs = [key_values(run([f"tools/{script}", *arguments], script), script)
                for _ in range(repeat)]
        figures = medians(runs, script)
    except Skipped as skip:
        table.skipped(figure, str(skip))
        return None
    except Failed as failure:
        table.broken(figure, str(failure))
        return None
    table.measured[script_group(script)] = figures
    return figures


def script_group(script):
    """bench_record.sh -> record: the name its medians go under in --json."""
    return script.removeprefix("bench_").removesuffix(".sh").removesuffix(".py")

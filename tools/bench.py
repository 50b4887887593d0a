#!/usr/bin/env python3
"""Runs every benchmark of zinthos and prints one table: each figure, what
it measured here, its goal and whether the goal was met.

    tools/bench.py [--repeat N] [--json FILE] BUILD_DIR

BUILD_DIR holds a finished build (the host programs, the tests' helpers
and the DOS program); this script builds nothing. Each benchmark runs N
times (3 by default) and the table shows the medians. What this machine
cannot run (no Xvfb, no DOSBox) shows as skipped. The exit status is 0
unless a benchmark failed to run to its end; a missed goal is a verdict,
not a failure.

Each tools/bench_*.sh script measures one run and prints its raw figures
as key=value lines; this script alone repeats them, takes the medians and
works out every figure derived from them (tools/bench/, a module per
program measured). The goals are bench/goals.toml; the ideal show they
speak of is what bench/ideal_show, built from the show itself, prints.
--json FILE writes the medians, for comparing two builds.
"""

import argparse
import json
import os
import sys

from bench import advert, dos, emulated_pc, recorder, telnet, term, web, window
from bench.goals import GoalsError, load
from bench.ideal_show import ideal_show
from bench.runner import Failed
from bench.setting import Setting
from bench.table import Table

SECTIONS = (emulated_pc, advert, recorder, window, web, term, telnet, dos)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", help="a build directory, e.g. build")
    parser.add_argument("--repeat", type=int, default=3, metavar="N",
                        help="runs of each benchmark; the table shows the medians (default 3)")
    parser.add_argument("--json", metavar="FILE",
                        help="also write the medians of every benchmark's raw figures to FILE")
    args = parser.parse_args()
    if args.repeat < 1:
        parser.error("--repeat must be at least 1")
    build = os.path.abspath(args.build)
    try:
        ideal = ideal_show(build)
        setting = Setting(build, args.repeat, ideal, load(ideal))
    except (Failed, GoalsError) as failure:
        print(f"bench: {failure}", file=sys.stderr)
        return 1

    table = Table()
    for section in SECTIONS:
        section.rows(table, setting)
    print(f"zinthos benchmarks: medians of {args.repeat} runs, build directory {args.build}")
    table.print()
    if args.json:
        write_json(args.json, args, table)
    return 1 if table.failed else 0


def write_json(path, args, table):
    """The medians by group, with how they were measured, for a later comparison."""
    report = {"build": args.build, "repeat": args.repeat, "failed": table.failed,
              "medians": table.measured}
    with open(path, "w") as f:
        json.dump(report, f, indent=2, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    sys.exit(main())

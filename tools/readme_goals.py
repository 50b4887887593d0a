#!/usr/bin/env python3
"""Writes the README's table of the benchmarks' goals from bench/goals.toml,
or checks that the README's table is what the file says.

    tools/readme_goals.py BUILD_DIR            rewrite the table in README.md
    tools/readme_goals.py --check BUILD_DIR    exit 1, showing the difference,
                                               when README.md says otherwise

The goals speak of the ideal show, whose figures bench/ideal_show in
BUILD_DIR prints; the table goes between the two marker lines below in
README.md.
"""

import argparse
import difflib
import os
import sys

from bench.goals import GoalsError, load
from bench.ideal_show import ideal_show
from bench.runner import ROOT, Failed

README = os.path.join(ROOT, "README.md")
BEGIN = "<!-- goals table: written by tools/readme_goals.py from bench/goals.toml -->"
END = "<!-- end of goals table -->"


def table_lines(goals):
    def cells(*texts):
        return "| " + " | ".join(text.replace("|", "\\|") for text in texts) + " |"
    return ([cells("Figure", "Goal", "Where the goal comes from"), "| --- | --- | --- |"] +
            [cells(goal.what, goal.text, goal.note) for goal in goals.values()])


def split_readme(text):
    """The README's lines before the table, the table's, and after it."""
    lines = text.split("\n")
    if lines.count(BEGIN) != 1 or lines.count(END) != 1 or lines.index(BEGIN) > lines.index(END):
        raise ValueError(f"README.md has not one goals table between\n  {BEGIN}\nand\n  {END}")
    begin, end = lines.index(BEGIN), lines.index(END)
    return lines[:begin + 1], lines[begin + 1:end], lines[end:]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", help="a build directory with bench/ideal_show, e.g. build")
    parser.add_argument("--check", action="store_true",
                        help="change nothing; exit 1 when README.md's table differs from bench/goals.toml")
    args = parser.parse_args()
    try:
        ideal = ideal_show(os.path.abspath(args.build))
        wanted = table_lines(load(ideal))
        with open(README) as f:
            before, table, after = split_readme(f.read())
    except (Failed, GoalsError, ValueError) as error:
        print(f"readme_goals: {error}", file=sys.stderr)
        return 1
    if table == wanted:
        return 0
    if args.check:
        print("readme_goals: README.md's goals table is not what bench/goals.toml says "
              "(tools/readme_goals.py BUILD_DIR writes it):", file=sys.stderr)
        sys.stderr.writelines(line + "\n" for line in difflib.unified_diff(
            table, wanted, "README.md", "bench/goals.toml", lineterm="", n=0))
        return 1
    with open(README, "w") as f:
        f.write("\n".join(before + wanted + after))
    return 0


if __name__ == "__main__":
    sys.exit(main())

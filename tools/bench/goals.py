"""The benchmarks' goals, read from bench/goals.toml: each one's limit,
how a figure is held against it, and the texts the table and the README
show for it, with the ideal show's figures filled in."""

import operator
import os
import tomllib
from dataclasses import dataclass
from typing import Callable

from .runner import ROOT

GOALS_FILE = os.path.join(ROOT, "bench", "goals.toml")

COMPARISONS: dict[str, Callable[[float, float], bool]] = {
    "at most": operator.le,
    "under": operator.lt,
    "within": lambda value, limit: abs(value) <= limit,
}


@dataclass(frozen=True)
class Goal:
    key: str
    what: str   # the figure it is a goal for, in the README's words
    text: str   # the table's goal column
    note: str   # where it comes from
    compare: str
    limit: float

    def met(self, value):
        return COMPARISONS[self.compare](value, self.limit)


class GoalsError(Exception):
    pass


def load(ideal, path=GOALS_FILE):
    """Every goal by its key, in the file's order; `ideal` is the ideal
    show's figures (bench/ideal_show), which limits and texts may name."""
    with open(path, "rb") as f:
        entries = tomllib.load(f)
    shown = os.path.relpath(path, ROOT)
    goals = {}
    for key, entry in entries.items():
        try:
            goals[key] = one_goal(key, entry, entries, ideal)
        except KeyError as missing:
            raise GoalsError(f"{shown}: goal {key} names {missing}, which is neither its own field "
                             "nor one of the ideal show's figures")
        except (TypeError, ValueError) as error:
            raise GoalsError(f"{shown}: goal {key}: {error}")
    return goals


def one_goal(key, entry, entries, ideal):
    if entry.get("compare") not in COMPARISONS:
        raise ValueError(f"compare is {entry.get('compare')!r}, not one of {', '.join(COMPARISONS)}")
    owner = key
    if "same_note_as" in entry:
        owner = entry["same_note_as"]
        if owner not in entries or "note" not in entries[owner]:
            raise ValueError(f"same_note_as names {owner!r}, no goal with a note")
    return Goal(key=key, what=entry["what"], text=entry["goal"].format(**fields(entry, ideal)),
                note=entries[owner]["note"].format(**fields(entries[owner], ideal)),
                compare=entry["compare"], limit=limit_of(entry, ideal))


def limit_of(entry, ideal):
    limit = entry["limit"]
    if isinstance(limit, str):
        return ideal[limit] * entry.get("times", 1)
    if isinstance(limit, bool) or not isinstance(limit, (int, float)):
        raise ValueError(f"limit {limit!r} is neither a number nor an ideal figure's name")
    return limit


def fields(entry, ideal):
    """What a goal's texts may name."""
    limit = limit_of(entry, ideal)
    return {**ideal, **entry, "limit": limit, "limit_ms": limit * 1000, "limit_kb": limit / 1024}

"""The table every benchmark adds its rows to: each figure, what it
measured here, its goal and whether the goal was met, with the goals'
notes as numbered footnotes; and how figures are written in it."""

from dataclasses import dataclass, field

from .goals import Goal


@dataclass
class Row:
    figure: str
    measured: str = ""
    goal: str = ""
    verdict: str = ""
    note: str = ""
    heading: bool = False
    whole_line: bool = False  # the verdict alone, from the measured column on


@dataclass
class Table:
    rows: list = field(default_factory=list)
    notes: list = field(default_factory=list)  # footnote texts, numbered from 1
    failed: bool = False
    measured: dict = field(default_factory=dict)  # each group's medians, for --json

    def heading(self, text):
        self.rows.append(Row(text, heading=True))

    def figure(self, figure, value, shown, goal: Goal | None = None, extra=""):
        """A measured figure; `value` in the goal's unit; `extra` is said of
        it in the note column."""
        if goal is None:
            self.rows.append(Row(figure, shown, "", "no goal", extra))
            return
        if goal.note not in self.notes:
            self.notes.append(goal.note)
        mark = f"[{self.notes.index(goal.note) + 1}]"
        verdict = "met" if goal.met(value) else "missed"
        self.rows.append(Row(figure, shown, goal.text, verdict, f"{mark} {extra}".rstrip()))

    def skipped(self, figure, why):
        self.rows.append(Row(figure, verdict=f"skipped ({why})", whole_line=True))

    def broken(self, figure, why):
        self.rows.append(Row(figure, verdict=f"FAILED ({why})", whole_line=True))
        self.failed = True

    def print(self):
        header = Row("figure", "measured", "goal", "verdict", "note")
        body = [r for r in self.rows if not r.heading and not r.whole_line]
        widths = [max(len(getattr(r, c)) for r in body + [header])
                  for c in ("figure", "measured", "goal", "verdict", "note")]

        def line(r):
            if r.whole_line:
                return f"{r.figure.ljust(widths[0])}  {r.verdict}"
            cells = (r.figure, r.measured, r.goal, r.verdict, r.note)
            return "  ".join([cells[0].ljust(widths[0]), cells[1].rjust(widths[1])] +
                             [c.ljust(w) for c, w in zip(cells[2:], widths[2:])]).rstrip()

        rule = "-" * len(line(Row("-" * widths[0], "-" * widths[1], "-" * widths[2],
                                  "-" * widths[3], "-" * widths[4])))
        print(line(header))
        for r in self.rows:
            if r.heading:
                print(rule)
                print(r.figure)
            else:
                print(line(r))
        print(rule)
        for number, text in enumerate(self.notes, 1):
            print(f"[{number}] {text}")


def ms(value):
    return f"{value:,.3f} ms" if value < 20 else f"{value:,.1f} ms"


def us(value):
    return f"{value:,.2f} us"


def seconds(value):
    return f"{value:.3f} s"


def kilobytes(value):
    return f"{value:,.0f} KB"


def signed_ms(value):
    return f"{value:+,.1f} ms"

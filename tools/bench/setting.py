"""What every part of the table is measured with: the build, the runs
per benchmark, the ideal show and the goals."""

from dataclasses import dataclass


@dataclass(frozen=True)
class Setting:
    build: str     # the build directory, absolute
    repeat: int    # runs of each benchmark; the table shows the medians
    ideal: dict    # the ideal show's figures (ideal_show.py)
    goals: dict    # the goals by key (goals.py)

    @property
    def show_length(self):
        """The ideal show in whole seconds, e.g. "12 s": how long a run takes."""
        return f"{self.ideal['ideal_show_ms'] / 1000:.0f} s"

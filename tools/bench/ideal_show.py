"""The ideal show the programs are measured against, as the show and the
emulated PC themselves give it (bench/ideal_show): its length, its
pauses and fades, and the beam's frame."""

import os

from .runner import key_values, need, run


def ideal_show(build):
    """The ideal show's figures by name: ideal_show_ms, frame_ms, ..."""
    program = need(os.path.join(build, "bench", "ideal_show"), "ideal_show")
    return key_values(run([program], "ideal_show"), "ideal_show")

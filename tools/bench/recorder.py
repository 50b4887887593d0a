"""zinthos-record (tools/bench_record.sh): each format's wall and CPU
time, peak memory and size, and the built-in MP4 against the pipe into
the ffmpeg command."""

import os

from .runner import progress, script_figures
from .table import kilobytes, seconds

# bench_record.sh's name for each format, and the table's.
FORMATS = [("gif", "GIF"), ("png_frames", "PNG frames"), ("raw_rgb24", "raw RGB24 stream"),
           ("raw_1600", "raw 1600x1200 stream"), ("mp4", "MP4 (H.264, 1600x1200)"),
           ("mkv_lossless", "lossless MKV (FFV1, 1600x1200)"), ("webm", "WebM (VP9, 1600x1200)"),
           ("webp", "animated WebP (lossless, 320x200)"), ("pipe_mp4", "the README's pipe into ffmpeg, MP4")]
# Those that need neither the FFmpeg libraries nor libwebp.
SMALL_FORMATS = ("gif", "png_frames", "raw_rgb24")


def rows(table, setting):
    goals = setting.goals
    progress(f"zinthos-record, {setting.repeat} run(s) of each format")
    table.heading("zinthos-record, the whole show with a 3 s hold (tools/bench_record.sh)")
    recorder = os.path.join(setting.build, "apps", "zinthos-record")
    kv = script_figures(table, "zinthos-record", "bench_record.sh", setting.repeat, recorder)
    if kv is None:
        return
    show_s = kv["show_ms"] / 1000
    table.figure("GIF: wall time", kv["gif_wall_s"], seconds(kv["gif_wall_s"]), goals["gif_wall"],
                 f"{show_s / kv['gif_wall_s']:.0f}x real time ({show_s:.3f} s of show)")
    pipe_s = kv.get("pipe_mp4_wall_s")
    for key, name in FORMATS:
        if f"{key}_wall_s" not in kv:
            table.skipped(name, "no ffmpeg command" if key == "pipe_mp4" else "not measured")
            continue
        if key == "mp4":
            wall = kv["mp4_wall_s"]
            table.figure(f"{name}: wall time", wall, seconds(wall), goals["mp4_wall"],
                         f"{show_s / wall:.0f}x real time")
            if pipe_s is not None:
                table.figure("  against the pipe", wall / pipe_s, f"{wall / pipe_s:.2f}x its time",
                             goals["mp4_against_pipe"], f"pipe {seconds(pipe_s)}")
        elif key != "gif":
            table.figure(f"{name}: wall time", kv[f"{key}_wall_s"], seconds(kv[f"{key}_wall_s"]),
                         extra=f"{show_s / kv[f'{key}_wall_s']:.0f}x real time")
        table.figure("  CPU time", kv[f"{key}_cpu_s"], seconds(kv[f"{key}_cpu_s"]))
        rss = kv[f"{key}_peak_rss_kb"]
        table.figure("  peak resident memory", rss / 1024, kilobytes(rss),
                     goals["small_formats_memory"] if key in SMALL_FORMATS else None)
        if f"{key}_output_bytes" in kv:
            table.figure("  size", kv[f"{key}_output_bytes"], kilobytes(kv[f"{key}_output_bytes"] / 1024))

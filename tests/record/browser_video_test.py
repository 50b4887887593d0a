"""The recorder's MP4 and WebM played in headless Chromium's <video>.

Usage: browser_video_test.py RECORDER

Each file is recorded here and served from 127.0.0.1 by the test itself.
A played file must end where the show ended, and a seek into the
advert's hold must show the recorder's own frame of that machine time
(sampled at each emulated pixel's centre, within the codec's error).
Exit status 77 (skipped) where Chromium is not installed.
"""

import base64
import csv
import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
import devtools  # noqa: E402

RECORDER = None
KEY_AT_MS = 12000
# Into the advert's hold (from about 1.9 s to 7.4 s of machine time).
ADVERT_MS = 4000
WIDTH, HEIGHT = 320, 200
# Chromium's `ended` against the show's end.
END_TOLERANCE_S = 0.05
# Lossy H.264 and VP9 through Chromium's own YUV conversion: the mean
# difference of a colour component over the samples, and how far one
# sample's may be off. A wrong picture (the one after the hold is a dark
# blue flood) is off by far more.
MEAN_TOLERANCE = 6
SAMPLE_TOLERANCE = 48

PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"><link rel="icon" href="data:,"></head>
<body><canvas id="c"></canvas></body></html>
"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def record(folder, name, *options):
    """Records the show with its key at KEY_AT_MS; the show's end, in ms."""
    timeline = os.path.join(folder, name + ".csv")
    subprocess.run([RECORDER, "-q", "--key-at", str(KEY_AT_MS), "--timeline", timeline, *options,
                    os.path.join(folder, name)], check=True)
    with open(timeline, newline="") as f:
        exits = [float(row["time_ms"]) for row in csv.DictReader(f) if row["event"] == "exit"]
    return exits[-1]


def recorder_frame(folder, at_ms):
    """The emulator's frame on screen at machine time `at_ms`, 320x200 RGB."""
    path = os.path.join(folder, "frame.ppm")
    png = os.path.join(folder, "frame.png")
    subprocess.run([RECORDER, "-q", "--at", str(at_ms), png], check=True)
    subprocess.run(["convert", png, "-depth", "8", path], check=True)
    with open(path, "rb") as f:
        magic, width, height, maxval, pixels = f.read().split(maxsplit=4)
    assert (magic, int(width), int(height), maxval) == (b"P6", WIDTH, HEIGHT, b"255")
    return pixels


class VideoInChromiumTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="zinthos-video-")
        # The default MP4 and WebM, and the lossless files browsers play.
        cls.end_ms = {name: record(cls.folder, name, *options) for name, options in (
            ("show.mp4", []), ("show.webm", []), ("lossless.webm", ["--lossless"]),
            ("lossless.mp4", ["--lossless"]))}
        cls.lossless = {"lossless.webm", "lossless.mp4"}
        cls.advert = recorder_frame(cls.folder, ADVERT_MS)
        with open(os.path.join(cls.folder, "page.html"), "w") as f:
            f.write(PAGE)
        handler = functools.partial(QuietHandler, directory=cls.folder)
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.base = "http://127.0.0.1:%d/" % cls.server.server_address[1]
        cls.browser = devtools.Browser(CHROMIUM)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.shutdown()
        cls.server.server_close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def load(self, names):
        """A fresh page with a <video> for each of `names`, loaded."""
        self.browser.navigate(self.base + "page.html")
        self.browser.wait_for("document.readyState === 'complete'")
        # Whole, as blobs: the test's server takes no byte ranges, without
        # which Chromium cannot seek in a file it streams.
        errors = self.browser.evaluate(f"""Promise.all({list(names)!r}.map(name =>
            fetch(name).then(r => r.blob()).then(blob => new Promise(done => {{
                const v = document.createElement('video');
                v.id = name;
                v.muted = true;
                v.onloadeddata = () => done('');
                v.onerror = () => done(name + ': cannot play: ' + (v.error && v.error.message));
                v.src = URL.createObjectURL(blob);
                document.body.appendChild(v);
            }}))))""")
        self.assertEqual([e for e in errors if e], [])

    def test_ends_where_the_show_ends(self):
        names = list(self.end_ms)
        self.load(names)
        # All played at once. At its end Chromium sets currentTime to the
        # duration, however early it ends: the media time it had reached is
        # the last time update's, plus the page's clock since then while
        # it played (a wait for the decoder stops that clock).
        results = self.browser.evaluate(f"""Promise.all({names!r}.map(name => new Promise(done => {{
            const v = document.getElementById(name);
            let mediaTime = 0, at = null;
            const mark = () => {{
                mediaTime = v.currentTime;
                at = performance.now();
            }};
            v.ontimeupdate = () => {{ if (!v.ended && at !== null) mark(); }};
            v.onplaying = mark;
            v.onwaiting = () => {{ mediaTime = v.currentTime; at = null; }};
            v.onended = () => done([v.duration, at === null ? mediaTime : mediaTime + (performance.now() - at) / 1000]);
            v.play();
        }})))""", timeout=60)
        for name, (duration, ended_at) in zip(names, results):
            end_ms = self.end_ms[name]
            print("%s: duration %.3f s, ended after %.3f s, the show %.3f s" % (name, duration, ended_at,
                                                                              end_ms / 1000))
            with self.subTest(name):
                self.assertAlmostEqual(duration, end_ms / 1000, delta=END_TOLERANCE_S, msg="duration")
                self.assertAlmostEqual(ended_at, end_ms / 1000, delta=END_TOLERANCE_S, msg="ended at")

    def test_a_seek_into_the_advert_shows_the_advert(self):
        for name in self.end_ms:
            with self.subTest(name):
                self.load([name])
                width, height, rgba = self.browser.evaluate(f"""new Promise(done => {{
                    const v = document.getElementById('{name}');
                    v.onseeked = () => {{
                        const c = document.getElementById('c');
                        c.width = v.videoWidth;
                        c.height = v.videoHeight;
                        const g = c.getContext('2d');
                        g.drawImage(v, 0, 0);
                        const data = g.getImageData(0, 0, c.width, c.height).data;
                        let text = '';
                        for (let i = 0; i < data.length; i += 0x8000)
                            text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
                        done([c.width, c.height, btoa(text)]);
                    }};
                    v.currentTime = {ADVERT_MS / 1000};
                }})""")
                rgba = base64.b64decode(rgba)
                total, worst = 0, 0
                for y in range(HEIGHT):
                    sy = int((y + 0.5) * height / HEIGHT)
                    for x in range(WIDTH):
                        sx = int((x + 0.5) * width / WIDTH)
                        shown = rgba[(sy * width + sx) * 4:(sy * width + sx) * 4 + 3]
                        expected = self.advert[(y * WIDTH + x) * 3:(y * WIDTH + x) * 3 + 3]
                        for a, b in zip(shown, expected):
                            total += abs(a - b)
                            worst = max(worst, abs(a - b))
                mean = total / (WIDTH * HEIGHT * 3)
                print("%s at %d ms: mean difference %.2f, largest %d" % (name, ADVERT_MS, mean, worst))
                exact = name in self.lossless
                self.assertLessEqual(mean, 0 if exact else MEAN_TOLERANCE, "mean difference from the advert")
                self.assertLessEqual(worst, 0 if exact else SAMPLE_TOLERANCE, "largest difference from the advert")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    RECORDER = sys.argv.pop(1)
    CHROMIUM = devtools.find_chromium()
    if CHROMIUM is None:
        print("chromium is not installed (Debian: chromium): the video files are untested in a browser")
        sys.exit(77)
    unittest.main()

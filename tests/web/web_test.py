"""The show in a web page (build-web/site), in headless Chromium.

Usage: web_test.py SITE_DIR BUILD_DIR [unittest's options: -k PATTERN ...]

BUILD_DIR is the native build with the recorder (apps/zinthos-record), the
advert checker (apps/zinthos-advert) and tests/web/zinthos_screen_after_show.

The site is copied into a folder whose path has spaces and served from
127.0.0.1 by the test itself (the same server as python3 -m http.server).
Every picture is compared with the recorder's own frame of the same
machine time (or the emulated PC's screen after the end), computed here,
never with stored copies.
"""

import base64
import functools
import html
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

SITE = RECORDER = ADVERT_CHECKER = SCREEN_AFTER_SHOW = None

# A board's own advert, the one the other programs' tests play, and two
# moments of it (see zinthos-record --advert FILE --timeline): its advert
# held, and its greetings page finished, waiting for the key.
OWN_BOARD = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "adverts",
                         "own_board.toml")
OWN_BOARD_MOMENTS_MS = {"advert hold": 2600, "finished greetings": 7000}

# An embedding page with the element's attributes given.
ADVERT_PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>advert</title><link rel="icon" href="data:,">
<script src="../zinthos.js"></script></head>
<body><zinthos-show start="click" width="640px" {attributes}></zinthos-show></body></html>
"""

# Machine times of the show (see `zinthos-record --timeline`): the first
# frame, the white flash fading out, the advert held on screen, and the
# greetings page finished and waiting for its key (the recorder's key
# comes 3 s after that, later than every time here).
MOMENTS_MS = {"power-on": 0, "first fade": 1400, "advert hold": 4000, "finished greetings": 13000}

# The advert's hold: from the end of its drawing to the flash (machine ms).
HOLD_MS = (1932, 7432)

# Wraps the page's timers and animation frames so that each one asked for
# and each one run goes into window.zinthosWakes.
COUNT_WAKES = """(() => {
    const wakes = window.zinthosWakes = [];
    for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
        const original = window[name];
        window[name] = function (callback, ...rest) {
            wakes.push(name);
            return original.call(window, function (...args) {
                wakes.push(name + ' ran');
                return callback.apply(this, args);
            }, ...rest);
        };
    }
})();"""

# One VGA frame, ms.
FRAME_MS = 1000 / 70.086

# The element as a site would embed it.
EMBED_PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>embedded</title><link rel="icon" href="data:,">
<style>body { margin: 0; background: #333; }</style>
<script src="../zinthos.js"></script></head>
<body><zinthos-show start="click" width="960px" height="720px"></zinthos-show></body></html>
"""

SHOW = "document.querySelector('zinthos-show')"


def read_picture(png_path):
    """(width, height, RGB bytes) of a PNG, through ImageMagick's PPM."""
    ppm = subprocess.run(["convert", png_path, "-depth", "8", "ppm:-"], check=True,
                         capture_output=True).stdout
    magic, width, height, maxval, pixels = ppm.split(maxsplit=4)
    assert magic == b"P6" and maxval == b"255", "unexpected PPM from ImageMagick"
    return int(width), int(height), pixels


def recorder_frame(at_ms, advert=None):
    """The emulator's frame on screen at machine time `at_ms`, of `advert`'s file if given."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "frame.png")
        advert_option = ["--advert", advert] if advert else []
        subprocess.run([RECORDER, *advert_option, "--at", str(at_ms), path], check=True,
                       stdout=subprocess.DEVNULL)
        return read_picture(path)


def checker_faults(advert_bytes, name):
    """zinthos-advert check's faults for a file of these bytes, each named `name`."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "advert.toml")
        with open(path, "wb") as f:
            f.write(advert_bytes)
        run = subprocess.run([ADVERT_CHECKER, "check", path], capture_output=True, text=True)
    assert run.returncode == 2, "zinthos-advert check took a faulty advert: " + run.stdout + run.stderr
    return [line.replace(path, name, 1) for line in run.stderr.splitlines() if line.startswith(path)]


def screen_after_show():
    """The emulated PC's screen once the show ended on a key."""
    ppm = subprocess.run([SCREEN_AFTER_SHOW], check=True, capture_output=True).stdout
    magic, width, height, maxval, pixels = ppm.split(maxsplit=4)
    return int(width), int(height), pixels


class SiteServer:
    """A static file server on 127.0.0.1 on a free port, for one test run."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def canvas_picture(browser):
    """(width, height, RGB bytes) of the page's canvas."""
    width, height, rgba = browser.evaluate(f"""(() => {{
        const canvas = {SHOW}.shadowRoot.querySelector('canvas');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let text = '';
        for (let i = 0; i < data.length; i += 0x8000)
            text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
        return [canvas.width, canvas.height, btoa(text)];
    }})()""")
    rgba = base64.b64decode(rgba)
    rgb = bytearray(len(rgba) // 4 * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = rgba[0::4], rgba[1::4], rgba[2::4]
    return width, height, bytes(rgb)


def screenshot_sampled(browser, width, height):
    """The canvas as the screen shows it, one sample at each emulated pixel's centre."""
    box = browser.evaluate(f"""(() => {{
        const r = {SHOW}.shadowRoot.querySelector('canvas').getBoundingClientRect();
        return [r.left, r.top, r.width, r.height];
    }})()""")
    left, top, across, down = box
    shot = browser.call("Page.captureScreenshot", format="png",
                        clip={"x": left, "y": top, "width": across, "height": down, "scale": 1})
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "shot.png")
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))
        shot_width, shot_height, pixels = read_picture(path)
    samples = bytearray()
    for y in range(height):
        sy = int((y + 0.5) * shot_height / height)
        for x in range(width):
            sx = int((x + 0.5) * shot_width / width)
            at = (sy * shot_width + sx) * 3
            samples += pixels[at:at + 3]
    return (across, down), bytes(samples)


def first_difference(width, a, b):
    for i in range(0, min(len(a), len(b)), 3):
        if a[i:i + 3] != b[i:i + 3]:
            return "first differing pixel (%d, %d): %s against %s" % (
                i // 3 % width, i // 3 // width, tuple(a[i:i + 3]), tuple(b[i:i + 3]))
    return "sizes differ"


class WebPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        chromium = devtools.find_chromium()
        if chromium is None:
            raise unittest.SkipTest("chromium is not installed (Debian: chromium); the web page is untested")
        if not os.path.exists(os.path.join(SITE, "zinthos.wasm")):
            raise unittest.SkipTest("no web build in %s (make web needs emscripten)" % SITE)
        cls.root = tempfile.mkdtemp(prefix="zinthos web ")
        cls.site = os.path.join(cls.root, "the show", "site with spaces")
        shutil.copytree(SITE, cls.site)
        os.makedirs(os.path.join(cls.site, "embed"))
        with open(os.path.join(cls.site, "embed", "page.html"), "w") as f:
            f.write(EMBED_PAGE)
        cls.server = SiteServer(os.path.join(cls.root, "the show"))
        cls.base = cls.server.url + "site%20with%20spaces/"
        try:
            cls.browser = devtools.Browser(chromium)
        except devtools.BrowserDidNotStart as error:
            cls.server.stop()
            shutil.rmtree(cls.root, ignore_errors=True)
            # Out past unittest's handlers: a failure to set up, said in one
            # line rather than a traceback through the protocol's code.
            raise SystemExit("web_test: the page is untested: " + str(error)) from None

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.stop()
        shutil.rmtree(cls.root, ignore_errors=True)

    def open_embedded(self):
        """The embedding page, loaded afresh, with its show started."""
        self.browser.navigate(self.base + "embed/page.html")
        self.browser.wait_for(f"{SHOW} && {SHOW}.state === 'idle'")
        self.browser.evaluate(f"{SHOW}.shadowRoot.querySelector('.play').click()")
        self.assertEqual(self.browser.evaluate(f"{SHOW}.state"), "running")

    def open_advert_page(self, name, attributes):
        """A page whose element has these attributes, loaded, the element's state reached."""
        with open(os.path.join(self.site, "embed", name), "w") as f:
            f.write(ADVERT_PAGE.format(attributes=" ".join(
                '%s="%s"' % (key, html.escape(value, quote=True)) for key, value in attributes.items())))
        # The page before is marked, so as not to take its element for the new one's.
        self.browser.evaluate("window.zinthosPageBefore = true")
        self.browser.events.clear()
        self.browser.navigate(self.base + "embed/" + name.replace(" ", "%20"))
        self.browser.wait_for(f"!window.zinthosPageBefore && {SHOW} && ['idle', 'failed'].includes({SHOW}.state)",
                              timeout=30)

    def test_the_element_plays_a_boards_own_advert(self):
        with open(OWN_BOARD, "rb") as f:
            advert = f.read()
        with open(os.path.join(self.site, "embed", "own board.toml"), "wb") as f:
            f.write(advert)
        cases = {"fetched": {"advert": "own board.toml"}, "inline": {"advert-text": advert.decode()}}
        for label, attributes in cases.items():
            with self.subTest(label):
                self.open_advert_page(f"own advert, {label}.html", attributes)
                self.assertEqual(self.browser.evaluate(f"{SHOW}.state"), "idle",
                                 self.browser.evaluate(f"{SHOW}.faults.join('\\n')"))
                self.browser.evaluate(f"{SHOW}.shadowRoot.querySelector('.play').click()")
                for moment, at_ms in OWN_BOARD_MOMENTS_MS.items():
                    self.browser.evaluate(f"{SHOW}.seek({at_ms})")
                    self.assert_shows_recorder_frame(at_ms, f"{label}, {moment}", advert=OWN_BOARD)

    def test_an_adverts_faults_show_on_the_element_and_in_the_console(self):
        # The reader's faults with line and column, as zinthos-advert check
        # gives them for the same bytes; and the element's own refusals.
        two_faults = b'[advert]\nlinez = 3\n[times]\nadvert_hold_ms = "long"\n'
        off_screen = b'[prompt]\ntext = "a prompt that runs right off the screen"\nx = 100\n'
        not_utf8 = b'[prompt]\ntext = "caf\xe9"\n'
        files = {"two faults.toml": two_faults, "off screen.toml": off_screen,
                 "latin1.toml": not_utf8, "huge.toml": b"#" * 70000}
        for name, data in files.items():
            with open(os.path.join(self.site, "embed", name), "wb") as f:
                f.write(data)
        elsewhere = self.server.url.replace("127.0.0.1", "localhost") + "site%20with%20spaces/embed/latin1.toml"
        cases = [
            ("inline", {"advert-text": two_faults.decode()}, checker_faults(two_faults, "advert-text")),
            ("fetched", {"advert": "two faults.toml"}, checker_faults(two_faults, "two faults.toml")),
            ("off the screen", {"advert": "off screen.toml"}, checker_faults(off_screen, "off screen.toml")),
            ("not UTF-8", {"advert": "latin1.toml"}, checker_faults(not_utf8, "latin1.toml")),
            ("too large", {"advert": "huge.toml"},
             ["huge.toml: the file is more than 65536 bytes, too large for an advert (allowed: at most 65536 bytes)"]),
            ("another site", {"advert": elsewhere},
             [f"{elsewhere}: the advert must come from this page's own site, {self.server.url[:-1]}, "
              f"not {elsewhere.split('/site')[0]}"]),
            ("missing", {"advert": "nowhere.toml"}, ["nowhere.toml: could not be fetched: HTTP 404 File not found"]),
            ("both", {"advert": "two faults.toml", "advert-text": ""},
             ["<zinthos-show>: advert and advert-text both given; give one"]),
        ]
        for label, attributes, faults in cases:
            with self.subTest(label):
                self.assertTrue(faults)
                self.open_advert_page(f"faulty advert, {label}.html", attributes)
                self.assertEqual(self.browser.evaluate(f"{SHOW}.state"), "failed")
                self.assertEqual(self.browser.evaluate(f"{SHOW}.faults"), faults)
                panel = self.browser.evaluate(f"{SHOW}.shadowRoot.querySelector('.panel').innerText")
                for fault in faults:
                    self.assertIn(fault, panel)
                console = [e["params"]["args"][0].get("value") for e in self.browser.events
                           if e.get("method") == "Runtime.consoleAPICalled" and e["params"]["type"] == "error"]
                self.assertEqual(console, faults)
                self.assertIn(faults[0], self.browser.evaluate(f"{SHOW}.ready.then(() => '', e => e.message)"))

    def assert_shows_recorder_frame(self, at_ms, label, advert=None):
        width, height, expected = recorder_frame(at_ms, advert)
        got_width, got_height, got = canvas_picture(self.browser)
        self.assertEqual((got_width, got_height), (width, height), label)
        self.assertTrue(got == expected, "%s, canvas: %s" % (label, first_difference(width, got, expected)))
        size, sampled = screenshot_sampled(self.browser, width, height)
        self.assertAlmostEqual(size[0] / size[1], 4 / 3, places=2, msg=label)
        self.assertTrue(sampled == expected, "%s, screenshot: %s" % (label, first_difference(width, sampled, expected)))

    def test_canvas_and_screen_show_the_emulators_frames(self):
        self.browser.call("Network.enable")
        self.browser.call("Network.setCacheDisabled", cacheDisabled=True)
        self.browser.events.clear()
        self.open_embedded()
        for label, at_ms in MOMENTS_MS.items():
            with self.subTest(label):
                self.browser.evaluate(f"{SHOW}.seek({at_ms})")
                self.assert_shows_recorder_frame(at_ms, label)
        self.browser.call("Network.disable")
        fetched = sorted(e["params"]["request"]["url"][len(self.base):] for e in self.browser.events
                         if e.get("method") == "Network.requestWillBeSent")
        self.assertEqual(fetched, ["embed/page.html", "zinthos.js", "zinthos.wasm"],
                         "the page fetched more than itself, its script and the wasm, once each")

    def test_the_page_sleeps_while_the_picture_stands_still(self):
        # Every timer and animation frame the page asks for or runs, logged
        # by a script that wraps them before the page's own scripts load.
        script = self.browser.call("Page.addScriptToEvaluateOnNewDocument", source=COUNT_WAKES)["identifier"]
        try:
            self.open_embedded()
            # Paced from `from_ms` on: over `seconds` the page's wakes and
            # paints stay as they were.
            for what, from_ms, seconds in [("the advert's hold (from just before it)", HOLD_MS[0] - 100, 4),
                                           ("the prompt waiting for its key", MOMENTS_MS["finished greetings"], 10)]:
                self.browser.evaluate(f"{SHOW}.seek({from_ms}); {SHOW}.resume()")
                time.sleep(0.3)
                wakes = f"[window.zinthosWakes.length, {SHOW}.stats.paints]"
                before = self.browser.evaluate(wakes)
                time.sleep(seconds)
                self.assertEqual(self.browser.evaluate(wakes), before,
                                 "timers, animation frames or paints (count, paints) through " + what)
                if from_ms < HOLD_MS[1]:
                    # Asleep to the flash, and on past it.
                    self.browser.wait_for(f"{SHOW}.machineMs > {HOLD_MS[1] + 300}", timeout=5)
            # The key typed after the wait ends the show at once.
            self.browser.evaluate(f"{SHOW}.focus()")
            for kind in ("keyDown", "keyUp"):
                self.browser.call("Input.dispatchKeyEvent", type=kind, code="Space", key=" ",
                                  windowsVirtualKeyCode=32)
            self.browser.wait_for(f"{SHOW}.state === 'ended'", timeout=2)
            self.assertEqual(self.browser.evaluate(f"{SHOW}.exitCode"), 0)
        finally:
            self.browser.call("Page.removeScriptToEvaluateOnNewDocument", identifier=script)

    def test_keys_end_the_show_with_its_exit_code(self):
        # The key goes in as the browser reports it, through the page's own
        # handler; the show then runs virtually to its end.
        cases = [("a key", "Space", " ", 32, 0, 0), ("Ctrl-Break", "Pause", "Pause", 19, 2, 255)]
        for label, code, key, virtual_key, modifiers, exit_code in cases:
            with self.subTest(label):
                self.open_embedded()
                self.browser.evaluate(f"{SHOW}.focus()")
                self.browser.wait_for(f"{SHOW}.machineMs > 2500")
                for kind in ("keyDown", "keyUp"):
                    self.browser.call("Input.dispatchKeyEvent", type=kind, code=code, key=key,
                                      windowsVirtualKeyCode=virtual_key, modifiers=modifiers)
                self.browser.evaluate(f"{SHOW}.state === 'running' && {SHOW}.seek(60000)")
                self.browser.wait_for(f"{SHOW}.state === 'ended'", timeout=10)
                self.assertEqual(self.browser.evaluate(f"{SHOW}.exitCode"), exit_code)
                panel = self.browser.evaluate(f"{SHOW}.shadowRoot.querySelector('.panel').innerText")
                self.assertIn("exit code %d" % exit_code, panel)
                self.assertIn("Play again", panel)

    def test_shows_the_screen_the_show_left(self):
        self.open_embedded()
        self.browser.evaluate(f"{SHOW}.typeKey('Space'); {SHOW}.seek(60000)")
        self.assertEqual(self.browser.evaluate(f"{SHOW}.state"), "ended")
        width, height, expected = screen_after_show()
        got_width, got_height, got = canvas_picture(self.browser)
        self.assertEqual((got_width, got_height), (width, height))
        self.assertTrue(got == expected, "after the end: " + first_difference(width, got, expected))

    def test_plays_again_from_the_start(self):
        self.open_embedded()
        self.browser.evaluate(f"{SHOW}.typeKey('Enter'); {SHOW}.seek(60000)")
        self.assertEqual(self.browser.evaluate(f"{SHOW}.state"), "ended")
        self.browser.evaluate(f"{SHOW}.shadowRoot.querySelector('.play').click()")
        self.assertEqual(self.browser.evaluate(f"{SHOW}.state"), "running")
        self.assertLess(self.browser.evaluate(f"{SHOW}.machineMs"), 100)
        self.browser.evaluate(f"{SHOW}.seek({MOMENTS_MS['advert hold']})")
        self.assert_shows_recorder_frame(MOMENTS_MS["advert hold"], "second play, advert hold")

    def test_a_hidden_tab_picks_up_where_it_was(self):
        self.browser.navigate(self.base)  # the page make web-run serves: it starts by itself
        self.browser.wait_for(f"{SHOW} && {SHOW}.state === 'running' && {SHOW}.machineMs > 500")
        # Another tab in front hides this one: its paints stop.
        other = self.browser.call("Target.createTarget", url="about:blank", session=None)["targetId"]
        self.browser.wait_for("document.visibilityState === 'hidden'")
        hidden_at = self.browser.evaluate(f"{SHOW}.machineMs")
        time.sleep(2)
        self.browser.call("Target.activateTarget", targetId=self.browser.target_id, session=None)
        self.browser.call("Target.closeTarget", targetId=other, session=None)
        self.browser.wait_for("document.visibilityState === 'visible'")
        back_at = time.monotonic()
        self.browser.wait_for(f"{SHOW}.stats.rebases > 0")
        time.sleep(0.5)
        machine_ms = self.browser.evaluate(f"{SHOW}.machineMs")
        visible_ms = (time.monotonic() - back_at) * 1000
        # The show went on from where it was hidden, in step with the page.
        self.assertLess(machine_ms, hidden_at + visible_ms + 300, "the show raced through the hidden time")
        self.assertGreater(machine_ms, hidden_at + 300, "the show did not go on")
        self.assertLess(self.browser.evaluate(f"{SHOW}.stats.maxDriftMs"), FRAME_MS)

    def test_f11_shows_it_full_screen(self):
        self.open_embedded()
        self.browser.evaluate(f"{SHOW}.focus()")
        # A wide screen, so that full screen has bars left and right.
        self.browser.call("Emulation.setDeviceMetricsOverride", width=1280, height=720,
                          deviceScaleFactor=1, mobile=False)
        try:
            for full_screen in (True, False):
                with self.subTest(full_screen=full_screen):
                    for kind in ("keyDown", "keyUp"):
                        self.browser.call("Input.dispatchKeyEvent", type=kind, code="F11", key="F11",
                                          windowsVirtualKeyCode=122)
                    self.browser.wait_for(f"(document.fullscreenElement === {SHOW}) === {str(full_screen).lower()}")
                    if full_screen:
                        box = self.browser.evaluate(f"""(async () => {{
                            await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)));
                            const r = {SHOW}.shadowRoot.querySelector('canvas').getBoundingClientRect();
                            return [r.left, r.top, r.width, r.height];
                        }})()""")
                        self.assertEqual([round(v) for v in box], [160, 0, 960, 720])
        finally:
            self.browser.call("Emulation.setDeviceMetricsOverride", width=1024, height=768,
                              deviceScaleFactor=1, mobile=False)

    def test_the_picture_is_4_3_and_letterboxed(self):
        self.open_embedded()
        sizes = [(960, 720), (1000, 400), (400, 900)]
        for width, height in sizes:
            with self.subTest(size=(width, height)):
                box = self.browser.evaluate(f"""(async () => {{
                    const show = {SHOW};
                    show.style.width = '{width}px';
                    show.style.height = '{height}px';
                    await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)));
                    const outer = show.getBoundingClientRect();
                    const r = show.shadowRoot.querySelector('canvas').getBoundingClientRect();
                    return [r.left - outer.left, r.top - outer.top, r.width, r.height];
                }})()""")
                left, top, across, down = box
                self.assertAlmostEqual(across / down, 4 / 3, places=2)
                self.assertTrue(abs(across - width) < 1 or abs(down - height) < 1, "the picture does not fill")
                self.assertAlmostEqual(left * 2 + across, width, places=0)
                self.assertAlmostEqual(top * 2 + down, height, places=0)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    SITE = os.path.abspath(sys.argv[1])
    RECORDER = os.path.join(os.path.abspath(sys.argv[2]), "apps", "zinthos-record")
    ADVERT_CHECKER = os.path.join(os.path.abspath(sys.argv[2]), "apps", "zinthos-advert")
    SCREEN_AFTER_SHOW = os.path.join(os.path.abspath(sys.argv[2]), "tests", "web", "zinthos_screen_after_show")
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)

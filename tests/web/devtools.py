"""Headless Chromium driven through the DevTools protocol over a pipe.

Chromium started with --remote-debugging-pipe reads commands from its file
descriptor 3 and writes answers and events to descriptor 4, one JSON
message each, ended by a NUL byte. That is all a test needs, with no
package beyond the browser.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time


def find_chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


class DevToolsError(RuntimeError):
    pass


class BrowserDidNotStart(DevToolsError):
    """Chromium ended before it answered: the message says why and what to install."""


# What Chromium prints when it finds neither user namespaces nor its setuid
# helper, and the Debian package that brings the helper.
NO_SANDBOX_SIGN = "No usable sandbox"
SANDBOX_PACKAGE = "chromium-sandbox"


_said_sandbox_off = False


def note_sandbox_off_for_root():
    global _said_sandbox_off
    if not _said_sandbox_off:
        print("devtools: running as root, so Chromium runs without its sandbox (--no-sandbox): "
              "it refuses to start one for root; as any other user the sandbox stays on", file=sys.stderr)
        _said_sandbox_off = True


def why_it_did_not_start(executable, output):
    """A plain account of a browser that ended at start, from what it printed."""
    lines = [line for line in output.decode(errors="replace").splitlines() if line.strip()]
    if any(NO_SANDBOX_SIGN in line for line in lines):
        return ("%s cannot start its sandbox here (no user namespaces, and no setuid helper): "
                "install Debian's %s (sudo apt-get install %s), or run make deps"
                % (executable, SANDBOX_PACKAGE, SANDBOX_PACKAGE))
    said = "; it said:\n  " + "\n  ".join(lines[-8:]) if lines else ", saying nothing"
    return "%s ended as it started%s" % (executable, said)


class Browser:
    """One headless Chromium with a fresh profile, and its first tab."""

    def __init__(self, executable, window=(1024, 768)):
        self.profile = tempfile.mkdtemp(prefix="zinthos-chromium-")
        to_browser_read, to_browser_write = os.pipe()
        from_browser_read, from_browser_write = os.pipe()
        flags = [
            "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--user-data-dir=" + self.profile,
            "--remote-debugging-pipe", "--window-size=%d,%d" % window,
            "--hide-scrollbars", "--mute-audio", "--force-color-profile=srgb",
        ]
        # Chromium refuses to start as root with its sandbox on, so only a
        # root user's run turns it off, and says so; everyone else keeps it.
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
            note_sandbox_off_for_root()

        def as_fds_3_and_4():
            # By way of free numbers: dup2 onto the same number would keep
            # the pipe's close-on-exec flag, and one end may already be 3.
            spare = max(to_browser_read, from_browser_write) + 1
            os.dup2(to_browser_read, spare)
            os.dup2(from_browser_write, spare + 1)
            os.dup2(spare, 3)
            os.dup2(spare + 1, 4)

        # What it prints is kept to say why, should it end at start.
        self.output = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            [executable, *flags, "about:blank"],
            preexec_fn=as_fds_3_and_4,
            stdin=subprocess.DEVNULL, stdout=self.output, stderr=subprocess.STDOUT,
            close_fds=False)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.writer = os.fdopen(to_browser_write, "wb", buffering=0)
        self.reader = os.fdopen(from_browser_read, "rb", buffering=0)
        self.next_id = 0
        self.answers = {}
        self.events = []
        self.lock = threading.Condition()
        self.closed = False
        threading.Thread(target=self._read, daemon=True).start()
        self.session = None
        try:
            targets = self.call("Target.getTargets")["targetInfos"]
        except DevToolsError:
            self.output.seek(0)
            said = self.output.read()
            self._end_process()
            self.writer.close()
            self.reader.close()
            raise BrowserDidNotStart(why_it_did_not_start(executable, said)) from None
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"],
                                 flatten=True, session=None)["sessionId"]
        self.target_id = page["targetId"]
        self.call("Page.enable")
        self.call("Runtime.enable")
        # The viewport exactly the window's size, one device pixel a CSS pixel.
        self.call("Emulation.setDeviceMetricsOverride", width=window[0], height=window[1],
                  deviceScaleFactor=1, mobile=False)

    def _read(self):
        buffer = b""
        while True:
            chunk = self.reader.read(65536)
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                message, buffer = buffer.split(b"\0", 1)
                message = json.loads(message)
                with self.lock:
                    if "id" in message:
                        self.answers[message["id"]] = message
                    else:
                        self.events.append(message)
                    self.lock.notify_all()
        with self.lock:
            self.closed = True
            self.lock.notify_all()

    def call(self, method, timeout=60, session="page", **params):
        with self.lock:
            self.next_id += 1
            message_id = self.next_id
        message = {"id": message_id, "method": method, "params": params}
        if session == "page" and self.session:
            message["sessionId"] = self.session
        try:
            self.writer.write(json.dumps(message).encode() + b"\0")
        except BrokenPipeError:
            raise DevToolsError("the browser went away before " + method) from None
        deadline = time.monotonic() + timeout
        with self.lock:
            while message_id not in self.answers:
                if self.closed:
                    raise DevToolsError("the browser went away during " + method)
                if not self.lock.wait(deadline - time.monotonic()):
                    raise DevToolsError("no answer to " + method)
            answer = self.answers.pop(message_id)
        if "error" in answer:
            raise DevToolsError("%s: %s" % (method, answer["error"]))
        return answer.get("result", {})

    def evaluate(self, expression, timeout=60):
        """The value of a JavaScript expression in the page; promises are awaited."""
        result = self.call("Runtime.evaluate", timeout=timeout, expression=expression,
                           awaitPromise=True, returnByValue=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise DevToolsError("in the page: %s" % text)
        return result["result"].get("value")

    def wait_for(self, expression, timeout=30):
        """Waits until a JavaScript expression is true in the page."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.evaluate(expression):
                return
            time.sleep(0.02)
        raise DevToolsError("timed out waiting for " + expression)

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def close(self):
        try:
            self.call("Browser.close", session=None, timeout=10)
        except DevToolsError:
            pass
        self._end_process()

    def _end_process(self):
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.output.close()
        shutil.rmtree(self.profile, ignore_errors=True)

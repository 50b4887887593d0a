// <zinthos-show>: the show in a web page. Appended to emscripten's module
// script (--extern-post-js), so that one <script src="zinthos.js"> brings
// the emulated PC and this element together.
//
//   <script src="zinthos.js"></script>
//   <zinthos-show width="640px" start="click"></zinthos-show>
//
// Attributes: width and height (CSS lengths; by default the element is as
// wide as its container and 4:3), start="click" (wait for a click; by
// default the show starts as the page loads: it makes no sound),
// keyboard="page" (take keys typed anywhere on the page; by default only
// while the element has the focus), advert="my-board.toml" (a board's own
// advert file, fetched from the page's own site) or advert-text="..." (the
// file's text itself).
(function () {
  'use strict';

  // The VGA's frame rate (25.175 MHz dot clock / (800 dots x 449 lines)).
  const FRAME_MS = 1000 / 70.086;
  // A machine this far behind the page's clock cannot keep up: the show
  // slows down rather than the page freezing.
  const STALL_MS = 250;
  // The page coming back this long after the moment the machine waits for
  // (a few frames, which one resume of the machine makes up) means the tab
  // was hidden or the page stalled: the show picks up where it was rather
  // than racing through the time it missed.
  const LATE_MS = 4 * FRAME_MS;
  // The shape of a VGA monitor's face.
  const ASPECT = 4 / 3;

  const STYLE = `
    :host { display: block; position: relative; overflow: hidden; background: #000;
            width: 100%; aspect-ratio: 4 / 3; outline: none; }
    :host(:fullscreen) { width: 100vw; height: 100vh; aspect-ratio: auto; }
    canvas { position: absolute; display: block; image-rendering: pixelated;
             image-rendering: crisp-edges; }
    .panel { position: absolute; inset: 0; display: flex; flex-direction: column; gap: 1em;
             align-items: center; justify-content: center; color: #ccc;
             font: 16px/1.4 system-ui, sans-serif; background: rgba(0, 0, 0, 0.6); }
    .panel[hidden] { display: none; }
    .panel.faults .message { white-space: pre-wrap; text-align: left; font: 14px/1.4 monospace;
                             padding: 0 1em; overflow: auto; max-height: 100%; }
    button { font: inherit; padding: 0.4em 1.2em; cursor: pointer; }
    .fullscreen { position: absolute; right: 8px; bottom: 8px; padding: 0.2em 0.6em;
                  opacity: 0; transition: opacity 0.2s; }
    :host(:hover) .fullscreen, .fullscreen:focus-visible { opacity: 0.8; }
  `;

  const MODIFIER = { shift: 1, ctrl: 2, alt: 4, capsLock: 8, numLock: 16 };

  function modifiersOf(event) {
    return (event.shiftKey ? MODIFIER.shift : 0) |
      (event.ctrlKey ? MODIFIER.ctrl : 0) |
      (event.altKey || event.getModifierState('AltGraph') ? MODIFIER.alt : 0) |
      (event.getModifierState('CapsLock') ? MODIFIER.capsLock : 0) |
      (event.getModifierState('NumLock') ? MODIFIER.numLock : 0);
  }

  class ZinthosShow extends HTMLElement {
    constructor() {
      super();
      this.state = 'loading';  // then idle, running, ended; or failed
      this.exitCode = null;
      this.faults = [];           // what is wrong with the advert, if anything
      // paints: pictures drawn; advances: times the machine ran on.
      this.stats = { firstPaintMs: null, paints: 0, advances: 0, maxDriftMs: 0, rebases: 0 };
      this.module = null;
      this.held = false;          // seeking: the machine holds at the sought frame
      this.originMs = 0;          // page time at machine time 0
      this.lastAdvanceMs = null;  // page time the machine last ran to
      this.dueMs = null;          // page time of the moment the machine waits for
      this.timer = null;
      this.paintAsked = false;
      this.paintedSerial = -1;
      this.ticking = false;       // the machine runs on
      // Resolves once the emulated PC has loaded (the page says why not).
      this.ready = new Promise((resolve, reject) => { this.becameReady = resolve; this.failed = reject; });
      this.ready.catch(() => {});
      this.onTimer = this.onTimer.bind(this);
      this.onPaint = this.onPaint.bind(this);
      this.onKey = this.onKey.bind(this);
    }

    connectedCallback() {
      if (this.shadowRoot) {
        // Moved in the page: the show goes on from where it was.
        this.lastAdvanceMs = null;
        this.startTicking();
        return;
      }
      const root = this.attachShadow({ mode: 'open' });
      root.innerHTML = `<style>${STYLE}</style><canvas width="320" height="200"></canvas>
        <div class="panel" hidden><div class="message"></div><button class="play">Play</button></div>
        <button class="fullscreen" title="Full screen (F11)">&#x26F6;</button>`;
      this.canvas = root.querySelector('canvas');
      this.context = this.canvas.getContext('2d', { alpha: false });
      this.panel = root.querySelector('.panel');
      this.message = root.querySelector('.message');
      this.playButton = root.querySelector('.play');
      this.playButton.addEventListener('click', () => this.play());
      root.querySelector('.fullscreen').addEventListener('click', () => this.toggleFullscreen());
      if (this.getAttribute('width')) this.style.width = this.getAttribute('width');
      if (this.getAttribute('height')) {
        this.style.height = this.getAttribute('height');
        this.style.aspectRatio = 'auto';
      }
      if (!this.hasAttribute('tabindex')) this.tabIndex = 0;
      const keyTarget = this.getAttribute('keyboard') === 'page' ? document : this;
      keyTarget.addEventListener('keydown', this.onKey);
      new ResizeObserver(() => this.layOut()).observe(this);
      this.load();
    }

    async load() {
      try {
        this.module = await ZinthosModule({
          onShowEnded: (exited, exitCode) => this.ended(exited, exitCode),
        });
      } catch (error) {
        this.showPanel('The show could not load: ' + error, null);
        this.failed(error);
        return;
      }
      const faults = await ZinthosAdvertLoader.readAdvert(this, this.module);
      if (faults.length) {
        // Nothing plays: the faults on the element and in the console.
        this.state = 'failed';
        this.faults = faults;
        for (const fault of faults) console.error(fault);
        this.panel.classList.add('faults');
        this.showPanel('The advert has faults:\n' + faults.join('\n'), null);
        this.failed(new Error(faults.join('\n')));
        return;
      }
      this.state = 'idle';
      this.becameReady();
      if (this.getAttribute('start') === 'click') this.showPanel('', 'Play');
      else this.play();
    }

    // The largest 4:3 picture the element holds, centred: black bars on
    // the long sides.
    layOut() {
      const box = this.getBoundingClientRect();
      const width = Math.min(box.width, box.height * ASPECT);
      const height = width / ASPECT;
      Object.assign(this.canvas.style, {
        width: width + 'px', height: height + 'px',
        left: (box.width - width) / 2 + 'px', top: (box.height - height) / 2 + 'px',
      });
    }

    showPanel(text, buttonLabel) {
      this.message.textContent = text;
      this.playButton.hidden = buttonLabel === null;
      if (buttonLabel !== null) this.playButton.textContent = buttonLabel;
      this.panel.hidden = false;
    }

    // Starts the show from the DOS prompt; again after it ended.
    play() {
      if (this.state !== 'idle' && this.state !== 'ended') return;
      this.panel.hidden = true;
      this.state = 'running';
      this.exitCode = null;
      this.held = false;
      this.paintedSerial = -1;
      this.lastAdvanceMs = null;
      this.guarded(() => this.module._zinthos_play());  // returns at the first frame end
      this.paint();
      this.startTicking();
    }

    // The machine runs on timers, each at the page time of the frame end
    // it waits at; a paint is asked for only when the picture moved on.
    // (A paint every display frame costs a headless Chromium some 8 % of a
    // core even with nothing to draw; a timer at each VGA frame some 2 %.)
    startTicking() {
      if (this.ticking || this.state !== 'running') return;
      this.ticking = true;
      this.timer = setTimeout(this.onTimer, 0);
    }

    stopTicking() {
      this.ticking = false;
      if (this.timer !== null) clearTimeout(this.timer);
      this.timer = null;
    }

    onTimer() {
      this.timer = null;
      this.advance(performance.now());
    }

    // A paint: machine time runs up to the paint's time, and the newest
    // finished frame goes on the canvas.
    onPaint(nowMs) {
      this.paintAsked = false;
      this.advance(nowMs);
      this.paint();
    }

    advance(nowMs) {
      if (this.state !== 'running' || !this.isConnected || this.held) {
        // Ended, out of the page or held by a seek: nothing more until
        // play(), the element's return or resume().
        this.stopTicking();
        return;
      }
      const machineMs = () => this.module._zinthos_reached_ns() / 1e6;
      if (this.module._zinthos_sleeps_for_key()) {
        // Asleep at the key wait, the machine's clock stood still: it goes
        // on from the frame end it slept at, where a key typed meanwhile
        // arrives.
        this.originMs = nowMs - this.module._zinthos_waiting_for_ns() / 1e6;
        this.lastAdvanceMs = null;
      } else if (this.lastAdvanceMs === null) {
        this.originMs = nowMs - machineMs();
      } else {
        // The machine may wait seconds for its next new picture; the page
        // is late only past that moment.
        const lateMs = nowMs - Math.max(this.lastAdvanceMs, this.dueMs);
        if (lateMs > LATE_MS) {
          this.originMs += lateMs - FRAME_MS;
          this.stats.rebases++;
        }
      }
      this.lastAdvanceMs = Math.max(nowMs, this.lastAdvanceMs || 0);
      const allowedMs = this.lastAdvanceMs - this.originMs;
      this.guarded(() => {
        this.module._zinthos_allow_until(allowedMs * 1e6);
        this.resumeMachine();
      });
      if (this.state !== 'running') return;
      const driftMs = allowedMs - machineMs();
      if (driftMs > STALL_MS) {
        // The machine cannot keep up here: the show slows down rather
        // than the page freezing.
        this.originMs += driftMs;
        this.stats.rebases++;
      } else {
        this.stats.maxDriftMs = Math.max(this.stats.maxDriftMs, driftMs);
      }
      this.stats.advances++;
      if (this.module._zinthos_picture_serial() !== this.paintedSerial && !this.paintAsked) {
        this.paintAsked = true;
        requestAnimationFrame(this.onPaint);
      }
      if (this.timer !== null) clearTimeout(this.timer);
      this.timer = null;
      this.dueMs = this.originMs + this.module._zinthos_waiting_for_ns() / 1e6;
      // Nothing changes until a key: no timer, the key wakes it (wake()).
      if (this.module._zinthos_sleeps_for_key()) return;
      // Timers keep whole milliseconds: one more, so as not to wake just
      // before the frame end and again just after.
      this.timer = setTimeout(this.onTimer, Math.max(0, Math.ceil(this.dueMs - performance.now()) + 1));
    }

    // A key typed while the machine sleeps at the key wait: it runs on now.
    wake() {
      if (this.ticking && !this.held && this.module._zinthos_sleeps_for_key()) this.advance(performance.now());
    }

    // Lets the suspended machine run until it yields again (or the show
    // ends).
    resumeMachine() {
      const resume = this.module.resumeShow;
      this.module.resumeShow = null;
      if (resume) resume();
    }

    // Calls into the machine; should it fail, the show ends with a message.
    guarded(action) {
      try {
        action();
      } catch (error) {
        this.state = 'ended';
        this.stopTicking();
        this.exitCode = null;
        this.showPanel('The emulated PC failed: ' + error, 'Play again');
        this.dispatchEvent(new CustomEvent('zinthos-ended', { detail: { exitCode: null } }));
      }
    }

    paint() {
      const m = this.module;
      const serial = m._zinthos_picture_serial();
      if (serial === this.paintedSerial) return;
      const width = m._zinthos_picture_width();
      const height = m._zinthos_picture_height();
      if (width === 0) return;
      if (this.canvas.width !== width || this.canvas.height !== height) {
        this.canvas.width = width;
        this.canvas.height = height;
      }
      const pixels = new Uint8ClampedArray(m.HEAPU8.buffer, m._zinthos_picture_rgba(), width * height * 4);
      this.context.putImageData(new ImageData(pixels, width, height), 0, 0);
      this.paintedSerial = serial;
      this.stats.paints++;
      if (this.stats.firstPaintMs === null) this.stats.firstPaintMs = performance.now();
    }

    ended(exited, exitCode) {
      this.state = 'ended';
      this.stopTicking();
      this.exitCode = exited ? exitCode : null;
      this.paint();
      this.showPanel(exited ? `The show ended with exit code ${exitCode}.` : 'The show stopped.', 'Play again');
      this.dispatchEvent(new CustomEvent('zinthos-ended', { detail: { exitCode: this.exitCode } }));
    }

    onKey(event) {
      if (event.code === 'F11') {
        event.preventDefault();
        this.toggleFullscreen();
        return;
      }
      if (this.state === 'running' && this.typeKey(event.code, modifiersOf(event))) event.preventDefault();
    }

    toggleFullscreen() {
      if (document.fullscreenElement === this) document.exitFullscreen();
      else this.requestFullscreen().catch(() => {});
    }

    // ---- for tests and scripts ----

    // Types a key now: `code` as KeyboardEvent.code names it ("Space",
    // "KeyA", "Pause"), `modifiers` a bit set (ZinthosShow.MODIFIER).
    typeKey(code, modifiers = 0) {
      if (this.state !== 'running') return false;
      const typed = this.module.ccall('zinthos_type_key', 'number', ['string', 'number'], [code, modifiers]) !== 0;
      if (typed) this.wake();
      return typed;
    }

    // Runs the show, without waiting for wall time, to the frame on screen
    // at machine time `ms`, shows it and holds there until resume().
    seek(ms) {
      if (this.state !== 'running') throw new Error('the show is not running');
      this.held = true;
      this.guarded(() => {
        this.module._zinthos_seek_to(ms * 1e6);
        this.resumeMachine();
      });
      this.paint();
    }

    // Paced again from where the machine is.
    resume() {
      this.held = false;
      this.lastAdvanceMs = null;
      this.startTicking();
    }

    // Where the show is (machine time, ms): the latest frame end it has
    // passed, at most the page's clock.
    get machineMs() { return this.module ? this.module._zinthos_reached_ns() / 1e6 : 0; }
  }

  ZinthosShow.MODIFIER = MODIFIER;
  customElements.define('zinthos-show', ZinthosShow);
})();

// A <zinthos-show>'s own advert: its advert="FILE" fetched, or its
// advert-text="..." taken, and read by apps/advert's reader, built as a
// module of its own (zinthos-advert.js and .wasm beside zinthos.js) that
// is loaded only for an advert. Appended to emscripten's module script
// before player.js (--extern-post-js), which calls readAdvert.
const ZinthosAdvertLoader = (function () {
  'use strict';

  // Where zinthos.js came from: the advert reader sits beside it.
  const SCRIPT_URL = document.currentScript ? document.currentScript.src : document.baseURI;

  // The file is outside input: only from the page's own site, at most as
  // large as the reader takes, every byte of it checked by the reader as
  // the other programs' --advert checks a file.

  let advertReader = null;  // a promise of the reader's module, once asked for

  function loadAdvertReader() {
    if (!advertReader) {
      advertReader = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = new URL('zinthos-advert.js', SCRIPT_URL).href;
        script.onload = () => ZinthosAdvertModule().then(resolve, reject);
        script.onerror = () => reject(new Error(script.src + ' did not load'));
        document.head.appendChild(script);
      });
      advertReader.catch(() => { advertReader = null; });
    }
    return advertReader;
  }

  // The advert's bytes from `src`, at most `most` + 1 of them (one more
  // tells a file that is too large), or a fault naming it `name`.
  async function fetchAdvert(src, name, most) {
    let url;
    try {
      url = new URL(src, document.baseURI);
    } catch (error) {
      return { fault: `${name}: not an address` };
    }
    // Opaque origins (file:, data:, blob:) are no site of the page's own.
    if (url.origin === 'null' || url.origin !== location.origin) {
      return { fault: `${name}: the advert must come from this page's own site, ${location.origin}, ` +
                      `not ${url.origin === 'null' ? url.protocol : url.origin}` };
    }
    let response;
    try {
      // mode same-origin: a redirect elsewhere fails too.
      response = await fetch(url, { mode: 'same-origin', credentials: 'same-origin' });
    } catch (error) {
      return { fault: `${name}: could not be fetched (${error.message})` };
    }
    if (!response.ok) return { fault: `${name}: could not be fetched: HTTP ${response.status} ${response.statusText}`.trim() };
    const chunks = [];
    let length = 0;
    if (!response.body) return { bytes: new Uint8Array(0) };
    const body = response.body.getReader();
    while (length <= most) {
      const { done, value } = await body.read();
      if (done) break;
      chunks.push(value);
      length += value.length;
    }
    body.cancel().catch(() => {});
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return { bytes };
  }

  // Reads the element's advert into `module` (zinthos.wasm) for its plays.
  // Returns the faults, "NAME:LINE:COL: what (allowed: ...)" each, or none.
  async function readAdvert(element, module) {
    const src = element.getAttribute('advert');
    const text = element.getAttribute('advert-text');
    if (src === null && text === null) return [];
    if (src !== null && text !== null) return ['<zinthos-show>: advert and advert-text both given; give one'];
    let reader;
    try {
      reader = await loadAdvertReader();
    } catch (error) {
      return [`<zinthos-show>: the advert reader could not load: ${error.message || error}`];
    }
    const most = reader._zinthos_largest_advert_bytes();
    let name = 'advert-text';
    let bytes;
    if (text !== null) {
      bytes = new TextEncoder().encode(text);
    } else {
      // Named in the faults as written, within reason.
      name = src.length > 200 ? src.slice(0, 200) + '…' : src;
      const fetched = await fetchAdvert(src, name, most);
      if (fetched.fault) return [fetched.fault];
      bytes = fetched.bytes;
    }
    if (bytes.length > most) {
      return [`${name}: the file is more than ${most} bytes, too large for an advert (allowed: at most ${most} bytes)`];
    }
    const at = reader._malloc(Math.max(1, bytes.length));
    reader.HEAPU8.set(bytes, at);
    const faults = reader.ccall('zinthos_read_advert', 'string', ['string', 'number', 'number'],
                                [name, at, bytes.length]);
    reader._free(at);
    if (faults) return faults.split('\n').filter((line) => line);
    const size = reader._zinthos_advert_table_bytes();
    if (size !== module._zinthos_advert_table_bytes()) {
      return [`<zinthos-show>: zinthos-advert.wasm and zinthos.wasm are from different builds`];
    }
    const from = reader._zinthos_advert_table();
    module.HEAPU8.set(reader.HEAPU8.subarray(from, from + size), module._zinthos_advert_table());
    return [];
  }

  return { readAdvert };
})();

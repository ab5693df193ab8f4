// The web backend's browser side, linked with --js-library: what the page's C++ asks of the
// browser (platform/web/Browser.h lists the functions) and the page's event handlers, which call
// back into the exported varnel_web_* functions.
mergeInto(LibraryManager.library, {
  $VarnelWeb__deps: ['$FS', '$IDBFS', 'malloc'],
  // The library's objects are written out as text: maps are made when the page starts.
  $VarnelWeb__postset:
    'VarnelWeb.pictures = new Map(); VarnelWeb.decoding = new Map(); VarnelWeb.fetches = new Map(); ' +
    'VarnelWeb.sounds = new Map(); VarnelWeb.changed = new Set();',
  $VarnelWeb: {
    pictures: null, // path -> {width, height, rgba} (straight alpha, top row first)
    decoding: null, // path -> promise, while a late picture decodes
    storageRoot: '',
    syncing: false,
    syncAgain: false,
    fetches: null, // id -> AbortController
    shotPending: false,
    frameTimes: [],
    followWindow: null, // {width, height} of the design while the canvas follows the window

    warn: function(text) {
      console.warn('[warn] web: ' + text);
    },

    canvas: function() {
      return Module['canvas'] || document.getElementById('canvas');
    },

    // A string in the wasm heap, freed by the receiver.
    newString: function(text) {
      if (!text) return 0;
      const size = lengthBytesUTF8(text) + 1;
      const ptr = _malloc(size);
      stringToUTF8(text, ptr, size);
      return ptr;
    },

    // Exact pixels: the browser decodes without colour conversion or premultiplying, and a WebGL
    // texture read back through a framebuffer gives the bytes as they are.
    readback: null,
    pixelsOf: function(bitmap) {
      const w = bitmap.width, h = bitmap.height;
      if (!VarnelWeb.readback) {
        const c = typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(1, 1) : document.createElement('canvas');
        const gl = c.getContext('webgl', {premultipliedAlpha: false, antialias: false});
        VarnelWeb.readback = gl ? {gl: gl, texture: gl.createTexture(), buffer: gl.createFramebuffer()} : {gl: null};
        if (!gl) VarnelWeb.warn('no WebGL to read pictures back; semi-transparent pixels may round');
      }
      const r = VarnelWeb.readback, gl = r.gl;
      const rgba = new Uint8Array(w * h * 4);
      if (gl) {
        gl.bindTexture(gl.TEXTURE_2D, r.texture);
        gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
        gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
        gl.bindFramebuffer(gl.FRAMEBUFFER, r.buffer);
        gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, r.texture, 0);
        if (gl.checkFramebufferStatus(gl.FRAMEBUFFER) === gl.FRAMEBUFFER_COMPLETE) {
          gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
          return rgba;
        }
        VarnelWeb.warn('cannot read a ' + w + 'x' + h + ' picture back through WebGL');
      }
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      const ctx = c.getContext('2d');
      ctx.drawImage(bitmap, 0, 0);
      rgba.set(ctx.getImageData(0, 0, w, h).data);
      return rgba;
    },

    decodePicture: function(path) {
      let bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        return Promise.resolve();
      }
      // By the bytes: the page's pictures keep their names when stored as WebP (page_pictures.py).
      const riff = bytes.length > 12 && String.fromCharCode.apply(null, bytes.subarray(0, 4)) === 'RIFF' &&
                   String.fromCharCode.apply(null, bytes.subarray(8, 12)) === 'WEBP';
      const type = riff || /\.webp$/i.test(path) ? 'image/webp' : /\.jpe?g$/i.test(path) ? 'image/jpeg' : 'image/png';
      return createImageBitmap(new Blob([bytes], {type: type}),
                               {premultiplyAlpha: 'none', colorSpaceConversion: 'none'})
        .then(function(bitmap) {
          VarnelWeb.pictures.set(path, {width: bitmap.width, height: bitmap.height, rgba: VarnelWeb.pixelsOf(bitmap)});
          bitmap.close();
        })
        .catch(function() {
          VarnelWeb.pictures.set(path, {width: 0, height: 0, rgba: null});
        });
    },

    soundsUnder: function(dir, out) {
      return VarnelWeb.filesUnder(dir, /\.(ogg|wav|mp3)$/i, out);
    },

    picturesUnder: function(dir, out) {
      return VarnelWeb.filesUnder(dir, /\.(png|webp|jpe?g)$/i, out);
    },

    filesUnder: function(dir, pattern, out) {
      let names = [];
      try {
        names = FS.readdir(dir);
      } catch (e) {
        return out;
      }
      for (const name of names) {
        if (name === '.' || name === '..') continue;
        const path = (dir + '/' + name).replace(/\/+/g, '/');
        const stat = FS.stat(path);
        if (FS.isDir(stat.mode)) VarnelWeb.filesUnder(path, pattern, out);
        else if (pattern.test(path)) out.push(path);
      }
      return out;
    },

    mountStorage: function(root) {
      return new Promise(function(resolve) {
        try {
          FS.mkdirTree(root);
          FS.mount(IDBFS, {}, root);
          VarnelWeb.storageRoot = root.replace(/\/+$/, '');
          VarnelWeb.storeWhenLeft();
          FS.syncfs(true, function(err) {
            if (err) VarnelWeb.warn('the saved files could not be read: ' + err);
            resolve();
          });
        } catch (e) {
          VarnelWeb.warn('no persistent storage: ' + e);
          resolve();
        }
      });
    },

    // The files changed since they were last stored (written or removed), full paths.
    changed: null,
    storeIfDirty: function() {
      if (VarnelWeb.changed.size) VarnelWeb.storeChanged();
    },

    // The changed files (and the folders above them) go to IndexedDB in one transaction that is
    // made and committed before this returns: when the page is being closed there is no later.
    // Without the database (no storage), the whole folder is synced as a fall-back.
    storeChanged: function() {
      const root = VarnelWeb.storageRoot;
      let db = null;
      try {
        db = IDBFS.dbs[FS.lookupPath(root).node.mount.mountpoint];
      } catch (e) {
      }
      if (!db) return VarnelWeb.storeSoon();
      const paths = new Set();
      for (const p of VarnelWeb.changed) {
        for (let dir = p.substring(0, p.lastIndexOf('/')); dir.length > root.length; dir = dir.substring(0, dir.lastIndexOf('/')))
          paths.add(dir);
        paths.add(p);
      }
      VarnelWeb.changed.clear();
      let transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        VarnelWeb.warn('the saved files could not be stored: ' + e);
        return;
      }
      const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      for (const p of paths) {
        IDBFS.loadLocalEntry(p, function(err, entry) {
          if (err) store.delete(p); // removed
          else store.put(entry, p);
        });
      }
      transaction.onerror = function(e) {
        VarnelWeb.warn('the saved files could not be stored: ' + transaction.error);
        e.preventDefault();
      };
      if (transaction.commit) transaction.commit();
    },

    // The page hidden or left (a closed tab, a reload, another address): what was written goes
    // to IndexedDB now, whatever the engine's flush delay. Once committed here the store lands
    // even if the page is gone a moment later. A page that cannot run these handlers within the
    // browser's unload time (Chromium: half a second; a page busy or starved that long) is
    // closed without them, as by a crash: what was written since the last flush is lost then.
    storeWhenLeft: function() {
      document.addEventListener('visibilitychange', function() {
        if (document.hidden) VarnelWeb.storeIfDirty();
      });
      window.addEventListener('pagehide', VarnelWeb.storeIfDirty);
    },

    storeSoon: function() {
      if (VarnelWeb.syncing) {
        VarnelWeb.syncAgain = true;
        return;
      }
      VarnelWeb.syncing = true;
      FS.syncfs(false, function(err) {
        VarnelWeb.syncing = false;
        if (err) VarnelWeb.warn('the saved files could not be stored: ' + err);
        if (VarnelWeb.syncAgain) {
          VarnelWeb.syncAgain = false;
          VarnelWeb.storeSoon();
        }
      });
    },

    // Effects are decoded once, without a running context (an offline one decodes at any time),
    // and played in a context made at the person's first tap or key: browsers start sound only
    // then, and effects asked for before it are not played.
    sounds: null, // path -> promise of an AudioBuffer (or null)
    decoder: null,
    audio: null, // {context, paused}

    listenForSound: function() {
      const start = function() {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!VarnelWeb.audio && Context) VarnelWeb.audio = {context: new Context(), paused: false};
        const a = VarnelWeb.audio;
        if (a && a.context.state === 'suspended' && !a.paused) a.context.resume();
      };
      window.addEventListener('pointerdown', start, true);
      window.addEventListener('keydown', start, true);
    },

    decodeSound: function(path) {
      if (!VarnelWeb.sounds.has(path)) {
        if (!VarnelWeb.decoder && typeof OfflineAudioContext !== 'undefined')
          VarnelWeb.decoder = new OfflineAudioContext(2, 1, 44100);
        let bytes = null;
        try {
          bytes = FS.readFile(path);
        } catch (e) {
        }
        const decoded = !bytes || !VarnelWeb.decoder ? Promise.resolve(null) :
          VarnelWeb.decoder.decodeAudioData(bytes.slice().buffer).catch(function(e) {
            VarnelWeb.warn('cannot decode ' + path + ': ' + e);
            return null;
          });
        VarnelWeb.sounds.set(path, decoded);
      }
      return VarnelWeb.sounds.get(path);
    },

    keyOf: function(e) {
      // 0 other, 1 back, 2 enter, 3 undo, 4 H, 5 P, 6..9 left, right, up, down, 10 tab,
      // 11 shift+tab, 12 space, 13..22 the digits 0..9: as the desktop maps its keys.
      const command = e.ctrlKey || e.metaKey;
      if (!command && !e.altKey && e.key.length === 1 && e.key >= '0' && e.key <= '9')
        return 13 + (e.key.charCodeAt(0) - 48);
      switch (e.key) {
        case 'ArrowLeft': return 6;
        case 'ArrowRight': return 7;
        case 'ArrowUp': return 8;
        case 'ArrowDown': return 9;
        case 'Tab': return e.shiftKey ? 11 : 10;
        case ' ': return command ? 0 : 12;
        case 'Escape': case 'Backspace': case 'BrowserBack': case 'GoBack': return 1;
        case 'Enter': return 2;
        case 'z': case 'Z': return command ? 3 : 0;
        case 'h': case 'H': return command ? 0 : 4;
        case 'p': case 'P': return command ? 0 : 5;
        default: return 0;
      }
    },

    fit: function() {
      const f = VarnelWeb.followWindow, canvas = VarnelWeb.canvas();
      const ratio = window.devicePixelRatio || 1;
      const scale = Math.min(window.innerWidth / f.width, window.innerHeight / f.height);
      const cssW = Math.max(1, Math.floor(f.width * scale)), cssH = Math.max(1, Math.floor(f.height * scale));
      canvas.style.width = cssW + 'px';
      canvas.style.height = cssH + 'px';
      canvas.width = Math.max(1, Math.round(cssW * ratio));
      canvas.height = Math.max(1, Math.round(cssH * ratio));
      return [canvas.width, canvas.height];
    },
  },

  varnel_web_prepare__deps: ['$VarnelWeb'],
  varnel_web_prepare: function(storageRoot, assetRoot) {
    const root = UTF8ToString(storageRoot), assets = UTF8ToString(assetRoot);
    const started = performance.now();
    const pictures = VarnelWeb.picturesUnder(assets, []);
    const all = pictures.map(VarnelWeb.decodePicture);
    all.push(VarnelWeb.mountStorage(root));
    Promise.all(all).then(function() {
      const ms = (performance.now() - started).toFixed(1);
      console.warn('[info] web: ' + pictures.length + ' pictures decoded, storage read in ' + ms + ' ms');
      document.dispatchEvent(new CustomEvent('varnel-prepared'));
      Module['_varnel_web_prepared']();
      // Effects are decoded meanwhile, so that the first of each plays on time.
      VarnelWeb.soundsUnder(assets, []).forEach(VarnelWeb.decodeSound);
    });
  },

  // The stored copy follows the writable folder at the moments the native game makes its writes
  // durable (the engine's flush, varnel_web_storage_flush), and when the page is hidden or left:
  // not after every write. A removal (a leftover, a deleted save) is stored at once: the engine
  // has no flush for it.
  varnel_web_storage_changed__deps: ['$VarnelWeb'],
  varnel_web_storage_changed: function(path) {
    const p = UTF8ToString(path), root = VarnelWeb.storageRoot;
    if (!root || !p.startsWith(root + '/')) return;
    VarnelWeb.changed.add(p);
    if (!FS.analyzePath(p).exists) VarnelWeb.storeChanged();
  },

  varnel_web_storage_flush__deps: ['$VarnelWeb'],
  varnel_web_storage_flush: function() {
    VarnelWeb.storeIfDirty();
  },

  varnel_web_set_canvas_size__deps: ['$VarnelWeb'],
  varnel_web_set_canvas_size: function(width, height) {
    const canvas = VarnelWeb.canvas(), ratio = window.devicePixelRatio || 1;
    VarnelWeb.followWindow = null;
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = (width / ratio) + 'px';
    canvas.style.height = (height / ratio) + 'px';
  },

  // 1 when the person's system asks for reduced motion.
  varnel_web_prefers_reduced_motion: function() {
    return (window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches) ? 1 : 0;
  },

  varnel_web_fit_canvas__deps: ['$VarnelWeb'],
  varnel_web_fit_canvas: function(designWidth, designHeight, followWindow) {
    VarnelWeb.followWindow = {width: designWidth, height: designHeight};
    const size = VarnelWeb.fit();
    if (followWindow) {
      window.addEventListener('resize', function() {
        if (!VarnelWeb.followWindow) return;
        const s = VarnelWeb.fit();
        Module['_varnel_web_resized'](s[0], s[1]);
      });
    }
    return (size[0] << 16) | size[1];
  },

  varnel_web_listen__deps: ['$VarnelWeb'],
  varnel_web_listen: function(forwardInput) {
    const canvas = VarnelWeb.canvas();
    // A touch on the canvas is the game's, not the page's scrolling or zooming.
    canvas.style.touchAction = 'none';
    // A lost WebGL context (the GPU reset) comes back when the page says it wants it back; its
    // textures and buffers are then made again.
    canvas.addEventListener('webglcontextlost', function(e) { e.preventDefault(); });
    canvas.addEventListener('webglcontextrestored', function() { Module['_varnel_web_context_restored'](); });
    if (!forwardInput) return;
    let held = null; // the pointer that is the one touch
    const at = function(e) {
      const r = canvas.getBoundingClientRect();
      return [(e.clientX - r.left) * canvas.width / Math.max(1, r.width),
              (e.clientY - r.top) * canvas.height / Math.max(1, r.height)];
    };
    const send = function(phase, e) {
      const p = at(e);
      Module['_varnel_web_pointer'](phase, p[0], p[1]);
    };
    canvas.addEventListener('pointerdown', function(e) {
      if (held !== null || !e.isPrimary || (e.pointerType === 'mouse' && e.button !== 0)) return;
      held = e.pointerId;
      canvas.setPointerCapture(e.pointerId);
      send(0, e);
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', function(e) {
      if (e.pointerId === held) send(1, e);
    });
    canvas.addEventListener('pointerup', function(e) {
      if (e.pointerId !== held) return;
      held = null;
      send(2, e);
    });
    canvas.addEventListener('pointercancel', function(e) {
      if (e.pointerId !== held) return;
      held = null;
      send(3, e);
    });
    // A touch is never left hanging when the page loses the focus.
    window.addEventListener('blur', function() {
      if (held === null) return;
      held = null;
      Module['_varnel_web_pointer'](3, 0, 0);
    });
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    // The wheel in notches, positive away from the user as the desktop counts them: the browser
    // counts pixels (100 a notch), lines (3 a notch) or pages, positive towards the user.
    canvas.addEventListener('wheel', function(e) {
      const perNotch = e.deltaMode === 0 ? 100 : e.deltaMode === 1 ? 3 : 1;
      const p = at(e);
      Module['_varnel_web_wheel'](p[0], p[1], -e.deltaY / perNotch);
      e.preventDefault();
    }, {passive: false});

    const key = function(pressed) {
      return function(e) {
        if (e.repeat) return; // held keys: one press, one release
        const code = VarnelWeb.keyOf(e);
        Module['_varnel_web_key'](code, pressed);
        if (code !== 0) e.preventDefault();
      };
    };
    window.addEventListener('keydown', key(1));
    window.addEventListener('keyup', key(0));

    // The browser's back navigation is the back key: one entry of our own stays on top.
    history.pushState({varnel: true}, '');
    window.addEventListener('popstate', function() {
      Module['_varnel_web_key'](1, 1);
      Module['_varnel_web_key'](1, 0);
      history.pushState({varnel: true}, '');
    });

    document.addEventListener('visibilitychange', function() {
      Module['_varnel_web_visibility'](document.hidden ? 1 : 0);
    });
  },

  // The page (index.html) fetches its files through its build cache (varnelFetchFile); a page
  // without it (a test page) asks the network.
  varnel_web_font_request__deps: ['$VarnelWeb'],
  varnel_web_font_request: function(path) {
    const p = UTF8ToString(path), name = p.replace(/^\/+/, '');
    const got = typeof window.varnelFetchFile === 'function' ? window.varnelFetchFile(name)
      : fetch(name).then(function(r) {
          if (!r.ok) throw new Error('status ' + r.status);
          return r.arrayBuffer().then(function(b) { return new Uint8Array(b); });
        });
    got.then(function(bytes) {
      FS.mkdirTree(p.substring(0, p.lastIndexOf('/')) || '/');
      FS.writeFile(p, bytes);
      console.warn('[info] web: font ' + p + ' arrived');
      Module['_varnel_web_font_arrived']();
    }).catch(function(e) {
      VarnelWeb.warn('the font ' + p + ' cannot be fetched (' + e + '): its texts are drawn with another font');
    });
  },

  varnel_web_picture_size__deps: ['$VarnelWeb'],
  varnel_web_picture_size: function(path, width, height) {
    const p = VarnelWeb.pictures.get(UTF8ToString(path).replace(/\/+/g, '/'));
    if (!p) return 0;
    HEAP32[width >> 2] = p.width;
    HEAP32[height >> 2] = p.height;
    return 1;
  },

  varnel_web_picture_copy__deps: ['$VarnelWeb'],
  varnel_web_picture_copy: function(path, rgba) {
    const p = VarnelWeb.pictures.get(UTF8ToString(path).replace(/\/+/g, '/'));
    if (p && p.rgba) HEAPU8.set(p.rgba, rgba);
  },

  varnel_web_picture_request__deps: ['$VarnelWeb'],
  varnel_web_picture_request: function(path) {
    const p = UTF8ToString(path).replace(/\/+/g, '/');
    if (VarnelWeb.pictures.has(p) || VarnelWeb.decoding.has(p)) return;
    VarnelWeb.decoding.set(p, VarnelWeb.decodePicture(p).then(function() { VarnelWeb.decoding.delete(p); }));
  },

  varnel_web_audio_play__deps: ['$VarnelWeb'],
  varnel_web_audio_play: function(path) {
    const a = VarnelWeb.audio;
    if (!a || a.context.state !== 'running') return; // no sound before the first tap or key
    VarnelWeb.decodeSound(UTF8ToString(path)).then(function(buffer) {
      if (!buffer || VarnelWeb.audio !== a || a.context.state !== 'running') return;
      const source = a.context.createBufferSource();
      source.buffer = buffer;
      source.connect(a.context.destination);
      source.start();
    });
  },

  varnel_web_audio_listen__deps: ['$VarnelWeb'],
  varnel_web_audio_listen: function() {
    VarnelWeb.listenForSound();
  },

  varnel_web_audio_pause__deps: ['$VarnelWeb'],
  varnel_web_audio_pause: function() {
    const a = VarnelWeb.audio;
    if (!a) return;
    a.paused = true;
    if (a.context.state === 'running') a.context.suspend();
  },

  varnel_web_audio_resume__deps: ['$VarnelWeb'],
  varnel_web_audio_resume: function() {
    const a = VarnelWeb.audio;
    if (!a) return;
    a.paused = false;
    if (a.context.state === 'suspended') a.context.resume();
  },

  varnel_web_audio_shutdown__deps: ['$VarnelWeb'],
  varnel_web_audio_shutdown: function() {
    const a = VarnelWeb.audio;
    if (a && a.context.state !== 'closed') a.context.close();
    VarnelWeb.audio = null;
  },

  varnel_web_fetch__deps: ['$VarnelWeb'],
  varnel_web_fetch: function(id, url) {
    const where = UTF8ToString(url);
    const kMaxBody = 8 * 1024 * 1024, kTotalTimeout = 30000;
    const controller = new AbortController();
    VarnelWeb.fetches.set(id, controller);
    let status = 0, timedOut = false;
    const timer = setTimeout(function() {
      timedOut = true;
      controller.abort();
    }, kTotalTimeout);
    const answer = function(completed, bytes, problem) {
      clearTimeout(timer);
      if (!VarnelWeb.fetches.has(id)) return; // cancelled by a shutdown
      VarnelWeb.fetches.delete(id);
      const size = bytes ? bytes.length : 0;
      const body = size ? _malloc(size) : 0;
      if (size) HEAPU8.set(bytes, body);
      Module['_varnel_web_fetch_done'](id, completed ? 1 : 0, status, body, size, VarnelWeb.newString(problem));
    };
    fetch(where, {signal: controller.signal, credentials: 'omit', redirect: 'follow'})
      .then(function(response) {
        status = response.status;
        if (!response.body) return response.arrayBuffer().then(function(b) { return [new Uint8Array(b)]; });
        const reader = response.body.getReader(), parts = [];
        let total = 0;
        const more = function() {
          return reader.read().then(function(r) {
            if (r.done) return parts;
            total += r.value.length;
            if (total > kMaxBody) {
              controller.abort();
              throw new Error('body larger than ' + kMaxBody + ' bytes');
            }
            parts.push(r.value);
            return more();
          });
        };
        return more();
      })
      .then(function(parts) {
        const size = parts.reduce(function(n, p) { return n + p.length; }, 0);
        const all = new Uint8Array(size);
        let at = 0;
        for (const p of parts) {
          all.set(p, at);
          at += p.length;
        }
        answer(true, all, '');
      })
      .catch(function(e) {
        answer(false, null, timedOut ? 'timed out after 30 s' : String((e && e.message) || e));
      });
  },

  varnel_web_fetch_cancel_all__deps: ['$VarnelWeb'],
  varnel_web_fetch_cancel_all: function() {
    const all = Array.from(VarnelWeb.fetches.values());
    VarnelWeb.fetches.clear();
    for (const c of all) c.abort();
  },

  varnel_web_screenshot__deps: ['$VarnelWeb'],
  varnel_web_screenshot: function(path) {
    const p = UTF8ToString(path), canvas = VarnelWeb.canvas();
    // The canvas as drawn just now, before the browser shows it and may drop its buffer.
    canvas.toBlob(function(blob) {
      if (!blob) return;
      blob.arrayBuffer().then(function(b) {
        try {
          const dir = p.substring(0, p.lastIndexOf('/'));
          if (dir) FS.mkdirTree(dir);
          FS.writeFile(p, new Uint8Array(b));
        } catch (e) {
          VarnelWeb.warn('screenshot: cannot write ' + p + ': ' + e);
        }
      });
    }, 'image/png');
    // The watcher (the test harness) captures the page and says so; nobody watching, the run
    // goes on after a while.
    VarnelWeb.shotPending = true;
    const done = function() { VarnelWeb.shotPending = false; };
    window.harnessShotTaken = done;
    setTimeout(done, 20000);
    console.log('HARNESS_SHOT ' + p.split('/').pop().replace(/\.png$/i, ''));
  },

  varnel_web_screenshot_pending__deps: ['$VarnelWeb'],
  varnel_web_screenshot_pending: function() {
    return VarnelWeb.shotPending ? 1 : 0;
  },

  varnel_web_frame_time__deps: ['$VarnelWeb'],
  varnel_web_frame_time: function(ms) {
    const t = VarnelWeb.frameTimes;
    t.push(ms);
    if (t.length > 2000) t.splice(0, t.length - 2000);
    window.varnelFrameTimes = function() { return VarnelWeb.frameTimes.slice(); };
  },

  varnel_web_exit: function(status) {
    window.varnelExitStatus = status;
    console.log('varnel-exit ' + status);
    document.dispatchEvent(new CustomEvent('varnel-exit', {detail: status}));
  },
});

// The page's side of the web platform (an emscripten JS library): the
// board's canvas and a dialog's layer, the input events, the sleeps that
// give the browser its turn (Asyncify), the fonts, Web Audio and cursors.
//
// Everything the end-to-end test and the benchmark look at is in
// window.Pondlet.log: the sounds played (name, time, whether the audio
// context was running), the frames sent, the dialogs opened.
mergeInto(LibraryManager.library, {
  $PondletPage__postset: 'PondletPage.init();',
  $PondletPage: {
    queue: [],
    waker: null,
    canvas: null,
    ctx: null,
    dialog: null,
    dialogCtx: null,
    logicalW: 632,
    logicalH: 428,
    scale: 1,
    cssScale: 1,
    boardW: 632,
    boardH: 428,
    audio: null,
    sounds: [],
    playing: null,
    fonts: [],
    families: ['Pondlet Serif', 'Pondlet Sans', 'Pondlet Script'],
    metrics: {},
    cursors: [],
    fingers: {},  // the fingers on the board, by pointer id
    cursorId: -1,
    pasted: null,
    measureCtx: null,
    log: { sounds: [], frames: 0, dialogs: [], firstFrameMs: -1, firstDialogMs: -1, idleSince: -1 },
    init: function () {
      window.Pondlet = window.Pondlet || {};
      window.Pondlet.log = PondletPage.log;
    },
    push: function (e) {
      PondletPage.queue.push(e);
      if (PondletPage.waker) PondletPage.waker();
    },
    // The browser allows sound from the first key or click on: the audio
    // context is made (or resumed) in that event's own handler.
    unlockAudio: function () {
      try {
        if (!PondletPage.audio) {
          var AC = window.AudioContext || window.webkitAudioContext;
          if (AC) PondletPage.audio = new AC();
        }
        if (PondletPage.audio && PondletPage.audio.state !== 'running') PondletPage.audio.resume();
      } catch (err) {}
    },
    keyCode: function (key) {
      switch (key) {
        case 'Enter': return 1;
        case 'Escape': return 2;
        case 'Tab': return 3;
        case 'Backspace': return 4;
        case 'Delete': return 5;
        case ' ': return 6;
        case 'ArrowUp': return 7;
        case 'ArrowDown': return 8;
        case 'ArrowLeft': return 9;
        case 'ArrowRight': return 10;
        case 'Home': return 11;
        case 'End': return 12;
        default: return 0;
      }
    },
    // A point of a pointer event in the pixels of the canvas it is on.
    pointOn: function (canvas, e) {
      var r = canvas.getBoundingClientRect();
      return [Math.floor((e.clientX - r.left) * canvas.width / r.width),
              Math.floor((e.clientY - r.top) * canvas.height / r.height)];
    },
    listen: function (canvas, target) {
      // On the board a finger is a touch of its own (the game makes taps and
      // long presses of it); on a dialog it presses as the mouse does.
      var touch = function (e) { return target === 0 && e.pointerType === 'touch'; };
      canvas.addEventListener('pointerdown', function (e) {
        PondletPage.unlockAudio();
        e.preventDefault();
        var p = PondletPage.pointOn(canvas, e);
        if (touch(e)) {
          PondletPage.fingers[e.pointerId] = true;
          PondletPage.push([8, p[0], p[1], e.pointerId, Object.keys(PondletPage.fingers).length, 0, target]);
          return;
        }
        // A finger has no position before it lands: the dialog sees it move there first.
        if (e.pointerType !== 'mouse') PondletPage.push([1, p[0], p[1], 0, 0, 0, target]);
        PondletPage.push([2, p[0], p[1], e.button === 2 ? 2 : 0, 0, 0, target]);
      });
      var up = function (e) {
        e.preventDefault();
        var p = PondletPage.pointOn(canvas, e);
        if (touch(e)) {
          delete PondletPage.fingers[e.pointerId];
          PondletPage.push([9, p[0], p[1], e.pointerId, 0, 0, target]);
          return;
        }
        if (e.type === 'pointerup') PondletPage.push([3, p[0], p[1], e.button === 2 ? 2 : 0, 0, 0, target]);
      };
      canvas.addEventListener('pointerup', up);
      canvas.addEventListener('pointercancel', up);
      canvas.addEventListener('pointermove', function (e) {
        if (touch(e)) return;
        var p = PondletPage.pointOn(canvas, e);
        var q = PondletPage.queue;
        // Moves that pile up are one move.
        if (q.length && q[q.length - 1][0] === 1 && q[q.length - 1][6] === target) q.pop();
        PondletPage.push([1, p[0], p[1], 0, 0, 0, target]);
      });
      canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    },
    realSize: function () {
      var dpr = window.devicePixelRatio || 1;
      return [Math.floor(window.innerWidth * dpr), Math.floor(window.innerHeight * dpr)];
    },
    // The canvas holds the client area at the game's logical size; the page
    // shows it at the whole-number scale, with crisp pixels, centred. A page
    // smaller than the board shows the board shrunk to fit.
    layout: function (lw, lh, scale) {
      var dpr = window.devicePixelRatio || 1;
      var real = PondletPage.realSize();
      var s = scale;
      if (lw * s > real[0] || lh * s > real[1]) s = Math.min(real[0] / lw, real[1] / lh);
      PondletPage.logicalW = lw;
      PondletPage.logicalH = lh;
      PondletPage.scale = scale;
      PondletPage.cssScale = s / dpr;
      var c = PondletPage.canvas;
      if (c.width !== lw || c.height !== lh) {
        c.width = lw;
        c.height = lh;
      }
      c.style.width = (lw * s / dpr) + 'px';
      c.style.height = (lh * s / dpr) + 'px';
    },
    fontMetrics: function (family, bold) {
      var key = family + (bold ? 'b' : 'r');
      var m = PondletPage.metrics[key];
      if (m) return m;
      var ctx = PondletPage.measureCtx;
      ctx.font = (bold ? 'bold ' : '') + '1000px "' + PondletPage.families[family] + '"';
      var t = ctx.measureText('Ag');
      m = { ascent: t.fontBoundingBoxAscent / 1000, descent: t.fontBoundingBoxDescent / 1000 };
      PondletPage.metrics[key] = m;
      return m;
    },
    cursorUrl: function (c) {
      var k = Math.max(1, Math.min(Math.round(PondletPage.cssScale), Math.floor(128 / Math.max(c.w, c.h))));
      var cv = document.createElement('canvas');
      cv.width = c.w * k;
      cv.height = c.h * k;
      var cx = cv.getContext('2d');
      var img = cx.createImageData(cv.width, cv.height);
      var out = new Uint32Array(img.data.buffer);
      for (var y = 0; y < cv.height; y++) {
        for (var x = 0; x < cv.width; x++) {
          var v = c.pixels[Math.floor(y / k) * c.w + Math.floor(x / k)] & 0xFFFFFF;
          out[y * cv.width + x] = v === 0xFF00FF ? 0 :
            (0xFF000000 | ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF)) >>> 0;
        }
      }
      cx.putImageData(img, 0, 0);
      return 'url(' + cv.toDataURL('image/png') + ') ' + (c.hx * k) + ' ' + (c.hy * k) + ', auto';
    },
  },

  pondlet_page_start__deps: ['$PondletPage'],
  pondlet_page_start: function () {
    var P = PondletPage;
    P.canvas = document.getElementById('board');
    P.ctx = P.canvas.getContext('2d');
    P.dialog = document.getElementById('dialog');
    P.dialogCtx = P.dialog.getContext('2d');
    P.measureCtx = document.createElement('canvas').getContext('2d');
    P.listen(P.canvas, 0);
    P.listen(P.dialog, 1);
    document.addEventListener('keydown', function (e) {
      P.unlockAudio();
      var key = P.keyCode(e.key);
      var code = 0;
      if (key === 6) code = 32;
      else if (key === 0 && e.key.length >= 1 && e.key.length <= 2 && e.key.codePointAt(0) > 31 &&
               [...e.key].length === 1) code = e.key.codePointAt(0);
      if (key === 0 && code === 0) return;
      // Ctrl+V is left to the browser, which then sends the paste.
      if (e.ctrlKey && (e.key === 'v' || e.key === 'V')) return;
      e.preventDefault();
      var mods = (e.shiftKey ? 1 : 0) | (e.ctrlKey || e.metaKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.repeat ? 8 : 0);
      P.push([4, 0, 0, code, key, mods, P.dialog.style.display === 'block' ? 1 : 0]);
    });
    document.addEventListener('paste', function (e) {
      var text = (e.clipboardData && e.clipboardData.getData('text')) || '';
      if (!text || P.dialog.style.display !== 'block') return;
      e.preventDefault();
      P.pasted = text;
      P.push([7, 0, 0, 0, 0, 0, 1]);
    });
    window.addEventListener('resize', function () {
      var r = P.realSize();
      P.push([5, r[0], r[1], 0, 0, 0, 0]);
    });
    document.addEventListener('visibilitychange', function () {
      if (!document.hidden) P.push([6, 0, 0, 0, 0, 0, 0]);
    });
  },

  pondlet_page_now: function () { return performance.now(); },

  pondlet_page_named_time: function () {
    var m = /[?&]time=([0-9]+)/.exec(window.location.search);
    return m ? Number(m[1]) : -1;
  },

  pondlet_page_open__deps: ['$PondletPage'],
  pondlet_page_open: function (title, width, height) {
    document.title = UTF8ToString(title);
    PondletPage.boardW = width;
    PondletPage.boardH = height;
    PondletPage.canvas.style.display = 'block';
  },

  pondlet_page_layout__deps: ['$PondletPage'],
  pondlet_page_layout: function (lw, lh, scale) { PondletPage.layout(lw, lh, scale); },

  pondlet_page_icon: function (pixels, width, height) {
    var cv = document.createElement('canvas');
    cv.width = width;
    cv.height = height;
    var cx = cv.getContext('2d');
    var img = cx.createImageData(width, height);
    var out = new Uint32Array(img.data.buffer);
    var base = pixels >> 2;
    for (var i = 0; i < width * height; i++) {
      var v = HEAPU32[base + i] & 0xFFFFFF;
      out[i] = v === 0xFF00FF ? 0 : (0xFF000000 | ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF)) >>> 0;
    }
    cx.putImageData(img, 0, 0);
    var link = document.querySelector('link[rel=icon]') || document.createElement('link');
    link.rel = 'icon';
    link.href = cv.toDataURL('image/png');
    document.head.appendChild(link);
  },

  pondlet_page_close__deps: ['$PondletPage'],
  pondlet_page_close: function () {
    PondletPage.canvas.style.display = 'none';
    var ended = document.getElementById('ended');
    if (ended) ended.style.display = 'block';
  },

  // Copies the changed rectangle of the framebuffer (0x00RRGGBB) to the canvas.
  pondlet_page_present__deps: ['$PondletPage'],
  pondlet_page_present: function (pixels, width, height, x, y, w, h) {
    if (w <= 0 || h <= 0) return;
    var P = PondletPage;
    var img = P.ctx.createImageData(w, h);
    var out = new Uint32Array(img.data.buffer);
    var base = pixels >> 2;
    for (var j = 0; j < h; j++) {
      var row = base + (y + j) * width + x;
      var o = j * w;
      for (var i = 0; i < w; i++) {
        var v = HEAPU32[row + i];
        out[o + i] = (0xFF000000 | ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF)) >>> 0;
      }
    }
    P.ctx.putImageData(img, x, y);
    P.log.frames++;
    if (P.log.firstFrameMs < 0) P.log.firstFrameMs = performance.now();
  },

  pondlet_page_width__deps: ['$PondletPage'],
  pondlet_page_width: function () { return PondletPage.realSize()[0]; },
  pondlet_page_height__deps: ['$PondletPage'],
  pondlet_page_height: function () { return PondletPage.realSize()[1]; },
  pondlet_page_scale__deps: ['$PondletPage'],
  pondlet_page_scale: function () { return PondletPage.scale; },
  pondlet_page_hidden: function () { return document.hidden ? 1 : 0; },

  pondlet_page_next_event__deps: ['$PondletPage'],
  pondlet_page_next_event: function (out) {
    var e = PondletPage.queue.shift();
    if (!e) return 0;
    for (var i = 0; i < 7; i++) HEAP32[(out >> 2) + i] = e[i];
    return 1;
  },

  // Sleeps for ms (< 0: until input), giving the browser its turn; input
  // ends the sleep early when asked.
  pondlet_page_sleep__deps: ['$PondletPage'],
  pondlet_page_sleep: function (ms, wakeOnInput) {
    return Asyncify.handleSleep(function (wakeUp) {
      var done = false;
      var timer = null;
      var finish = function () {
        if (done) return;
        done = true;
        if (timer !== null) clearTimeout(timer);
        if (PondletPage.waker === finish) PondletPage.waker = null;
        wakeUp();
      };
      if (wakeOnInput) {
        if (PondletPage.queue.length) { setTimeout(finish, 0); return; }
        PondletPage.waker = finish;
      }
      if (ms >= 0) timer = setTimeout(finish, ms);
    });
  },

  pondlet_page_files_ready: function () { return window.Pondlet && window.Pondlet.filesReady ? 1 : 0; },

  pondlet_page_idle__deps: ['$PondletPage'],
  pondlet_page_idle: function (idle) {
    var l = PondletPage.log;
    if (!idle) l.idleSince = -1;
    else if (l.idleSince < 0) l.idleSince = performance.now();
  },

  pondlet_page_open_tab: function (url) {
    var w = window.open(UTF8ToString(url), '_blank');
    if (!w) return 0;
    try { w.opener = null; } catch (err) {}
    return 1;
  },

  pondlet_page_pasted__deps: ['$PondletPage'],
  pondlet_page_pasted: function () {
    var t = PondletPage.pasted;
    PondletPage.pasted = null;
    if (t === null) return 0;
    var n = lengthBytesUTF8(t) + 1;
    var p = _malloc(n);
    stringToUTF8(t, p, n);
    return p;
  },

  pondlet_cursor_make__deps: ['$PondletPage'],
  pondlet_cursor_make: function (pixels, width, height, hotX, hotY) {
    var c = { w: width, h: height, hx: hotX, hy: hotY,
              pixels: HEAPU32.slice(pixels >> 2, (pixels >> 2) + width * height), url: null, at: 0 };
    PondletPage.cursors.push(c);
    return PondletPage.cursors.length - 1;
  },
  pondlet_cursor_set__deps: ['$PondletPage'],
  pondlet_cursor_set: function (id) {
    var P = PondletPage;
    var c = id >= 0 ? P.cursors[id] : null;
    if (!c) {
      P.canvas.style.cursor = 'default';
      return;
    }
    if (!c.url || c.at !== P.cssScale) {
      c.url = P.cursorUrl(c);
      c.at = P.cssScale;
    }
    P.canvas.style.cursor = c.url;
  },
  pondlet_cursor_free__deps: ['$PondletPage'],
  pondlet_cursor_free: function (id) { PondletPage.cursors[id] = null; },

  // A font at the largest size whose line (ascent + descent, each rounded
  // up) is the cell height asked for, else the largest that fits in it.
  pondlet_font_open__deps: ['$PondletPage'],
  pondlet_font_open: function (family, bold, cell) {
    var P = PondletPage;
    if (cell <= 0) return -1;
    var m = P.fontMetrics(family, bold);
    if (!(m.ascent > 0)) return -1;
    var exact = 0, fits = 0;
    for (var px = 1; px <= cell * 2; px++) {
      var h = Math.ceil(m.ascent * px) + Math.ceil(m.descent * px);
      if (h === cell) exact = px;
      if (h <= cell) fits = px;
      if (h > cell + 4) break;
    }
    var size = exact || Math.max(fits, 1);
    P.fonts.push({
      css: (bold ? 'bold ' : '') + size + 'px "' + P.families[family] + '"',
      ascent: Math.ceil(m.ascent * size),
      height: Math.ceil(m.ascent * size) + Math.ceil(m.descent * size),
      pad: Math.ceil(size * 0.25),
    });
    return P.fonts.length - 1;
  },

  pondlet_font_measure__deps: ['$PondletPage'],
  pondlet_font_measure: function (font, text, out) {
    var f = PondletPage.fonts[font];
    var ctx = PondletPage.measureCtx;
    ctx.font = f.css;
    var t = UTF8ToString(text);
    HEAP32[out >> 2] = t.length ? Math.round(ctx.measureText(t).width) : 0;
    HEAP32[(out >> 2) + 1] = f.height;
  },

  // Draws the text in white on a canvas of its own, then blends its
  // coverage in the colour asked for into the target's pixels.
  pondlet_font_draw__deps: ['$PondletPage'],
  pondlet_font_draw: function (font, text, color, pixels, width, height, x, y, box) {
    var P = PondletPage;
    var f = P.fonts[font];
    var t = UTF8ToString(text);
    var ctx = P.measureCtx;
    ctx.font = f.css;
    var w = Math.ceil(ctx.measureText(t).width) + 2 * f.pad;
    var h = f.height;
    var cv = P.textCanvas || (P.textCanvas = document.createElement('canvas'));
    if (cv.width < w || cv.height < h) {
      cv.width = Math.max(cv.width, w);
      cv.height = Math.max(cv.height, h);
      P.textCtx = cv.getContext('2d', { willReadFrequently: true });
    }
    var tc = P.textCtx || (P.textCtx = cv.getContext('2d', { willReadFrequently: true }));
    tc.clearRect(0, 0, w, h);
    tc.font = f.css;
    tc.fillStyle = '#fff';
    tc.textBaseline = 'alphabetic';
    tc.fillText(t, f.pad, f.ascent);
    var a = tc.getImageData(0, 0, w, h).data;
    var cr = (color >> 16) & 255, cg = (color >> 8) & 255, cb = color & 255;
    var base = pixels >> 2;
    var x0 = x - f.pad;
    for (var j = 0; j < h; j++) {
      var ty = y + j;
      if (ty < 0 || ty >= height) continue;
      for (var i = 0; i < w; i++) {
        var tx = x0 + i;
        if (tx < 0 || tx >= width) continue;
        var al = a[(j * w + i) * 4 + 3];
        if (al === 0) continue;
        var k = base + ty * width + tx;
        if (al === 255) { HEAPU32[k] = color & 0xFFFFFF; continue; }
        var d = HEAPU32[k];
        var r = ((cr * al + ((d >> 16) & 255) * (255 - al) + 127) / 255) | 0;
        var g = ((cg * al + ((d >> 8) & 255) * (255 - al) + 127) / 255) | 0;
        var b = ((cb * al + (d & 255) * (255 - al) + 127) / 255) | 0;
        HEAPU32[k] = (r << 16) | (g << 8) | b;
      }
    }
    HEAP32[box >> 2] = -f.pad;
    HEAP32[(box >> 2) + 1] = w;
    HEAP32[(box >> 2) + 2] = h;
  },

  // A WAV's samples, decoded once into floating point per channel.
  pondlet_sound_add__deps: ['$PondletPage'],
  pondlet_sound_add: function (name, data, bytes, channels, bits, rate) {
    var frames = Math.floor(bytes / (channels * bits / 8));
    var ch = [];
    for (var c = 0; c < channels; c++) ch.push(new Float32Array(frames));
    for (var i = 0; i < frames; i++) {
      for (var c2 = 0; c2 < channels; c2++) {
        var v;
        if (bits === 8) v = (HEAPU8[data + i * channels + c2] - 128) / 128;
        else v = HEAP16[(data >> 1) + i * channels + c2] / 32768;
        ch[c2][i] = v;
      }
    }
    PondletPage.sounds.push({ name: UTF8ToString(name), rate: rate, ch: ch, frames: frames, buffer: null });
    return PondletPage.sounds.length - 1;
  },
  pondlet_sound_free__deps: ['$PondletPage'],
  pondlet_sound_free: function (id) { PondletPage.sounds[id] = null; },

  pondlet_sound_stop__deps: ['$PondletPage'],
  pondlet_sound_stop: function () {
    var P = PondletPage;
    if (P.playing) {
      try { P.playing.stop(); } catch (err) {}
      P.playing = null;
    }
  },

  pondlet_sound_play__deps: ['$PondletPage', 'pondlet_sound_stop'],
  pondlet_sound_play: function (id) {
    var P = PondletPage;
    _pondlet_sound_stop();
    var s = P.sounds[id];
    if (!s) return;
    var ac = P.audio;
    P.log.sounds.push({ name: s.name, t: performance.now(), ms: s.frames * 1000 / s.rate,
                       audio: ac ? ac.state : 'none' });
    if (!ac || s.frames === 0) return;  // no sound before the first key or click
    if (!s.buffer) {
      s.buffer = ac.createBuffer(s.ch.length, s.frames, s.rate);
      for (var c = 0; c < s.ch.length; c++) s.buffer.getChannelData(c).set(s.ch[c]);
    }
    var src = ac.createBufferSource();
    src.buffer = s.buffer;
    src.connect(ac.destination);
    src.start();
    P.playing = src;
  },

  // A dialog's layer: a canvas over the board, placed at its offset from the
  // board's top left and kept on the page.
  pondlet_dialog_open__deps: ['$PondletPage'],
  pondlet_dialog_open: function (caption, width, height, offsetX, offsetY) {
    var P = PondletPage;
    var d = P.dialog;
    if (!d || window.Pondlet.refuseDialogs) return 0;
    d.width = width;
    d.height = height;
    var k = P.cssScale / P.scale;
    var cw = width * k, ch = height * k;
    d.style.width = cw + 'px';
    d.style.height = ch + 'px';
    var r = P.canvas.getBoundingClientRect();
    var unit = r.width / P.logicalW;
    var bx = r.left + (P.logicalW - P.boardW) / 2 * unit, by = r.top + (P.logicalH - P.boardH) / 2 * unit;
    var left = bx + offsetX * unit, top = by + offsetY * unit;
    // A dialog that would leave the page there sits over the board's middle.
    if (left < 0 || top < 0 || left + cw > window.innerWidth || top + ch > window.innerHeight) {
      left = bx + (P.boardW * unit - cw) / 2;
      top = by + (P.boardH * unit - ch) / 2;
    }
    // Its caption above it, as a window's title bar.
    var title = document.getElementById('dialog-title');
    var th = title && UTF8ToString(caption) ? 26 : 0;
    left = Math.max(0, Math.min(left, window.innerWidth - cw));
    top = Math.max(th, Math.min(top, window.innerHeight - ch));
    d.style.left = left + 'px';
    d.style.top = top + 'px';
    d.style.display = 'block';
    if (title) {
      title.textContent = UTF8ToString(caption);
      title.style.left = left + 'px';
      title.style.top = (top - th) + 'px';
      title.style.width = cw + 'px';
      title.style.display = th ? 'block' : 'none';
    }
    d.setAttribute('aria-label', UTF8ToString(caption));
    P.log.dialogs.push(UTF8ToString(caption));
    P.dialogCaption = UTF8ToString(caption);
    return 1;
  },
  pondlet_dialog_present__deps: ['$PondletPage'],
  pondlet_dialog_present: function (pixels, width, height, x, y, w, h) {
    var P = PondletPage;
    if (w <= 0 || h <= 0) return;
    var img = P.dialogCtx.createImageData(w, h);
    var out = new Uint32Array(img.data.buffer);
    var base = pixels >> 2;
    for (var j = 0; j < h; j++) {
      var row = base + (y + j) * width + x;
      for (var i = 0; i < w; i++) {
        var v = HEAPU32[row + i];
        out[j * w + i] = (0xFF000000 | ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF)) >>> 0;
      }
    }
    P.dialogCtx.putImageData(img, x, y);
    if (P.log.firstDialogMs < 0) P.log.firstDialogMs = performance.now();
  },
  pondlet_dialog_close__deps: ['$PondletPage'],
  pondlet_dialog_close: function () {
    var P = PondletPage;
    P.dialog.style.display = 'none';
    var title = document.getElementById('dialog-title');
    if (title) title.style.display = 'none';
    P.dialogCaption = '';
    // What was typed or clicked for the dialog is not the board's.
    P.queue = P.queue.filter(function (e) { return e[6] === 0; });
  },
});

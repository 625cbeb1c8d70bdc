// The browser's side of the engine: HTTP through fetch() and the record's copy to the
// page's storage. Linked into the page's script with --js-library.
mergeInto(LibraryManager.library, {
  curavel_http_get: function (id, urlPtr, maxBytes, timeoutMs) {
    var url = UTF8ToString(urlPtr);
    var pending = Module.curavelHttp || (Module.curavelHttp = {});
    var ctl = new AbortController();
    var timedOut = false;
    var timer = setTimeout(function () { timedOut = true; ctl.abort(); }, timeoutMs);
    pending[id] = ctl;
    function text(s) {
      var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
      stringToUTF8(s, p, n);
      return p;
    }
    function done(status, bytes, error) {
      clearTimeout(timer);
      if (pending[id] !== ctl) return;  // cancelled: nobody waits for it
      delete pending[id];
      var p = 0, n = 0;
      if (bytes) {
        n = bytes.length;
        p = _malloc(Math.max(n, 1));
        HEAPU8.set(bytes, p);
      }
      _curavel_http_done(id, status, p, n, error ? text(error) : 0);
    }
    var tooBig = 'more than ' + maxBytes + ' bytes';
    fetch(url, { method: 'GET', credentials: 'omit', redirect: 'follow', cache: 'no-store', signal: ctl.signal })
      .then(function (r) {
        if (r.url && !/^https?:/i.test(r.url)) return done(0, null, 'redirected off http or https: ' + r.url);
        if (!r.ok) { ctl.abort(); return done(r.status, null, 'status ' + r.status); }
        // A declared length past the limit is refused before any of the body comes.
        if (Number(r.headers.get('Content-Length')) > maxBytes) { ctl.abort(); return done(r.status, null, tooBig); }
        var reader = r.body.getReader(), parts = [], got = 0;
        function more() {
          return reader.read().then(function (c) {
            if (c.done) {
              var all = new Uint8Array(got), at = 0;
              parts.forEach(function (p) { all.set(p, at); at += p.length; });
              return done(r.status, all, null);
            }
            got += c.value.length;
            if (got > maxBytes) { ctl.abort(); return done(r.status, null, tooBig); }
            parts.push(c.value);
            return more();
          });
        }
        return more();
      })
      .catch(function (e) {
        done(0, null, timedOut ? 'timed out after ' + timeoutMs + ' ms' : String((e && e.message) || e));
      });
  },

  curavel_http_cancel: function (id) {
    var pending = Module.curavelHttp || {};
    if (pending[id]) { pending[id].abort(); delete pending[id]; }
  },

  // After each commit: copies the record's folder to IndexedDB, one copy at a time, with
  // one more after it when commits came in meanwhile. Not when the storage could not be
  // read at the start: an empty record must never overwrite the one kept there.
  // SDL's audio for the page calls these from its own JS without asking for them.
  curavel_sync_record__deps: ['$autoResumeAudioContext', '$dynCall'],
  curavel_sync_record: function () {
    var s = Module.curavelStore;
    if (!s || !s.ok) return;
    if (s.busy) { s.again = true; return; }
    s.busy = true;
    FS.syncfs(false, function done(err) {
      if (err) console.error('record: could not keep the record in the browser\'s storage (' + err + ')');
      s.synced++;
      if (s.again) { s.again = false; FS.syncfs(false, done); } else s.busy = false;
    });
  },
});

// The saved games of the browser build live in the page's IndexedDB: the
// data folder /save is an IDBFS mount, read back before the game starts (so
// the first menu already shows the player's progress) and written out after
// every save. Saving itself stays what it is on the desktop (a temporary file
// renamed over the old one, inside the folder); this only carries the folder
// to and from the browser's storage.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('saves');
  FS.syncfs(true, function (err) {
    if (err) console.log('saves: the browser storage cannot be read (' + err + '); the game starts from defaults');
    else console.log('saves: read from the browser storage');
    removeRunDependency('saves');
  });
});

// One write-out at a time; a save made meanwhile is carried by one more.
// `done(error)`, when given, is called once a write-out that began after the
// call has finished, so it carries everything written before it.
Module['flushSaves'] = (function () {
  var busy = false, waiting = [], running = [];
  function run() {
    busy = true;
    running = waiting;
    waiting = [];
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.log('saves: not stored in the browser (' + err + ')');
      else console.log('saves: stored in the browser');
      running.forEach(function (done) { if (done) done(err); });
      if (waiting.length) run();
    });
  }
  return function (done) {
    waiting.push(done || null);
    if (!busy) run();
  };
})();

// A save file as bytes for the page to offer as a download, or null.
Module['readSave'] = function (name) {
  try { return FS.readFile('/save/' + name); } catch (e) { return null; }
};

// What the game makes of a file the player gave the page: {file: the save
// file's name} when the game loads it, {error: why not} otherwise.
Module['checkSave'] = function (bytes) {
  var at = Module['_game_web_upload_buffer'](bytes.length);
  if (bytes.length && !at) return { error: 'the file is too large to be a saved game' };
  HEAPU8.set(bytes, at);
  return JSON.parse(UTF8ToString(Module['_game_web_check_upload']()));
};

// Puts a save file the player gave the page in the folder (the same
// temporary-file-and-rename as the game's own saves) and stores it; the game
// reads it when the page is loaded again. The frames stop first: the record
// the running game holds must not be saved over the new file before then.
// Where the browser cannot store it, the old file is put back and the game
// goes on with the progress it had; `done(error)` tells the page which.
Module['writeSave'] = function (name, bytes, done) {
  var path = '/save/' + name, before = Module['readSave'](name);
  Module['pauseMainLoop']();
  FS.writeFile(path + '.upload', bytes);
  FS.rename(path + '.upload', path);
  Module['flushSaves'](function (err) {
    if (err) {
      if (before) FS.writeFile(path, before);
      else FS.unlink(path);
      Module['resumeMainLoop']();
    }
    if (done) done(err);
  });
};

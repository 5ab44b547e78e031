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
Module['flushSaves'] = (function () {
  var busy = false, again = false;
  function run() {
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.log('saves: not stored in the browser (' + err + ')');
      else console.log('saves: stored in the browser');
      if (again) { again = false; run(); }
    });
  }
  return function () {
    if (busy) { again = true; return; }
    run();
  };
})();

// A save file as bytes for the page to offer as a download, or null.
Module['readSave'] = function (name) {
  try { return FS.readFile('/save/' + name); } catch (e) { return null; }
};
// Puts a save file given by the player in the folder and stores it; the game
// reads it when the page is loaded again.
Module['writeSave'] = function (name, bytes, done) {
  FS.writeFile('/save/' + name + '.upload', bytes);
  FS.rename('/save/' + name + '.upload', '/save/' + name);
  FS.syncfs(false, function (err) { if (done) done(err); });
};

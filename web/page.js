// The game's page: loads the game when the browser has WebGL 2, shows the
// loading bar meanwhile, and makes the page behave like a phone game's
// screen (full screen on the first tap, no scrolling or zooming, a hint on a
// portrait phone, tilt from the device's orientation, sound after a tap, the
// back button as the game's back key), and offers the saved game for download
// and upload.
'use strict';
(function () {
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var text = document.getElementById('loading-text');

  function hasWebGL2() {
    try { return !!document.createElement('canvas').getContext('webgl2'); } catch (e) { return false; }
  }
  if (!hasWebGL2()) {
    loading.classList.add('hidden');
    document.getElementById('no-webgl').classList.remove('hidden');
    console.log('page: no WebGL 2');
    return;
  }

  // ---- no scrolling, zooming or long-press menus on touch
  var stop = function (e) { e.preventDefault(); };
  document.addEventListener('touchmove', stop, { passive: false });
  document.addEventListener('gesturestart', stop);
  document.addEventListener('dblclick', stop);
  document.addEventListener('contextmenu', stop);

  // ---- the first tap: full screen in landscape, sound, and the tilt permission
  var firstTapDone = false;
  function firstTap() {
    if (firstTapDone) return;
    firstTapDone = true;
    armBack();
    var root = document.documentElement;
    var full = root.requestFullscreen || root.webkitRequestFullscreen;
    if (full && !document.fullscreenElement) {
      try {
        var p = full.call(root, { navigationUI: 'hide' });
        if (p && p.then) p.then(function () {
          if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
        }).catch(function () {});
      } catch (e) {}
    }
    resumeSound();
    if (window.DeviceOrientationEvent && typeof DeviceOrientationEvent.requestPermission === 'function')
      DeviceOrientationEvent.requestPermission().catch(function () {});
    console.log('page: first tap');
  }
  function resumeSound() {
    var sdl = window.Module && Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
  }
  ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
    window.addEventListener(type, function () { firstTap(); resumeSound(); }, true);
  });

  // ---- tilt: the device's orientation, as the screen is turned
  function screenAngle() {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? (window.orientation + 360) % 360 : 0;
  }
  window.addEventListener('deviceorientation', function (e) {
    if (e.beta === null || e.gamma === null || !Module['calledRun']) return;
    Module['_game_web_tilt'](e.beta, e.gamma, screenAngle());
  });

  // ---- the browser's back button or gesture is the game's back key, as on a
  // phone: one page of history is added (on the first tap: browsers pass
  // over entries made without one), and each step back from it presses the
  // key and adds it again, so the page is never left by going back.
  function armBack() { history.pushState({ game: true }, ''); }
  window.addEventListener('popstate', function () {
    if (!Module['calledRun']) return;
    Module['_game_web_back']();
    console.log('page: back');
    armBack();
  });

  // ---- saves: download and load, on the page opened with #saves
  var saves = document.getElementById('saves');
  var saveMessage = document.getElementById('save-message');
  function showSaves() { saves.classList.toggle('hidden', location.hash !== '#saves'); }
  showSaves();
  window.addEventListener('hashchange', showSaves);
  function tell(message) {
    saveMessage.textContent = message;
    saveMessage.classList.toggle('hidden', !message);
    if (message) console.log('saves: ' + message);
  }
  document.getElementById('save-download').addEventListener('click', function () {
    var bytes = Module['calledRun'] && Module['readSave']('GameState.Gd');
    if (!bytes) { tell(Module['calledRun'] ? 'No saved game yet.' : 'The game is still loading.'); return; }
    var a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    a.download = 'GameState.Gd';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 60000);
    tell('');
    console.log('saves: GameState.Gd downloaded (' + bytes.length + ' bytes)');
  });
  // A file given by the player replaces the saved game only when the game
  // reads it as one of its own; the page is then loaded again to play it.
  document.getElementById('save-upload').addEventListener('change', function (e) {
    var file = e.target.files[0];
    e.target.value = '';  // the same file can be chosen again
    if (!file) return;
    if (!Module['calledRun']) { tell('The game is still loading.'); return; }
    file.arrayBuffer().then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      var verdict = Module['checkSave'](bytes);
      if (verdict.error) {
        tell('"' + file.name + '" was not loaded: ' + verdict.error + '. Your progress is kept as it was.');
        return;
      }
      tell('Loading the saved game...');
      Module['writeSave'](verdict.file, bytes, function (err) {
        if (err) tell('"' + file.name + '" could not be stored in this browser (' + err + '). Your progress is kept as it was.');
        else location.reload();
      });
    }, function (err) {
      tell('"' + file.name + '" could not be read (' + err + '). Your progress is kept as it was.');
    });
  });

  // ---- the game
  var started = performance.now();
  window.Module = {
    canvas: canvas,
    print: function (line) { console.log(line); },
    printErr: function (line) { console.log(line); },
    setStatus: function (status) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status || '');
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      if (status) text.textContent = status.replace(/\s*\(.*\)$/, '') + '...';
    },
    monitorRunDependencies: function (left) {
      if (left === 0) { fill.style.width = '100%'; text.textContent = 'Starting...'; }
    },
    onFirstFrame: function () {
      loading.classList.add('hidden');
      console.log('page: first frame after ' + Math.round(performance.now() - started) + ' ms');
    },
    onAbort: function (what) {
      text.textContent = 'The game stopped: ' + what;
      loading.classList.remove('hidden');
    }
  };
  var script = document.createElement('script');
  script.src = 'game.js';
  script.async = true;
  document.body.appendChild(script);
})();

// The page around the game: full screen and portrait on the first touch, no scrolling or
// zooming, the safe area handed to the game, and the profile folder kept in IndexedDB.
'use strict';

const PROFILE_DIR = '/profile';
const statusLine = document.getElementById('status');

function showStatus(text) {
  statusLine.textContent = text;
  statusLine.style.display = text ? 'flex' : 'none';
}

// The profile folder lives in memory while the game runs and is copied to IndexedDB, all
// files in one transaction, after any frame that changed it and when the page is hidden.
const profileStore = {
  copying: false,
  again: false,
  lastSeen: '',
  failed: false,

  signature() {
    let text = '';
    for (const name of FS.readdir(PROFILE_DIR)) {
      if (name === '.' || name === '..') continue;
      const st = FS.stat(PROFILE_DIR + '/' + name);
      text += name + ':' + st.size + ':' + st.mtime.getTime() + ';';
    }
    return text;
  },

  save(force) {
    if (this.failed) return;
    const now = this.signature();
    if (!force && now === this.lastSeen) return;
    this.lastSeen = now;
    if (this.copying) { this.again = true; return; }
    this.copying = true;
    FS.syncfs(false, (err) => {
      this.copying = false;
      if (err) {
        this.failed = true;
        console.error('glyphcast: the profile could not be saved in this browser:', err);
        return;
      }
      if (this.again) { this.again = false; this.save(true); }
    });
  },
};

function storageRefused(why) {
  Module.storageProblem = 'This browser keeps no saves here (' + why + '): progress lasts until the page closes.';
  profileStore.failed = true;
}

function mountProfile() {
  FS.mkdir(PROFILE_DIR);
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    storageRefused('no IndexedDB');
    return;
  }
  try {
    FS.mount(IDBFS, {}, PROFILE_DIR);
  } catch (e) {
    storageRefused('storage refused');
    return;
  }
  addRunDependency('profile');
  let settled = false;
  const settle = (why) => {
    if (settled) return;
    settled = true;
    if (why) storageRefused(why);
    removeRunDependency('profile');
  };
  // Some private windows never answer; the game starts without saves rather than wait.
  const timer = setTimeout(() => settle('storage did not answer'), 4000);
  FS.syncfs(true, (err) => {
    clearTimeout(timer);
    settle(err ? 'storage refused' : '');
  });
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
}

function readSafeArea() {
  const style = getComputedStyle(document.getElementById('safe-area'));
  const px = (v) => parseFloat(v) || 0;
  return [px(style.paddingTop), px(style.paddingRight), px(style.paddingBottom), px(style.paddingLeft)];
}

function handSafeArea() {
  if (Module.calledRun) Module._glyphcast_set_safe_area(...readSafeArea());
}

// Browsers allow full screen, the orientation lock and sound only from a touch or click.
function onFirstTouch() {
  const root = document.documentElement;
  const request = root.requestFullscreen || root.webkitRequestFullscreen;
  if (request && !document.fullscreenElement) {
    Promise.resolve(request.call(root, { navigationUI: 'hide' }))
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('portrait'))
      .catch(() => {});
  }
}
document.addEventListener('touchend', onFirstTouch, { once: true });
document.addEventListener('mouseup', onFirstTouch, { once: true });

// No scrolling, pinching, pull-to-refresh or long-press menus.
for (const type of ['touchmove', 'gesturestart', 'gesturechange', 'dblclick', 'contextmenu']) {
  document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
}

// A phone opens its on-screen keyboard only for a focused page input, so a hidden one stands in
// for the game's text fields. Phone keyboards send their text as input events (keyCode 229,
// no key presses), which are handed to the game; real key presses SDL reads itself.
const SDLK_BACKSPACE = 8;
const SDLK_RETURN = 13;
const keyboard = {
  input: document.getElementById('keyboard'),
  typing: false,     // the game is taking typed text
  keyPressed: false, // SDL has already taken this character from its key press

  // Called after every frame with whether the game takes typed text.
  show(shown) {
    this.typing = shown;
    const focused = document.activeElement === this.input;
    if (shown && !focused) this.input.focus({ preventScroll: true });
    if (!shown && focused) this.input.blur();
  },

  onInput(e) {
    const text = this.input.value;
    this.input.value = '';
    if (this.keyPressed) { this.keyPressed = false; return; }
    if (!Module.calledRun) return;
    if (e.inputType === 'deleteContentBackward') Module._glyphcast_press_key(SDLK_BACKSPACE);
    else if (text) Module._glyphcast_type_text(stringToNewUTF8(text));
  },
};
keyboard.input.addEventListener('keypress', () => { keyboard.keyPressed = true; });
keyboard.input.addEventListener('input', (e) => keyboard.onInput(e));
// Enter, or the keyboard's done, ends the edit (a second Return after SDL's own does nothing).
document.getElementById('keyboard-form').addEventListener('submit', (e) => {
  e.preventDefault();
  if (keyboard.typing) Module._glyphcast_press_key(SDLK_RETURN);
});
// The keyboard dismissed (or focus gone elsewhere) ends the edit too.
keyboard.input.addEventListener('blur', () => {
  if (keyboard.typing) Module._glyphcast_press_key(SDLK_RETURN);
});
// iOS opens the keyboard only when focus() runs inside the touch's own handler, and the game
// reads the tap a frame later; so the page asks the game whether the tap lands on a text field
// and focuses here. Other browsers also open it from show() above, a frame after the tap.
document.addEventListener('touchend', (e) => {
  const touch = e.changedTouches[0];
  const canvas = Module.canvas;
  if (!touch || !Module.calledRun || !canvas.clientWidth) return;
  const scale = canvas.width / canvas.clientWidth;
  const box = canvas.getBoundingClientRect();
  if (Module._glyphcast_text_field_at((touch.clientX - box.left) * scale, (touch.clientY - box.top) * scale)) {
    keyboard.input.focus({ preventScroll: true });
  }
});

window.addEventListener('resize', handSafeArea);
window.addEventListener('orientationchange', handSafeArea);
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden' && Module.calledRun) profileStore.save(true);
});
window.addEventListener('pagehide', () => { if (Module.calledRun) profileStore.save(true); });

var Module = {
  canvas: document.getElementById('canvas'),
  preRun: [mountProfile],
  saveProfile: () => profileStore.save(false),
  showKeyboard: (shown) => keyboard.show(shown),
  onRuntimeInitialized: () => {
    showStatus('');
    handSafeArea();
  },
  setStatus: (text) => { if (text) showStatus(text.replace(/\(.*\)/, '').trim() || 'Loading…'); },
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  onAbort: () => showStatus('The game stopped. Reload the page to play again.'),
};

// The browser test reads the game through this (page address with ?probe).
if (new URLSearchParams(location.search).has('probe')) {
  window.glyphcastProbe = () => (Module.calledRun ? JSON.parse(UTF8ToString(Module._glyphcast_probe())) : null);
}

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
}

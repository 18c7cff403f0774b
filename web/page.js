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

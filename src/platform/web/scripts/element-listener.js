// Listens for focus, key-up and change of form fields and links and reports
// them through the web channel object named bridgeName, in this world only.
// Only events the user caused (isTrusted) count, and at most kBudget reports
// leave per second: a page that moves the focus in a loop cannot flood the
// channel or speech. What exceeds the budget is coalesced and sent when the
// next second begins: the latest focus report, followed by the latest other
// report after it, so a burst of Tabs still ends with the field the user
// landed on being named.
/* global qt, QWebChannel */
(function (bridgeName) {
  'use strict';
  var O = window.__orlavo;
  if (!O || O.listening) return;
  O.listening = true;
  var kBudget = 20, kWindowMs = 1000;
  var bridge = null, waiting = [], windowStart = 0, sent = 0, pending = [], timer = 0;
  var kinds = { HTMLInputElement: 1, HTMLSelectElement: 1, HTMLTextAreaElement: 1,
                HTMLAnchorElement: 1, HTMLAreaElement: 1, HTMLButtonElement: 1 };
  function deliver(json) {
    if (bridge) { try { bridge.report(json); } catch (e) {} }
    else if (waiting.length < kBudget) waiting[waiting.length] = json;
  }
  function flushPending() {
    timer = 0;
    var queued = pending;
    pending = [];
    for (var i = 0; i < queued.length; ++i) send(queued[i].kind, queued[i].json);
  }
  function send(kind, json) {
    var now = Date.now();
    if (now - windowStart >= kWindowMs) { windowStart = now; sent = 0; }
    if (sent < kBudget) { ++sent; deliver(json); return; }
    var entry = { kind: kind, json: json };
    if (kind === 'focus') pending = [entry];
    else if (pending.length && pending[pending.length - 1].kind !== 'focus')
      pending[pending.length - 1] = entry;
    else pending[pending.length] = entry;
    if (!timer) timer = setTimeout(flushPending, windowStart + kWindowMs - now + 1);
  }
  function connect() {
    if (bridge) return true;
    try {
      if (typeof qt === 'undefined' || !qt.webChannelTransport) return false;
      new QWebChannel(qt.webChannelTransport, function (channel) {
        O.channelObjects = channel.objects;
        bridge = channel.objects[bridgeName];
        var queued = waiting;
        waiting = [];
        for (var i = 0; i < queued.length; ++i) deliver(queued[i]);
      });
      return true;
    } catch (e) { return false; }
  }
  function handler(kind) {
    return function (ev) {
      try {
        if (!ev.isTrusted) return;
        var el = ev.target;
        if (!el || !kinds[O.typeName(el)] && !O.controlRole(el)) return;
        var r = { kind: kind, element: O.elementInfo(el), selectionStart: 0, selectionEnd: 0,
                  selectedText: '' };
        try {
          var s = el.selectionStart, e = el.selectionEnd;
          if (typeof s === 'number') r.selectionStart = s;
          if (typeof e === 'number') r.selectionEnd = e;
        } catch (x) {}
        try { r.selectedText = String(window.getSelection().toString()); } catch (x) {}
        send(kind, JSON.stringify(r));
      } catch (x) {}
    };
  }
  // A key-up is reported only for a key that went down in the same field
  // since it took the focus: the key that moved the focus there (Tab) and
  // modifiers alone read nothing.
  var downIn = null, down = {};
  var modifiers = { Shift: 1, Control: 1, Alt: 1, AltGraph: 1, Meta: 1, OS: 1, CapsLock: 1,
                    NumLock: 1, ScrollLock: 1 };
  function noteFocus(ev) { downIn = ev.target; down = {}; }
  function noteKeyDown(ev) {
    if (!ev.isTrusted) return;
    if (ev.target !== downIn) { downIn = ev.target; down = {}; }
    down[String(ev.code || ev.key)] = true;
  }
  var keyup = handler('keyup');
  var focus = handler('focus');
  var change = handler('change');
  // A button pressed reports its state as a change once the page's own
  // handlers of the click have run (a toggle button's state is theirs).
  function click(ev) {
    try {
      if (!ev.isTrusted || O.typeName(ev.target) !== 'HTMLButtonElement') return;
      var target = ev.target;
      setTimeout(function () { change({ isTrusted: true, target: target }); }, 0);
    } catch (x) {}
  }
  // A control made from a role alone shows its state in aria-checked,
  // aria-pressed or aria-selected, which the page's own handlers set: a change of it on the
  // control that has the focus is reported as a change of that control.
  function stateChanged(records) {
    try {
      var active = O.activeElement(), seen = false;
      for (var i = 0; i < records.length && i < 100 && !seen; ++i)
        seen = records[i].target === active;
      if (seen && !kinds[O.typeName(active)] && O.controlRole(active))
        change({ isTrusted: true, target: active });
    } catch (x) {}
  }
  try {
    new MutationObserver(stateChanged).observe(document, {
      attributes: true, subtree: true, attributeFilter: ['aria-checked', 'aria-pressed', 'aria-selected'] });
  } catch (e) {}
  // The focus came back to the page from outside it (a menu of the
  // window): the field that has it is reported as when it took it.
  O.reportFocus = function () {
    var el = O.activeElement();
    if (el) focus({ isTrusted: true, target: el });
  };
  function noteKeyUp(ev) {
    if (!ev.isTrusted || modifiers[ev.key]) return;
    var k = String(ev.code || ev.key);
    if (ev.target !== downIn || !down[k]) return;
    delete down[k];
    keyup(ev);
  }
  // Added again after document.open, which erases the window's listeners;
  // the same functions are never added twice.
  function listen() {
    window.addEventListener('focusin', noteFocus, true);
    window.addEventListener('keydown', noteKeyDown, true);
    window.addEventListener('focusin', focus, true);
    window.addEventListener('keyup', noteKeyUp, true);
    window.addEventListener('change', change, true);
    window.addEventListener('click', click, true);
  }
  listen();
  // The document changing under the reading: rewritten whole by
  // document.open (its root element replaced), or its body's content
  // replaced. Reported a second after the change settles, at most once a
  // second; a rewrite at once.
  var changeTimer = 0, root = document.documentElement;
  function reportChange(replaced) {
    if (bridge && bridge.documentChanged) { try { bridge.documentChanged(replaced); } catch (e) {} }
  }
  try {
    new MutationObserver(function () {
      if (document.documentElement !== root) {
        root = document.documentElement;
        listen();
        if (changeTimer) { clearTimeout(changeTimer); changeTimer = 0; }
        // The rewritten document is read once it has been closed.
        if (document.readyState === 'complete') reportChange(true);
        else document.addEventListener('readystatechange', function once() {
          if (document.readyState !== 'complete') return;
          document.removeEventListener('readystatechange', once);
          reportChange(true);
        });
        return;
      }
      if (changeTimer || document.readyState !== 'complete') return;
      changeTimer = setTimeout(function () { changeTimer = 0; reportChange(false); }, 1000);
    }).observe(document, { childList: true, subtree: true });
  } catch (e) {}
  // Live regions: what a region marked aria-live (polite or assertive), or
  // with the role alert, status or log, comes to show after the load is
  // reported with its politeness, a region at most once a second (the
  // latest of its changes when it changes faster). A region not shown says
  // nothing. Each report carries the text the region showed before (at the
  // load's end, or as last reported), so its copy can be found and changed.
  var kLiveSelector = '[aria-live],[role=alert],[role=status],[role=log]';
  var kLiveText = 500, kLiveGapMs = 1000;
  var live = new Map();   // region -> { last: time sent, timer }
  var shown = new WeakMap();   // region -> the text it was last known to show
  // The built-in methods, not what a form's named fields may shadow.
  var getAttr = Element.prototype.getAttribute, closest = Element.prototype.closest;
  var rectsOf = Element.prototype.getClientRects;
  var innerTextOf = Object.getOwnPropertyDescriptor(HTMLElement.prototype, 'innerText').get;
  var nodeTypeOf = Object.getOwnPropertyDescriptor(Node.prototype, 'nodeType').get;
  var parentOf = Object.getOwnPropertyDescriptor(Node.prototype, 'parentNode').get;
  var queryAll = Document.prototype.querySelectorAll;
  function call(method, obj, arg) {
    try { return method.call(obj, arg); } catch (e) { return undefined; }
  }
  function regionText(region) {
    var text = call(innerTextOf, region);
    return typeof text === 'string' ? text.replace(/\s+/g, ' ').trim().slice(0, kLiveText) : '';
  }
  // What the regions show once the page is loaded: what its reading shows.
  function noteShown() {
    var list = call(queryAll, document, kLiveSelector);
    var count = list ? Math.min(list.length, 200) : 0;
    for (var i = 0; i < count; ++i) {
      var region = list[i];
      if (!shown.has(region)) shown.set(region, regionText(region));
    }
  }
  if (document.readyState === 'complete') noteShown();
  else document.addEventListener('readystatechange', function shownOnce() {
    if (document.readyState !== 'complete') return;
    document.removeEventListener('readystatechange', shownOnce);
    noteShown();
  });
  function politeness(region) {
    var said = call(getAttr, region, 'aria-live');
    said = typeof said === 'string' ? said.trim().toLowerCase() : '';
    if (said === 'off') return '';
    if (said === 'assertive' || said === 'polite') return said;
    var role = call(getAttr, region, 'role');
    role = typeof role === 'string' ? role.trim().toLowerCase() : '';
    return role === 'alert' ? 'assertive' : (role ? 'polite' : '');
  }
  function sendLive(region) {
    var state = live.get(region);
    state.timer = 0;
    state.last = Date.now();
    var how = politeness(region);
    var rects = call(rectsOf, region);
    if (!how || !rects || !rects.length || !bridge || !bridge.liveRegion) return;
    var text = regionText(region);
    var before = shown.get(region) || '';
    if (!text) return;
    shown.set(region, text);
    try { bridge.liveRegion(O.idOf(region), how, text, before); } catch (e) {}
  }
  function liveChanged(region) {
    var state = live.get(region);
    if (!state) { state = { last: 0, timer: 0 }; live.set(region, state); }
    if (state.timer) return;
    var wait = state.last + kLiveGapMs - Date.now();
    if (wait <= 0) sendLive(region);
    else state.timer = setTimeout(function () { sendLive(region); }, wait);
  }
  try {
    new MutationObserver(function (records) {
      var seen = new Set();
      for (var i = 0; i < records.length && i < 1000; ++i) {
        var node = records[i].target;
        var el = call(nodeTypeOf, node) === 1 ? node : call(parentOf, node);
        var region = el && call(nodeTypeOf, el) === 1 ? call(closest, el, kLiveSelector) : null;
        if (region && !seen.has(region)) {
          seen.add(region);
          liveChanged(region);
        }
      }
    }).observe(document, { childList: true, subtree: true, characterData: true });
  } catch (e) {}
  if (!connect()) {
    var tries = 0;
    var retry = function () { if (!connect() && ++tries < 50) setTimeout(retry, 100); };
    document.addEventListener('DOMContentLoaded', retry);
    setTimeout(retry, 0);
  }
})

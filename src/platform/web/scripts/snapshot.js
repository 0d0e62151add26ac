// The whole snapshot of the document, with its element map, as JSON text
// (see SnapshotJson.h); empty when it cannot be read.
(function () {
  try { return JSON.stringify(window.__orlavo.docInfo(document, 0, true, false)); }
  catch (e) { return ''; }
})();

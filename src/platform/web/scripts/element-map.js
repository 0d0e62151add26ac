// The top document's links and outline alone, as a snapshot's JSON text.
(function () {
  try { return JSON.stringify(window.__orlavo.elementMap(document)); }
  catch (e) { return ''; }
})();

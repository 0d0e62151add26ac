// The snapshot without the element map, with only the first inlineLinks of
// the top document's links (link-part.js reads the others).
(function (inlineLinks) {
  try { return JSON.stringify(window.__orlavo.docInfo(document, 0, true, true, inlineLinks)); }
  catch (e) { return ''; }
})

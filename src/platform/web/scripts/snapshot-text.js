// The top document's title and body text, as [title, text, cut]: at most
// maxTextChars and maxTitleChars characters of each.
(function (maxTextChars, maxTitleChars) {
  try { return window.__orlavo.docText(document, maxTextChars, maxTitleChars); }
  catch (e) { return null; }
})

// The top document's title alone, as [title, cut, links, address]: at most
// maxTitleChars characters of it. It needs no layout of the page.
(function (maxTitleChars) {
  try { return window.__orlavo.docTitle(document, maxTitleChars); }
  catch (e) { return null; }
})

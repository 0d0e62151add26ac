// Part `part` of `parts` of the links the last snapshot head left out.
(function (part, parts) {
  try { return JSON.stringify(window.__orlavo.linkPart(part, parts)); }
  catch (e) { return ''; }
})

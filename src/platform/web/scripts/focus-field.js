// Focuses the form field with this id.
(function (id) {
  return window.__orlavo && window.__orlavo.focusField(id);
})

// In the page's isolated world: 0 while the page has not the focus yet, 1
// when an element has it already, 2 when the first (or, backwards, the
// last) element in the page's Tab order has been given it and reported as
// the user's.
(function (backwards) {
  if (!document.hasFocus()) return 0;
  var a = document.activeElement;
  if (a && a !== document.body && a !== document.documentElement) return 1;
  function tabbable(el) {
    if (el.tabIndex < 0 || el.disabled || el.hidden) return false;
    if (el.type === 'hidden' || !el.getClientRects().length) return false;
    var style = getComputedStyle(el);
    return style.visibility !== 'hidden' && style.display !== 'none';
  }
  var kinds = 'a[href],area[href],input,select,textarea,button,iframe,summary,[tabindex],[contenteditable]';
  var found = null;
  // Positive tab indexes come first, in their order, then the rest in
  // document order.
  var ordered = Array.prototype.filter.call(document.querySelectorAll('[tabindex]'), function (el) {
    return el.tabIndex > 0 && tabbable(el);
  }).sort(function (x, y) { return x.tabIndex - y.tabIndex; });
  var all = document.querySelectorAll(kinds);
  if (!backwards && ordered.length) found = ordered[0];
  for (var i = 0; !found && i < all.length; ++i) {
    var el = all[backwards ? all.length - 1 - i : i];
    if (el.tabIndex === 0 && tabbable(el)) found = el;
  }
  if (!found && ordered.length) found = ordered[ordered.length - 1];
  if (!found) return 1;
  found.focus();
  var O = window.__orlavo;
  if (O && O.reportFocus) O.reportFocus();
  return 2;
})

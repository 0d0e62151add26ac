// How many headings, links, forms and landmarks the page shows: what a
// sighted user takes in at a glance. Counted as the text pane's quick keys
// find them: shown headings, landmarks by role or by element (a header or
// footer only outside an article, aside, main, nav or section; a region or
// form only with a name). Answers [headings, links, forms, landmarks].
// The document's own properties are read through the interfaces, as a page
// can hide them behind elements of those names.
(function () {
  'use strict';
  function getter(proto, name) { return Object.getOwnPropertyDescriptor(proto, name).get; }
  var query = Document.prototype.querySelectorAll;
  var links = getter(Document.prototype, 'links').call(document).length;
  var forms = getter(Document.prototype, 'forms').call(document).length;
  var rects = Element.prototype.getClientRects;
  var attribute = Element.prototype.getAttribute;
  var closest = Element.prototype.closest;
  function shown(el) { var r = rects.call(el); return !!(r && r.length); }
  function role(el) {
    var r = attribute.call(el, 'role');
    return r ? String(r).trim().split(/\s+/)[0].toLowerCase() : '';
  }
  function named(el) {
    return !!(attribute.call(el, 'aria-label') || attribute.call(el, 'aria-labelledby'));
  }
  var headings = 0;
  var found = query.call(document, 'h1,h2,h3,h4,h5,h6,[role]');
  var landmarkRoles = { main: 1, navigation: 1, banner: 1, contentinfo: 1, complementary: 1,
                        search: 1, form: 1, region: 1 };
  var landmarks = 0;
  for (var i = 0; i < found.length; ++i) {
    var el = found[i];
    var r = role(el);
    var tag = el.localName;
    if ((r === 'heading' || (!r && /^h[1-6]$/.test(tag))) && shown(el)) ++headings;
    else if (landmarkRoles[r] && shown(el) && ((r !== 'region' && r !== 'form') || named(el)))
      ++landmarks;
  }
  var tagLandmarks = query.call(document, 'main,nav,aside,header,footer,form,section');
  for (var j = 0; j < tagLandmarks.length; ++j) {
    var t = tagLandmarks[j];
    if (attribute.call(t, 'role') !== null || !shown(t)) continue;
    var name = t.localName;
    if ((name === 'header' || name === 'footer')
        && t.parentElement && closest.call(t.parentElement, 'article,aside,main,nav,section'))
      continue;
    if ((name === 'form' || name === 'section') && !named(t)) continue;
    ++landmarks;
  }
  return [headings, links, forms, landmarks];
})();

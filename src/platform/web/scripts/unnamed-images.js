// The pictures of the page's links that have no name: a link with no text,
// no label and no title whose picture has no alternative text. Each is
// drawn from what the page has already loaded into a canvas that nothing
// shows, and sent as a PNG; a picture from another site cannot be read out
// of the canvas and is left out, and nothing is fetched. Answers
// [[index in document.links, "data:image/png;base64,..."], ...], at most
// kMax pictures, none larger than kSide pixels a side, and no more than
// 32 MB of them in all.
// The links asked about by index (only), in the order asked: the first
// with a picture answers, named or not. Empty: every unnamed one.
(function (kMax, kSide, only) {
  'use strict';
  var kMaxTotal = 32 * 1024 * 1024;
  var total = 0;
  var attribute = Element.prototype.getAttribute;
  var links = Object.getOwnPropertyDescriptor(Document.prototype, 'links').get.call(document);
  if (!Array.isArray(only)) only = [];
  function named(el) {
    return !!((attribute.call(el, 'aria-label') || '').trim()
              || (attribute.call(el, 'aria-labelledby') || '').trim()
              || (attribute.call(el, 'title') || '').trim());
  }
  function picture(img) {
    if (!(img instanceof HTMLImageElement) || !img.complete || !img.naturalWidth) return '';
    var w = img.naturalWidth, h = img.naturalHeight;
    var scale = Math.min(1, kSide / Math.max(w, h));
    var canvas = document.createElement('canvas');
    canvas.width = Math.max(1, Math.round(w * scale));
    canvas.height = Math.max(1, Math.round(h * scale));
    try {
      canvas.getContext('2d').drawImage(img, 0, 0, canvas.width, canvas.height);
      return canvas.toDataURL('image/png');
    } catch (e) {
      return '';   // a picture of another site: its pixels are not ours to read
    }
  }
  var out = [];
  var asked = only.length > 0;
  var count = asked ? only.length : links.length;
  for (var n = 0; n < count && out.length < kMax; ++n) {
    var i = asked ? only[n] : n;
    var link = links[i];
    if (!link) continue;
    try {
      if (!asked && (named(link) || String(link.textContent || '').trim())) continue;
      var imgs = link.getElementsByTagName('img');
      if (!imgs.length) continue;
      var img = imgs[0];
      if (!asked && ((attribute.call(img, 'alt') || '').trim() || named(img))) continue;
      var png = picture(img);
      if (!png) continue;
      total += png.length;
      if (total > kMaxTotal) break;
      out.push([i, png]);
    } catch (e) {}
  }
  return out;
})

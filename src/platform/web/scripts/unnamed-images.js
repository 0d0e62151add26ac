// The pictures of the page's links that have no name: a link with no text,
// no label and no title whose picture has no alternative text. Each is
// drawn from what the page has already loaded into a canvas that nothing
// shows, and sent as a PNG; a picture from another site cannot be read out
// of the canvas and is left out, and nothing is fetched. Answers
// [[index in document.links, "data:image/png;base64,..."], ...], at most
// kMax pictures, none larger than kSide pixels a side, and no more than
// 32 MB of them in all.
// The links asked about by index (only), in the order asked: the first
// with a picture answers, named or not. Empty: every unnamed one, and after
// the links the page's buttons without a name (a <button> showing only a
// picture, an <input type="image">) as ["b", element id, the picture's
// address, PNG], then its
// pictures of their own that have no name and are not decorative (an <img>
// without an alt attribute, a role="img" without a name) as ["g", element
// id, PNG]; a picture smaller than kTiny pixels a side is none of them.
// An image input's picture may still be on its way: the answer then ends
// with ["w", how many], and a call with inputsOnly true answers for the
// image inputs alone once they are there.
(function (kMax, kSide, only, inputsOnly) {
  'use strict';
  var kMaxTotal = 32 * 1024 * 1024;
  var kTiny = 16;
  var total = 0;
  var attribute = Element.prototype.getAttribute;
  var hasAttribute = Element.prototype.hasAttribute;
  var query = Document.prototype.querySelectorAll;
  var closest = Element.prototype.closest;
  var rects = Element.prototype.getClientRects;
  var links = Object.getOwnPropertyDescriptor(Document.prototype, 'links').get.call(document);
  var helper = window.__orlavo;
  if (!Array.isArray(only)) only = [];
  function text(el, name) { return (attribute.call(el, name) || '').trim(); }
  function named(el) {
    return !!(text(el, 'aria-label') || text(el, 'aria-labelledby') || text(el, 'title'));
  }
  function tiny(img) { return img.naturalWidth < kTiny || img.naturalHeight < kTiny; }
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
  // Adds one picture; false once the bounds are reached.
  function add(entry, png) {
    if (!png) return true;
    total += png.length;
    if (total > kMaxTotal) return false;
    entry.push(png);
    out.push(entry);
    return out.length < kMax;
  }
  var asked = only.length > 0;
  var count = asked ? only.length : inputsOnly ? 0 : links.length;
  var going = true;
  for (var n = 0; n < count && going && out.length < kMax; ++n) {
    var i = asked ? only[n] : n;
    var link = links[i];
    if (!link) continue;
    try {
      if (!asked && (named(link) || String(link.textContent || '').trim())) continue;
      var imgs = link.getElementsByTagName('img');
      if (!imgs.length) continue;
      var img = imgs[0];
      if (!asked && (text(img, 'alt') || named(img))) continue;
      going = add([i], picture(img));
    } catch (e) {}
  }
  if (asked || !going || out.length >= kMax || !helper) return out;
  function shown(el) {
    var boxes = rects.call(el);
    return !!(boxes && boxes.length);
  }
  // The picture an <input type="image"> shows, as the page has it loaded:
  // a picture element of ours given the same address finds it in the
  // engine's store of pictures at once. Only the page's own site's or a
  // data address is asked for, so nothing is ever fetched from another.
  var copies = window.__orlavoInputPictures || (window.__orlavoInputPictures = new WeakMap());
  var waiting = 0, made = 0;
  function inputPicture(input) {
    var src = input.src;
    var address;
    try { address = new URL(src); } catch (e) { return null; }
    if (address.protocol !== 'data:' && address.origin !== location.origin) return null;
    var img = copies.get(input);
    if (!img || img.getAttribute('src') !== src) {
      // No more pictures are asked for than are read.
      if (++made > kMax) return null;
      img = document.createElement('img');
      img.src = src;
      copies.set(input, img);
    }
    if (img.complete && img.naturalWidth) return img;
    if (!img.complete) ++waiting;
    return null;
  }
  var buttons = query.call(document, inputsOnly ? 'input[type="image" i]' : 'button,input[type="image" i]');
  for (var b = 0; b < buttons.length && going; ++b) {
    try {
      var button = buttons[b];
      if (named(button) || !shown(button)) continue;
      var seen;
      if (button instanceof HTMLInputElement) {
        if (text(button, 'alt') || text(button, 'value')) continue;
        seen = inputPicture(button);
      } else {
        if (String(button.textContent || '').trim()) continue;
        var inner = button.getElementsByTagName('img');
        if (!inner.length || text(inner[0], 'alt') || named(inner[0])) continue;
        seen = inner[0];
      }
      if (!seen || tiny(seen)) continue;
      going = add(['b', helper.idOf(button), String(button instanceof HTMLInputElement ? button.src : seen.src)],
                  picture(seen));
    } catch (e) {}
  }
  if (waiting) out.push(['w', waiting]);
  if (inputsOnly) return out;
  var graphics = query.call(document, 'img,[role="img" i]');
  for (var g = 0; g < graphics.length && going; ++g) {
    try {
      var graphic = graphics[g];
      if (named(graphic) || closest.call(graphic, 'a[href],area[href],button,[aria-hidden="true" i]'))
        continue;
      // A picture inside one the page calls a picture is read as that one.
      var up = graphic.parentElement;
      if (up && closest.call(up, '[role="img" i]')) continue;
      var role = text(graphic, 'role').toLowerCase();
      if (role === 'presentation' || role === 'none') continue;
      // alt="" marks a picture that says nothing.
      var own = graphic instanceof HTMLImageElement ? graphic
                : graphic.getElementsByTagName('img')[0];
      if (!own || hasAttribute.call(own, 'alt') || (own !== graphic && named(own))) continue;
      if (tiny(own) || !shown(graphic)) continue;
      going = add(['g', helper.idOf(graphic)], picture(own));
    } catch (e) {}
  }
  return out;
})

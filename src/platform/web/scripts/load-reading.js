// Reads a small page the moment its load ends, inside the engine's own end
// of the load (the pageshow event, after the page's load handlers), and
// sends what the reading's scripts would answer through the channel object
// named readingName: the title and text, then the snapshot's head, then the
// parts of its links. Asked for after the load has ended instead, the same
// reads wait behind the engine's first drawing of the page (50-100 ms on a
// long article). A big page (more than maxElements elements or maxLinks
// links) is left to the reading after the load: its reading takes about as
// long inside the load as after it (a big one longer), and its texts would
// hold the window up on their way through the channel. It stops at a text
// longer than maxSentChars. withElementMap: the text, then the whole
// snapshot with the element map instead of a head and parts.
(function (readingName, maxTextChars, maxTitleChars, inlineLinks, parts, maxElements, maxLinks,
          maxSentChars, withElementMap) {
  'use strict';
  var O = window.__orlavo;
  if (!O || O.readsAtLoad) return;
  O.readsAtLoad = true;
  window.addEventListener('pageshow', function (ev) {
    try {
      if (!ev.isTrusted) return;
      var reading = O.channelObjects && O.channelObjects[readingName];
      if (!reading || document.getElementsByTagName('*')[maxElements] !== undefined
          || document.links[maxLinks] !== undefined) return;
      var address = String(location.href);
      var t = O.docText(document, maxTextChars, maxTitleChars);
      if (t[1].length > maxSentChars) return;
      reading.text(address, t[0], t[1], !!t[2]);
      var json;
      if (withElementMap) {
        json = JSON.stringify(O.docInfo(document, 0, true, false));
        if (json.length <= maxSentChars) reading.whole(address, json);
        return;
      }
      json = JSON.stringify(O.docInfo(document, 0, true, true, inlineLinks));
      if (json.length > maxSentChars) return;
      reading.part(address, -1, json);
      for (var k = 0; k < parts; ++k) {
        json = JSON.stringify(O.linkPart(k, parts));
        if (json.length > maxSentChars) return;
        reading.part(address, k, json);
      }
    } catch (e) {}
  }, true);
})

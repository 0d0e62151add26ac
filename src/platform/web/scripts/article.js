// The page's main content as Readability finds it, read from a copy of the
// document so that the page itself is never touched, and written out as
// plain text with the places of its headings, links, lists and tables.
// Runs in the isolated world after Readability.js and Readability-readerable.js. Answers one JSON text:
//   {"found": false} or
//   {"found": true, "title": ..., "byline": ..., "text": ...,
//    "outline": [[kind, position, detail, name, address], ...]}
// kind: "h" heading (detail: level), "a" link (detail: its index),
// "l" list (detail: items), "t" table (detail: rows); position is in text.
/* global Readability, isProbablyReaderable */
(function () {
  'use strict';
  var kMaxText = 8000000;
  var kMaxEntries = 100000;
  var blocks = {
    ADDRESS: 1, ARTICLE: 1, ASIDE: 1, BLOCKQUOTE: 1, DD: 1, DETAILS: 1, DIV: 1, DL: 1, DT: 1,
    FIGCAPTION: 1, FIGURE: 1, FOOTER: 1, FORM: 1, H1: 1, H2: 1, H3: 1, H4: 1, H5: 1, H6: 1,
    HEADER: 1, HR: 1, LI: 1, MAIN: 1, NAV: 1, OL: 1, P: 1, PRE: 1, SECTION: 1, SUMMARY: 1,
    TABLE: 1, TBODY: 1, THEAD: 1, TFOOT: 1, TR: 1, UL: 1, CAPTION: 1
  };
  var skipped = { SCRIPT: 1, STYLE: 1, NOSCRIPT: 1, TEMPLATE: 1, svg: 1, SVG: 1 };
  var cells = { TD: 1, TH: 1 };

  function none() { return JSON.stringify({ found: false }); }
  function clean(s) { return String(s || '').replace(/\s+/g, ' ').trim(); }

  var copy;
  try {
    copy = Node.prototype.cloneNode.call(document, true);
  } catch (e) {
    return none();
  }
  // A page Reader View would not offer (a form, an index, a few lines)
  // has no article: Readability would otherwise make one of the whole page.
  try {
    if (!isProbablyReaderable(copy)) return none();
  } catch (e) {
    return none();
  }
  var article = null;
  try {
    // The serializer hands back the article's element itself: its text is
    // read from the copy's own nodes, nothing is parsed again.
    article = new Readability(copy, { serializer: function (el) { return el; } }).parse();
  } catch (e) {
    article = null;
  }
  if (!article || !article.content || !clean(article.textContent)) return none();

  var lines = [];      // finished lines
  var line = '';       // the line being written
  var length = 0;      // characters in the finished lines with their breaks
  var outline = [];
  var links = 0;
  var full = false;

  function position() { return length + line.length; }
  function endLine() {
    var text = line.replace(/\s+$/, '');
    line = '';
    if (!text) return;
    lines.push(text);
    length += text.length + 1;
    if (length > kMaxText) full = true;
  }
  function write(text, pre) {
    if (full) return;
    if (pre) {
      var parts = text.split('\n');
      for (var i = 0; i < parts.length; ++i) {
        if (i) endLine();
        line += parts[i];
      }
      return;
    }
    text = text.replace(/\s+/g, ' ');
    if (!line || / $/.test(line)) text = text.replace(/^ /, '');
    line += text;
  }
  function note(entry) {
    if (outline.length < kMaxEntries) outline.push(entry);
    return entry;
  }
  function walk(node, pre) {
    if (full) return;
    if (node.nodeType === 3) {
      write(node.data, pre);
      return;
    }
    if (node.nodeType !== 1) return;
    var tag = node.nodeName;
    if (skipped[tag] || node.hidden) return;
    if (tag === 'BR') { endLine(); return; }
    if (tag === 'IMG') {
      var alt = clean(node.getAttribute('alt'));
      if (alt) write(' ' + alt + ' ', false);
      return;
    }
    var block = blocks[tag];
    if (block) endLine();
    var link = null;
    if (/^H[1-6]$/.test(tag)) {
      var heading = clean(node.textContent);
      if (heading) note(['h', position(), tag.charCodeAt(1) - 48, heading, '']);
    } else if (tag === 'UL' || tag === 'OL' || tag === 'DL') {
      note(['l', position(), node.children.length, '', '']);
    } else if (tag === 'TABLE') {
      note(['t', position(), node.rows ? node.rows.length : 0, '', '']);
    } else if (tag === 'A' && node.hasAttribute('href')) {
      var text = clean(node.textContent);
      var address = '';
      try { address = String(node.href); } catch (e) {}
      if (text && address && !/^javascript:/i.test(address))
        link = note(['a', position(), links++, text, address]);
    }
    var isPre = pre || tag === 'PRE';
    for (var child = node.firstChild; child; child = child.nextSibling) walk(child, isPre);
    // A link's text begins after the blank that parted it from the text before.
    if (link && link[1] >= length && line.charAt(link[1] - length) === ' ') ++link[1];
    if (cells[tag]) write(' ', false);
    if (block) endLine();
  }

  try {
    walk(article.content, false);
    endLine();
  } catch (e) {
    return none();
  }
  var text = lines.join('\n');
  if (!text) return none();
  // A title Readability cut inside a word of the page's own ("in Types" of
  // "Built-in Types") is no title: the page's own stands.
  var title = clean(article.title);
  var pageTitle = '';
  try { pageTitle = clean(Object.getOwnPropertyDescriptor(Document.prototype, 'title').get.call(document)); } catch (e) {}
  var at = title ? pageTitle.indexOf(title) : -1;
  if (!title || (at > 0 && /[\w-]/.test(pageTitle.charAt(at - 1)))) title = pageTitle;
  return JSON.stringify({
    found: true,
    title: title,
    byline: clean(article.byline),
    text: text,
    outline: outline
  });
})();

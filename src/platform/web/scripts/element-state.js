// The helper every other page script uses, defined once per document as
// window.__orlavo in the isolated world: it gives every element a stable id
// and reads an element's state with the page's own scripts unable to
// interfere. Everything reached through a page-controlled name is read
// through the built-in property getters of the interface, because documents
// and forms expose their named elements as properties (<input
// name="elements">, <form name="forms">) and would otherwise hand us the
// wrong object.
(function () {
  'use strict';
  if (window.__orlavo) return;
  var toStr = Object.prototype.toString;
  function getter(proto, name) {
    try {
      var d = Object.getOwnPropertyDescriptor(proto, name);
      return d && d.get ? d.get : null;
    } catch (e) { return null; }
  }
  function method(proto, name) {
    try {
      var d = Object.getOwnPropertyDescriptor(proto, name);
      return d && typeof d.value === 'function' ? d.value : null;
    } catch (e) { return null; }
  }
  var G = {
    title: getter(Document.prototype, 'title'),
    body: getter(Document.prototype, 'body'),
    docElement: getter(Document.prototype, 'documentElement'),
    url: getter(Document.prototype, 'URL'),
    links: getter(Document.prototype, 'links'),
    anchors: getter(Document.prototype, 'anchors'),
    forms: getter(Document.prototype, 'forms'),
    query: method(Document.prototype, 'querySelectorAll'),
    queryIn: method(Element.prototype, 'querySelectorAll'),
    formElements: getter(HTMLFormElement.prototype, 'elements'),
    formName: getter(HTMLFormElement.prototype, 'name'),
    elementId: getter(Element.prototype, 'id'),
    collLength: getter(HTMLCollection.prototype, 'length'),
    listLength: getter(NodeList.prototype, 'length'),
    prev: getter(Node.prototype, 'previousSibling'),
    next: getter(Node.prototype, 'nextSibling'),
    nodeType: getter(Node.prototype, 'nodeType'),
    data: getter(CharacterData.prototype, 'data'),
    active: getter(Document.prototype, 'activeElement'),
    contentDocument: getter(HTMLIFrameElement.prototype, 'contentDocument'),
    contains: method(Node.prototype, 'contains'),
    childNodes: getter(Node.prototype, 'childNodes'),
    ownerDocument: getter(Node.prototype, 'ownerDocument'),
    byId: method(Document.prototype, 'getElementById'),
    attribute: method(Element.prototype, 'getAttribute'),
    localName: getter(Element.prototype, 'localName'),
    closest: method(Element.prototype, 'closest'),
    rects: method(Element.prototype, 'getClientRects'),
    childCount: getter(Element.prototype, 'childElementCount'),
    rows: getter(HTMLTableElement.prototype, 'rows'),
    cells: getter(HTMLTableRowElement.prototype, 'cells'),
    checked: getter(HTMLInputElement.prototype, 'checked'),
    textContent: getter(Node.prototype, 'textContent'),
    parent: getter(Node.prototype, 'parentNode'),
    walker: method(Document.prototype, 'createTreeWalker'),
    baseURI: getter(Node.prototype, 'baseURI'),
    labels: {
      HTMLInputElement: getter(HTMLInputElement.prototype, 'labels'),
      HTMLSelectElement: getter(HTMLSelectElement.prototype, 'labels'),
      HTMLTextAreaElement: getter(HTMLTextAreaElement.prototype, 'labels')
    }
  };
  function read(g, obj) {
    try { return g ? g.call(obj) : undefined; } catch (e) { return undefined; }
  }
  function call(m, obj, arg) {
    try { return m ? m.call(obj, arg) : undefined; } catch (e) { return undefined; }
  }
  function str(v) { return typeof v === 'string' ? v : ''; }
  function prop(obj, name) {
    try { return str(obj[name]); } catch (e) { return ''; }
  }
  // Items of an HTMLCollection or NodeList, as a plain array. Indexed access
  // reads the collection itself: no name the page gives an element can
  // stand for an index.
  function items(coll, isList) {
    var out = [];
    if (!coll) return out;
    var n = read(isList ? G.listLength : G.collLength, coll);
    if (typeof n !== 'number') return out;
    for (var i = 0; i < n; ++i) {
      var el;
      try { el = coll[i]; } catch (e) { el = null; }
      if (el) out[out.length] = el;
    }
    return out;
  }
  // An element's id is a number kept on the element as this world sees it,
  // under a key no one else has: the page's own scripts live in another
  // world and never see it. (A weak map of a hundred thousand links made
  // every collection of the engine's garbage slow: a third of such a
  // reading.) The few that keep no property of their own (a plug-in's
  // element may answer for it) are in a weak map. It goes out as "e" and
  // the number; a link tuple sends the number alone, one string fewer to
  // make for each of a page's many links.
  var idKey = Symbol('id');
  var nextId = 1;
  var otherIds = new WeakMap();
  function idNumber(node) {
    var n = 0;
    try {
      var kept = node[idKey];
      if (typeof kept === 'number') return kept;
      n = nextId++;
      node[idKey] = n;
      if (node[idKey] === n) return n;
    } catch (e) {}
    var other = otherIds.get(node);
    if (other) return other;
    if (!n) n = nextId++;
    otherIds.set(node, n);
    return n;
  }
  function idOf(node) {
    return 'e' + idNumber(node);
  }
  function typeName(node) {
    try { return toStr.call(node).slice(8, -1); } catch (e) { return ''; }
  }
  // The trimmed text of the adjacent sibling when it is a text node.
  function adjacentText(el, g) {
    var node = read(g, el);
    if (!node || read(G.nodeType, node) !== 3) return '';
    return str(read(G.data, node)).trim();
  }
  // The text a label shows: its text nodes, not the controls inside it,
  // blanks collapsed, at most kLabelLength characters.
  var kLabelLength = 500;
  var skipped = { HTMLInputElement: 1, HTMLSelectElement: 1, HTMLTextAreaElement: 1,
                  HTMLButtonElement: 1, HTMLScriptElement: 1, HTMLStyleElement: 1,
                  HTMLOptionElement: 1 };
  function shownText(node) {
    var out = [], length = 0, seen = 0;
    (function walk(n, depth) {
      if (depth > 32 || length > kLabelLength || ++seen > 200) return;
      var type = read(G.nodeType, n);
      if (type === 3) {
        var d = str(read(G.data, n));
        out[out.length] = d;
        length += d.length;
        return;
      }
      if (type !== 1 || skipped[typeName(n)]) return;
      var kids = items(read(G.childNodes, n), true);
      for (var i = 0; i < kids.length; ++i) walk(kids[i], depth + 1);
    })(node, 0);
    return out.join(' ').replace(/\s+/g, ' ').trim().slice(0, kLabelLength);
  }
  function attr(el, name) {
    var v = call(G.attribute, el, name);
    return typeof v === 'string' ? v.replace(/\s+/g, ' ').trim().slice(0, kLabelLength) : '';
  }
  // What the page labels a form field with, in this order: its <label>
  // elements, aria-labelledby, aria-label, title, placeholder.
  function fieldLabel(el, t) {
    var parts = [], i, text;
    var labels = items(read(G.labels[t], el), true);
    for (i = 0; i < labels.length; ++i) {
      text = shownText(labels[i]);
      if (text) parts[parts.length] = text;
    }
    if (parts.length) return parts.join(' ').slice(0, kLabelLength);
    var doc = read(G.ownerDocument, el);
    var ids = doc ? attr(el, 'aria-labelledby').split(' ') : [];
    for (i = 0; i < ids.length && i < 16; ++i) {
      if (!ids[i]) continue;
      var target = call(G.byId, doc, ids[i]);
      text = target ? shownText(target) : '';
      if (text) parts[parts.length] = text;
    }
    if (parts.length) return parts.join(' ').slice(0, kLabelLength);
    return attr(el, 'aria-label') || attr(el, 'title') || attr(el, 'placeholder');
  }
  function href(el) {
    try {
      var h = el.href;
      if (typeof h === 'string') return h;
      if (h && typeof h.baseVal === 'string') return h.baseVal;
    } catch (e) {}
    return '';
  }
  function linkInfo(el) {
    return { id: idOf(el), typeName: typeName(el), name: prop(el, 'name'),
             innerText: prop(el, 'innerText'), href: href(el) };
  }
  // Links and anchors of a document go out as short tuples, [id, kind,
  // name, text, address]: a page may have a hundred thousand, and keys would
  // be most of the text. The id goes as its number alone. The kind is "a"
  // or "area" for the two link elements, the type name otherwise. The text
  // is the plain text content (the rendered text would cost a layout walk
  // per link). An address on the page itself is sent from its "#", one on
  // the page's site from its path; the reader puts the page's address or
  // site back in front.
  function linkKind(el) {
    if (el instanceof HTMLAnchorElement) return 'a';
    if (el instanceof HTMLAreaElement) return 'area';
    return typeName(el);
  }
  function shortHref(h, page) {
    if (page.base && h.length > page.base.length && h.charCodeAt(page.base.length) === 35
        && h.startsWith(page.base)) return h.substring(page.base.length);
    if (page.origin && h.length > page.origin.length
        && h.charCodeAt(page.origin.length) === 47 && h.startsWith(page.origin))
      return h.substring(page.origin.length);
    return h;
  }
  // Most links of a page give a plain address: a fragment, a query, a path
  // on the site or one beside the page, in characters that resolving does
  // not change. Those are put together here as the engine resolves them
  // (reading its own resolved address costs more than everything else
  // about a link); every other address is the engine's. The result is the
  // address as the snapshot sends it (see shortHref); a plain one on the
  // page's own site, without a fragment, is made short at once, without
  // the whole address first (on a page of many links those strings were a
  // fifth of the links' reading).
  var plainAddress = /^[A-Za-z0-9\-._~!$&()*+,;=@/?#]+$/;
  var dotSegment = /(^|\/)\.\.?(\/|[?#]|$)/;
  function linkHref(el, page) {
    if (!page.dir || !(el instanceof HTMLAnchorElement || el instanceof HTMLAreaElement))
      return shortHref(href(el), page);
    var raw;
    try { raw = el.getAttribute('href'); } catch (e) { raw = null; }
    if (typeof raw !== 'string' || !plainAddress.test(raw) || dotSegment.test(raw))
      return shortHref(href(el), page);
    var c = raw.charCodeAt(0);
    if (c === 47 && raw.charCodeAt(1) === 47) return shortHref(href(el), page);   // //host
    if (c === 35)                                                                   // #fragment
      return page.whole === page.base ? raw : shortHref(page.whole + raw, page);
    if (page.siteDir !== undefined && raw.indexOf('#') < 0)
      return c === 47 ? raw : (c === 63 ? page.sitePath : page.siteDir) + raw;
    if (c === 63) return shortHref(page.path + raw, page);                         // ?query
    if (c === 47) return shortHref(page.root + raw, page);                         // /path
    return shortHref(page.dir + raw, page);
  }
  function linkTuple(el, page) {
    return [idNumber(el), linkKind(el), prop(el, 'name'), prop(el, 'textContent'),
            linkHref(el, page)];
  }
  var valued = { HTMLInputElement: 1, HTMLSelectElement: 1, HTMLTextAreaElement: 1,
                 HTMLButtonElement: 1, HTMLOutputElement: 1 };
  // Controls a page builds from any element with a role alone: they are
  // named and stated as the native ones are.
  var controlRoles = { button: 1, checkbox: 1, radio: 1, 'switch': 1, link: 1, tab: 1,
                       menuitem: 1, menuitemcheckbox: 1, menuitemradio: 1 };
  var checkedRoles = { checkbox: 1, radio: 1, 'switch': 1, menuitemcheckbox: 1, menuitemradio: 1 };
  function controlRole(el) {
    var role = attr(el, 'role').split(' ')[0].toLowerCase();
    return controlRoles[role] ? role : '';
  }
  function tristate(el, name) {
    var v = attr(el, name).toLowerCase();
    return v === 'true' || v === 'false' || v === 'mixed' ? v : '';
  }
  function roleInfo(el, t, role) {
    var r = { id: idOf(el), typeName: t, role: role, outsideForm: true,
              label: accessibleName(el) || cut(str(read(G.textContent, el))) };
    if (role === 'button') {
      var pressed = tristate(el, 'aria-pressed');
      if (pressed) r.pressed = pressed;
    } else if (checkedRoles[role]) {
      r.ariaChecked = tristate(el, 'aria-checked') || 'false';
    } else if (role === 'tab') {
      r.ariaSelected = tristate(el, 'aria-selected') === 'true' ? 'true' : 'false';
      tabPlace(el, r);
    }
    return r;
  }
  // A tab's place among its list's tabs: the page's aria-posinset and
  // aria-setsize where it gives both, else counted in its tablist.
  var kMaxTabs = 200;
  function tabPlace(el, r) {
    var at = parseInt(attr(el, 'aria-posinset'), 10), of = parseInt(attr(el, 'aria-setsize'), 10);
    if (at > 0 && of >= at) { r.positionInSet = at; r.setSize = of; return; }
    var list = call(G.closest, el, '[role=tablist]');
    var tabs = list ? call(G.queryIn, list, '[role=tab]') : null;
    var count = tabs ? read(G.listLength, tabs) : 0;
    if (typeof count !== 'number' || count < 1 || count > kMaxTabs) return;
    for (var i = 0; i < count; ++i) {
      if (tabs[i] === el) { r.positionInSet = i + 1; r.setSize = count; return; }
    }
  }
  function elementInfo(el) {
    var t = typeName(el);
    if (!valued[t] && t !== 'HTMLAnchorElement' && t !== 'HTMLAreaElement') {
      var role = controlRole(el);
      if (role) return roleInfo(el, t, role);
    }
    if (t === 'HTMLAnchorElement' || t === 'HTMLAreaElement') {
      var l = linkInfo(el);
      l.type = prop(el, 'type');
      l.textBefore = adjacentText(el, G.prev);
      l.textAfter = adjacentText(el, G.next);
      return l;
    }
    var r = { id: idOf(el), typeName: t, type: prop(el, 'type'), name: prop(el, 'name'),
              textBefore: adjacentText(el, G.prev), textAfter: adjacentText(el, G.next) };
    if (valued[t] && r.type !== 'password') r.value = prop(el, 'value');
    if (G.labels[t]) { try { r.label = fieldLabel(el, t); } catch (e) {} }
    if (G.labels[t] || t === 'HTMLButtonElement') {
      try { r.outsideForm = !el.form; } catch (e) {}
    }
    if (t === 'HTMLInputElement') {
      try { r.checked = el.checked === true; } catch (e) {}
    }
    // A button is named by its label or its text; a toggle button says
    // whether it is pressed.
    if (t === 'HTMLButtonElement') {
      r.label = accessibleName(el) || cut(str(read(G.textContent, el)));
      var pressed = attr(el, 'aria-pressed');
      if (pressed === 'true' || pressed === 'false' || pressed === 'mixed') r.pressed = pressed;
    }
    if (t === 'HTMLSelectElement') {
      try { var si = el.selectedIndex; r.selectedIndex = typeof si === 'number' ? si : -1; }
      catch (e) { r.selectedIndex = -1; }
      var opts = [];
      var list = [];
      try { list = items(el.options, false); } catch (e) {}
      for (var i = 0; i < list.length; ++i) opts[opts.length] = prop(list[i], 'text');
      r.options = opts;
    }
    return r;
  }
  // The page's structure for moving through its text: headings,
  // landmarks, lists, tables and form fields in document order. A heading
  // goes as ['h', links before it, level, text, links inside it] (the last
  // left out when there are none), the others as [kind, links before,
  // detail, name, text, id]. The links before an entry place it among the
  // links; its text is what it begins with, to find it in the body text.
  // A list and a table add the length of their text, a table its columns
  // too, and a check box or radio button whether it is checked (1 or 0):
  // [kind, links before, detail, name, text, id, length, columns or state].
  // Graphics, list items, frames, block quotes and embedded objects go as
  // the others, their kind 'i', 'li', 'fr', 'bq', 'o'.
  var kOutlineSelector = 'a[href],area[href],h1,h2,h3,h4,h5,h6,main,nav,aside,header,footer,'
      + 'form,section,[role],ul,ol,dl,table,input,select,textarea,button,[lang],'
      + 'li,img,iframe,blockquote,object,embed,video,audio';
  var objectTags = { object: 1, embed: 1, video: 1, audio: 1 };
  var roleFields = { button: 1, checkbox: 1, radio: 1, 'switch': 1 };
  // A passage in a language of its own goes as ['g', links before, length
  // of its text, language, text]; the document's own language as one from
  // the start to the end. A page may mark many: the first few are read.
  var kMaxLanguages = 200, kWholeText = 1000000000;
  var kTextLength = 120;
  var landmarkRoles = { main: 1, navigation: 1, banner: 1, contentinfo: 1, complementary: 1,
                        search: 1, form: 1, region: 1 };
  var tagRoles = { main: 'main', nav: 'navigation', aside: 'complementary', form: 'form',
                   section: 'region', header: 'banner', footer: 'contentinfo' };
  var unseen = { SCRIPT: 1, STYLE: 1, NOSCRIPT: 1, TEMPLATE: 1 };
  function cut(s) { return s.replace(/\s+/g, ' ').trim().slice(0, kTextLength); }
  // The first text shown among the next few text nodes of a walk, passing
  // over those inside outside (when given) and those of scripts and styles.
  function nextShownText(walk, outside) {
    for (var n = 0, node; n < 64 && (node = walk.nextNode()); ++n) {
      if (outside && call(G.contains, outside, node)) continue;
      var up = read(G.parent, node);
      var upName = up ? str(read(G.localName, up)).toUpperCase() : '';
      if (unseen[upName]) continue;
      var d = cut(str(read(G.data, node)));
      if (d) return d;
    }
    return '';
  }
  // The first text shown inside el, read from a few text nodes only: a
  // landmark may hold the whole page.
  function firstText(doc, el) {
    var walk;
    try { walk = G.walker.call(doc, el, 4); } catch (e) { return ''; }
    return nextShownText(walk, null);
  }
  // The first text shown after el, outside it: where a graphic or a frame,
  // which show no text of their own, stand in the body text.
  function textAfter(doc, el) {
    var walk;
    try {
      walk = G.walker.call(doc, read(G.body, doc) || doc, 4);
      walk.currentNode = el;
    } catch (e) { return ''; }
    return nextShownText(walk, el);
  }
  function accessibleName(el) {
    var name = attr(el, 'aria-label');
    if (name) return name;
    var doc = read(G.ownerDocument, el), parts = [];
    var ids = doc ? attr(el, 'aria-labelledby').split(' ') : [];
    for (var i = 0; i < ids.length && i < 16; ++i) {
      var target = ids[i] ? call(G.byId, doc, ids[i]) : null;
      var text = target ? shownText(target) : '';
      if (text) parts[parts.length] = text;
    }
    return parts.join(' ').slice(0, kLabelLength);
  }
  // Where a table's markup puts its headers, read from its first rows:
  // [line of the column headers in the table's text, column of the row
  // headers], each counted from 1 and 0 for none; null when no cell of
  // those rows is a <th> (the reading then takes the first row and column).
  // The column headers are the last row of <th> cells (or of scope="col")
  // before the first row of data; the row headers the column of the first
  // <th> (or scope="row") in a row that also has data. A shown caption is
  // the table text's first line.
  function tableHeads(table, rowList, rows) {
    var marked = false, headRow = -1, headColumn = -1, data = false;
    for (var r = 0; r < rows && r < 16; ++r) {
      var cells = items(read(G.cells, rowList[r]), false);
      var th = 0, firstTh = -1, colScope = false;
      for (var c = 0; c < cells.length; ++c) {
        var scope = attr(cells[c], 'scope').toLowerCase();
        var isTh = str(read(G.localName, cells[c])) === 'th';
        if (isTh || scope) marked = true;
        if (scope === 'col' || scope === 'colgroup') colScope = true;
        if (isTh && scope !== 'col' && scope !== 'colgroup' || scope === 'row' || scope === 'rowgroup') {
          ++th;
          if (firstTh < 0) firstTh = c;
        }
      }
      if (!cells.length) continue;
      if (!data && (th === cells.length || colScope)) { headRow = r; continue; }
      data = true;
      if (headColumn < 0 && firstTh >= 0 && th < cells.length) headColumn = firstTh;
    }
    if (!marked) return null;
    var caption = null;
    try { caption = table.caption; } catch (e) {}
    var shift = caption && cut(prop(caption, 'innerText')) ? 1 : 0;
    return [headRow < 0 ? 0 : headRow + 1 + shift, headColumn + 1];
  }
  var fieldTypes = { input: 'HTMLInputElement', select: 'HTMLSelectElement',
                     textarea: 'HTMLTextAreaElement' };
  // The document's links (as link tuples, into links) and its outline,
  // read in one walk in document order: what a page of a hundred thousand
  // links costs is this walk, so each link costs a type test and its tuple.
  // Nothing is asked of the layout per link or per heading: a container
  // that is not rendered (a menu for small screens) is seen once, and what
  // it holds is skipped; a heading is taken as shown when its parent is,
  // and one that is hidden by itself is not found in the text.
  function linksAndOutline(doc, page, links) {
    var out = [];
    var list = call(G.query, doc, kOutlineSelector);
    var count = list ? read(G.listLength, list) : 0;
    if (typeof count !== 'number') return out;
    var hidden = [];            // containers not rendered that the walk is inside
    var shownParents = new Map();
    var heading = null, headingEl = null;   // the last heading while links inside it follow
    var languages = 0;
    var rootLang = attr(read(G.docElement, doc), 'lang');
    if (rootLang) out[out.length] = ['g', 0, kWholeText, rootLang.slice(0, 64), '', ''];
    for (var i = 0; i < count; ++i) {
      var el;
      try { el = list[i]; } catch (e) { el = null; }
      if (!el) continue;
      try {
        while (hidden.length && !call(G.contains, hidden[hidden.length - 1], el)) hidden.pop();
        if (el instanceof HTMLAnchorElement || el instanceof HTMLAreaElement) {
          var tuple = linkTuple(el, page);
          // A link that is not drawn has no text in the body to be found at.
          if (hidden.length) out[out.length] = ['x', links.length];
          else if (headingEl) {
            if (call(G.contains, headingEl, el)) heading[4] = (heading[4] || 0) + 1;
            else headingEl = heading = null;
          }
          links[links.length] = tuple;
          continue;
        }
        headingEl = heading = null;
        if (hidden.length) continue;
        var tag = str(read(G.localName, el));
        if (tag === 'a' || tag === 'area') continue;
        // Most elements have no role: nothing is made for them.
        var role = call(G.attribute, el, 'role');
        role = typeof role === 'string' && role ? role.slice(0, 64).trim().split(/\s+/)[0].toLowerCase() : '';
        if (tag.length === 2 && tag[0] === 'h' && tag[1] >= '1' && tag[1] <= '6' && !role
            || role === 'heading') {
          var parent = read(G.parent, el);
          var shown = shownParents.get(parent);
          if (shown === undefined) {
            var parentRects = parent ? call(G.rects, parent) : null;
            shown = !!(parentRects && parentRects.length);
            shownParents.set(parent, shown);
          }
          // A parent without boxes of its own (display: contents) may still
          // show its children.
          if (!shown) {
            var ownRects = call(G.rects, el);
            if (!ownRects || !ownRects.length) continue;
          }
          var level = role === 'heading' ? parseInt(attr(el, 'aria-level'), 10) || 2
                                         : tag.charCodeAt(1) - 48;
          // A heading of text alone reads as its text; one with elements in
          // it as shown (a permalink sign hidden until pointed at is not its
          // text).
          var inner = read(G.childCount, el);
          // Sent with the blanks inside it (the reader takes them out), and
          // no longer than a text is looked for by.
          var text = (inner ? prop(el, 'innerText') : str(read(G.textContent, el))).trim();
          heading = ['h', links.length, level, text.length > kTextLength * 2
                                               ? text.slice(0, kTextLength * 2) : text];
          out[out.length] = heading;
          if (inner) headingEl = el;
          else heading = null;
          continue;
        }
        // What is not rendered is not in the text, nor is anything inside it.
        var rects = call(G.rects, el);
        if (!rects || !rects.length) {
          hidden[hidden.length] = el;
          continue;
        }
        var linksBefore = links.length;
        if (landmarkRoles[role] || (!role && tagRoles[tag])) {
          var kind = role || tagRoles[tag];
          if ((tag === 'header' || tag === 'footer') && !role
              && call(G.closest, read(G.parent, el) || el, 'article,aside,main,nav,section'))
            continue;
          var name = accessibleName(el);
          // A region or a form is a landmark when it has a name.
          if ((kind === 'region' || (tag === 'form' && !role)) && !name) continue;
          out[out.length] = ['m', linksBefore, kind, name, firstText(doc, el), ''];
        } else if (role === 'list' || (!role && (tag === 'ul' || tag === 'ol' || tag === 'dl'))) {
          out[out.length] = ['l', linksBefore, read(G.childCount, el) || 0, '', firstText(doc, el), '',
                             prop(el, 'innerText').length];
        } else if (role === 'table' || role === 'grid' || (!role && tag === 'table')) {
          var rows = 0, columns = 0, heads = null;
          try {
            var rowList = read(G.rows, el);
            rows = read(G.collLength, rowList) || 0;
            // The widest of the first rows, a cell that spans counted once.
            for (var r = 0; r < rows && r < 16; ++r)
              columns = Math.max(columns, read(G.collLength, read(G.cells, rowList[r])) || 0);
            heads = tableHeads(el, rowList, rows);
          } catch (e) {}
          var table = ['t', linksBefore, rows, accessibleName(el), firstText(doc, el), '',
                       prop(el, 'innerText').length, columns];
          if (heads) table.push(heads[0], heads[1]);
          out[out.length] = table;
        } else if (tag === 'li' || role === 'listitem') {
          out[out.length] = ['li', linksBefore, 0, '', firstText(doc, el), ''];
        } else if (tag === 'img' || role === 'img') {
          out[out.length] = ['i', linksBefore, 0, accessibleName(el) || attr(el, 'alt'), textAfter(doc, el), idOf(el)];
        } else if (tag === 'iframe') {
          out[out.length] = ['fr', linksBefore, 0, accessibleName(el) || attr(el, 'title'), textAfter(doc, el), ''];
        } else if (tag === 'blockquote') {
          out[out.length] = ['bq', linksBefore, 0, '', firstText(doc, el), ''];
        } else if (objectTags[tag]) {
          out[out.length] = ['o', linksBefore, 0, accessibleName(el) || attr(el, 'title'), textAfter(doc, el), ''];
        } else if (!role && !fieldTypes[tag] && tag !== 'button' && tag !== 'html'
                   && languages < kMaxLanguages && attr(el, 'lang')) {
          ++languages;
          out[out.length] = ['g', linksBefore, prop(el, 'innerText').length,
                             attr(el, 'lang').slice(0, 64), firstText(doc, el), ''];
        } else if (roleFields[role] && !fieldTypes[tag] && tag !== 'button') {
          // A control made from a role alone is a field as the native ones are.
          var roleLabel = accessibleName(el) || cut(str(read(G.textContent, el)));
          var roleEntry = ['f', linksBefore, role, roleLabel, roleLabel, idOf(el)];
          if (role !== 'button') {
            roleEntry[6] = 0;
            roleEntry[7] = tristate(el, 'aria-checked') === 'true' ? 1 : 0;
          }
          out[out.length] = roleEntry;
        } else if (fieldTypes[tag] || tag === 'button') {
          var type = tag === 'input' ? prop(el, 'type') : tag;
          if (type === 'hidden') continue;
          var label = tag === 'button' ? cut(str(read(G.textContent, el)))
                                       : fieldLabel(el, fieldTypes[tag]);
          if (!label && (type === 'submit' || type === 'reset' || type === 'button'))
            label = cut(prop(el, 'value'));
          var entry = ['f', linksBefore, type, label, label || adjacentText(el, G.prev), idOf(el)];
          if (type === 'checkbox' || type === 'radio') {
            entry[6] = 0;
            entry[7] = read(G.checked, el) ? 1 : 0;
          }
          out[out.length] = entry;
        }
      } catch (e) {}
    }
    return out;
  }
  // The document's title and plain text, read apart from the rest so the
  // text can be on its way while the rest is still being read.
  // A lone surrogate is no character and would not survive the way out;
  // it goes as the replacement character, as the JSON reader treats it.
  var surrogate = /[\uD800-\uDFFF]/;
  var lone = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;
  function wellFormed(s) {
    return surrogate.test(s) ? s.replace(lone, '\uFFFD') : s;
  }
  // A page too long to read whole is read up to the bounds given, and says
  // so: [title, text, cut].
  function docText(doc, maxText, maxTitle) {
    var body = read(G.body, doc);
    var title = str(read(G.title, doc)), text = body ? prop(body, 'innerText') : '';
    var cut = title.length > maxTitle || text.length > maxText;
    if (title.length > maxTitle) title = title.slice(0, maxTitle);
    if (text.length > maxText) text = text.slice(0, maxText);
    return [wellFormed(title), wellFormed(text), cut];
  }
  // What the reading tells before the page's text, which needs no layout:
  // [title, cut, the number of links, address].
  function docTitle(doc, maxTitle) {
    var title = str(read(G.title, doc)), cut = title.length > maxTitle;
    if (cut) title = title.slice(0, maxTitle);
    var links = 0;
    try { links = read(G.collLength, read(G.links, doc)) || 0; } catch (e) { links = 0; }
    return [wellFormed(title), cut, links, str(read(G.url, doc))];
  }
  // withoutText leaves the top document's body text out (docText reads it);
  // withoutOutline leaves out the page's structure.
  // The document's address and origin into r; what its links' addresses
  // are shortened against.
  function pageOf(doc, r) {
    try { r.location = str(doc.location.href); } catch (e) {}
    if (!r.location) r.location = str(read(G.url, doc));
    try { r.origin = str(doc.location.origin); } catch (e) {}
    if (r.origin === 'null') r.origin = '';
    var hash = r.location.indexOf('#');
    var page = { base: hash < 0 ? r.location : r.location.substring(0, hash), origin: r.origin,
                 dir: '' };
    // What plain addresses are resolved against (see linkHref): the
    // document's base address whole, without its query, its folder, its
    // site; for the web's own schemes only.
    try {
      var u = new URL(str(read(G.baseURI, doc)));
      if (u.protocol === 'http:' || u.protocol === 'https:') {
        u.hash = '';
        page.whole = u.href;
        u.search = '';
        page.path = u.href;
        page.dir = page.path.substring(0, page.path.lastIndexOf('/') + 1);
        page.root = page.path.substring(0, page.path.length - u.pathname.length);
        // The same without the site, where the site is the page's origin.
        if (page.root === page.origin) {
          page.sitePath = page.path.substring(page.root.length);
          page.siteDir = page.dir.substring(page.root.length);
        }
      }
    } catch (e) { page.dir = ''; }
    return page;
  }
  // The top document's links and outline alone: its element map, read
  // after the page has been read.
  function elementMap(doc) {
    var r = { location: '', origin: '', links: [] };
    r.outline = linksAndOutline(doc, pageOf(doc, r), r.links);
    return r;
  }
  // A long list of the top document's links can go out in parts: the
  // snapshot carries the first ones, and each linkPart call an equal share
  // of the others, so the reader parses one part while the next is read.
  // The elements are taken once, with the snapshot: every part is of the
  // same links.
  var laterLinks = null;
  function linkPart(part, parts) {
    var r = { location: '', origin: '', links: [] };
    var later = laterLinks;
    if (!later) return r;
    r.location = later.location;
    r.origin = later.origin;
    var m = later.list.length - later.from;
    var end = later.from + Math.floor((part + 1) * m / parts);
    for (var i = later.from + Math.floor(part * m / parts); i < end; ++i) {
      try { r.links[r.links.length] = linkTuple(later.list[i], later.page); } catch (e) {}
    }
    if (part >= parts - 1) laterLinks = null;
    return r;
  }
  // inlineLinks: read the top document's links in parts, this many of them
  // with the snapshot.
  function docInfo(doc, depth, withoutText, withoutOutline, inlineLinks) {
    var r = { title: '', location: '', origin: '', bodyText: '',
              links: [], anchors: [], frames: [], forms: [] };
    r.title = str(read(G.title, doc));
    var page = pageOf(doc, r);
    var body = withoutText ? null : read(G.body, doc);
    if (body) r.bodyText = prop(body, 'innerText');
    var i, j, list;
    // The top document's links are read with its structure, in one walk.
    var withOutline = depth === 0 && !withoutOutline;
    if (withOutline) r.outline = linksAndOutline(doc, page, r.links);
    list = withOutline ? [] : items(read(G.links, doc), false);
    var inline = list.length;
    if (depth === 0 && !withOutline && typeof inlineLinks === 'number') {
      inline = Math.min(inline, inlineLinks);
      laterLinks = { list: list, from: inline, page: page, location: r.location, origin: r.origin };
    }
    for (i = 0; i < inline; ++i) {
      try { r.links[r.links.length] = linkTuple(list[i], page); } catch (e) {}
    }
    list = items(read(G.anchors, doc), false);
    for (i = 0; i < list.length; ++i) {
      try { r.anchors[r.anchors.length] = linkTuple(list[i], page); } catch (e) {}
    }
    list = items(call(G.query, doc, 'iframe,frame'), true);
    for (i = 0; i < list.length; ++i) {
      var f = list[i];
      var fr = { name: prop(f, 'name'), location: '', document: null };
      try { fr.location = str(f.contentWindow.location.href); } catch (e) {}
      if (!fr.location) fr.location = prop(f, 'src');
      if (depth < 4) {
        try {
          var sub = f.contentDocument;   // null when the frame is of another origin
          if (sub) fr.document = docInfo(sub, depth + 1, false, true);
        } catch (e) {}
      }
      r.frames[r.frames.length] = fr;
    }
    list = items(read(G.forms, doc), false);
    for (i = 0; i < list.length; ++i) {
      var form = list[i];
      var fi = { id: idOf(form), name: str(read(G.formName, form)), elements: [] };
      var els = items(read(G.formElements, form), false);
      for (j = 0; j < els.length; ++j) {
        try {
          // The element's own text too (a button's caption, a list's options):
          // the page's structure labels elements by name and text.
          var info = elementInfo(els[j]);
          if (info.innerText === undefined) info.innerText = prop(els[j], 'innerText');
          fi.elements[fi.elements.length] = info;
        } catch (e) {}
      }
      r.forms[r.forms.length] = fi;
    }
    return r;
  }
  // The element that has the focus, in a readable frame when the focus is
  // inside one.
  function activeElement() {
    var el = read(G.active, document);
    for (var depth = 0; el && depth < 4 && typeName(el) === 'HTMLIFrameElement'; ++depth) {
      var sub = read(G.contentDocument, el);
      var inner = sub ? read(G.active, sub) : null;
      if (!inner) break;
      el = inner;
    }
    return el;
  }
  function focusField(id) {
    var list = items(call(G.query, document, 'input,select,textarea,button'), true);
    for (var i = 0; i < list.length; ++i) {
      if (idOf(list[i]) !== id) continue;
      try { list[i].focus(); } catch (e) {}
      return true;
    }
    return false;
  }
  window.__orlavo = { idOf: idOf, typeName: typeName, elementInfo: elementInfo,
                      controlRole: controlRole,
                      docInfo: docInfo, docText: docText, docTitle: docTitle,
                      elementMap: elementMap, linkPart: linkPart,
                      activeElement: activeElement, focusField: focusField };
})();

// Shared by the procedures that read the engine's accessibility tree in the
// devtools page: the compact form of a node, which nodes are leaves, and the
// listing of a node's shown children. Called with the procedure's command
// function; gives the procedures what they use.
(function (command) {
  // A level is cut after this many children: a page's own flood of
  // elements never floods the window.
  const MOST_CHILDREN = 100000;
  const TEXT = {StaticText: 1, InlineTextBox: 1, LineBreak: 1};
  const LEAF = {img: 1, image: 1, meter: 1, scrollbar: 1, spinbutton: 1, slider: 1,
    separator: 1, splitter: 1, progressbar: 1, 'doc-cover': 1, 'graphics-symbol': 1,
    checkbox: 1, radio: 1, switch: 1, ToggleButton: 1, tab: 1, option: 1, MenuListOption: 1,
    menuitem: 1, menuitemcheckbox: 1, menuitemradio: 1, math: 1, textbox: 1, searchbox: 1,
    ListMarker: 1};
  function text(v) { return v && v.value !== undefined && v.value !== null ? String(v.value) : ''; }
  function props(node) {
    const out = {};
    (node.properties || []).forEach(function(p) { if (p.value) out[p.name] = p.value.value; });
    return out;
  }
  function roleOf(node) { return node.role ? String(node.role.value) : ''; }
  function isLeaf(node) {
    const role = roleOf(node);
    if (TEXT[role]) return true;
    if ((role === 'textbox' || role === 'searchbox' || role === 'combobox') && props(node).editable === 'richtext')
      return false;
    return !!LEAF[role];
  }
  // Empty fields are left out: a wide level sends thousands of nodes.
  function compact(node, frame, leaf) {
    const out = {i: node.nodeId, f: frame, r: roleOf(node)};
    if (node.backendDOMNodeId) out.b = node.backendDOMNodeId;
    const name = text(node.name), value = text(node.value), s = props(node);
    if (name) out.n = name;
    if (value) out.v = value;
    if (Object.keys(s).length) out.s = s;
    // A frame element holds its frame's document.
    if (!leaf && ((node.childIds || []).length > 0 || out.r === 'Iframe')) out.c = true;
    return out;
  }
  // The document address a frame's relative links are read against, as the
  // page node's document has it (read in a world of our own).
  async function baseOf(frame, pageNode) {
    const world = await command('Page.createIsolatedWorld', {frameId: frame, worldName: 'orlavo-base'});
    const resolved = await command('DOM.resolveNode', {backendNodeId: pageNode, executionContextId: world.executionContextId});
    const objectId = resolved.object && resolved.object.objectId;
    if (!objectId) return '';
    const answer = await command('Runtime.callFunctionOn', {objectId: objectId, returnByValue: true,
      functionDeclaration: 'function() { return this.baseURI; }'});
    command('Runtime.releaseObject', {objectId: objectId}).catch(function() {});
    return answer.result ? String(answer.result.value) : '';
  }
  // Each listed link's address ("a"), whole, as the page resolves it.
  async function addresses(items) {
    const links = items.filter(function(x) { return x.item.r === 'link' && x.item.b; });
    if (!links.length) return;
    const hrefs = await Promise.all(links.map(function(x) {
      return command('DOM.describeNode', {backendNodeId: x.item.b}).then(function(a) {
        const attributes = (a.node && a.node.attributes) || [];
        for (let k = 0; k + 1 < attributes.length; k += 2)
          if (attributes[k] === 'href') return attributes[k + 1].trim();
        return null;
      }, function() { return null; });
    }));
    const bases = {};
    for (let k = 0; k < links.length; ++k) {
      const href = hrefs[k], item = links[k].item;
      if (href === null) continue;
      let whole;
      try { whole = new URL(href).href; } catch (e) {
        if (!(item.f in bases)) {
          try { bases[item.f] = await baseOf(item.f, item.b); } catch (e2) { bases[item.f] = ''; }
        }
        try { whole = new URL(href, bases[item.f]).href; } catch (e3) { whole = href; }
      }
      item.a = whole;
    }
  }
  // Each listed button without a name, the address of the picture it shows
  // ("p"), whole, as the page resolves it: an image input's own, or that of
  // the first picture inside the button.
  async function pictures(items) {
    const buttons = items.filter(function(x) { return x.item.r === 'button' && !x.item.n && x.item.b; });
    if (!buttons.length) return;
    function firstPicture(node, depth) {
      if (!node || depth > 8) return null;
      if (node.localName === 'img' || (node.localName === 'input' && depth === 0)) {
        const attributes = node.attributes || [];
        for (let k = 0; k + 1 < attributes.length; k += 2)
          if (attributes[k] === 'src') return attributes[k + 1].trim();
        return null;
      }
      for (const child of node.children || []) {
        const found = firstPicture(child, depth + 1);
        if (found !== null) return found;
      }
      return null;
    }
    const sources = await Promise.all(buttons.map(function(x) {
      return command('DOM.describeNode', {backendNodeId: x.item.b, depth: 8}).then(function(a) {
        return firstPicture(a.node, 0);
      }, function() { return null; });
    }));
    for (let k = 0; k < buttons.length; ++k) {
      const src = sources[k], item = buttons[k].item;
      if (src === null || !src) continue;
      let whole;
      try { whole = new URL(src).href; } catch (e) {
        let base = '';
        try { base = await baseOf(item.f, item.b); } catch (e2) {}
        try { whole = new URL(src, base).href; } catch (e3) { continue; }
      }
      item.p = whole;
    }
  }
  // The shown children of a node as the engine has them, hoisting those of
  // ignored nodes; a frame element's child is its frame's document.
  async function listing(frame, node, command) {
    if (roleOf(node) === 'Iframe') {
      // A frame of another site runs apart and is not reached from here.
      try {
        const owner = (await command('DOM.describeNode', {backendNodeId: node.backendDOMNodeId})).node;
        if (!owner || !owner.frameId) return [];
        const root = (await command('Accessibility.getRootAXNode', {frameId: owner.frameId})).node;
        return root ? [{node: root, frame: owner.frameId}] : [];
      } catch (e) {
        return [];
      }
    }
    const answer = await command('Accessibility.getChildAXNodes', {id: node.nodeId, frameId: frame});
    const byId = new Map();
    (answer.nodes || []).forEach(function(n) { byId.set(n.nodeId, n); });
    const out = [];
    async function walk(ids) {
      for (const id of ids) {
        if (out.length >= MOST_CHILDREN) return;
        let child = byId.get(id);
        // The engine sends every child with its parent; one it did not is
        // gone.
        if (!child) continue;
        if (child.ignored) {
          const missing = (child.childIds || []).some(function(c) { return !byId.has(c); });
          if (missing) {
            const more = await command('Accessibility.getChildAXNodes', {id: child.nodeId, frameId: frame});
            (more.nodes || []).forEach(function(n) { byId.set(n.nodeId, n); });
          }
          await walk(child.childIds || []);
        } else if (roleOf(child) !== 'InlineTextBox') {
          // A closed select's list is there but not shown.
          if (roleOf(child) === 'MenuListPopup' && props(node).expanded !== true)
            child.properties = (child.properties || []).concat([{name: 'hidden', value: {value: true}}]);
          out.push({node: child, frame: frame});
        }
      }
    }
    const direct = node.childIds && node.childIds.length ? node.childIds
      : (answer.nodes || []).filter(function(n) { return n.parentId === node.nodeId; }).map(function(n) { return n.nodeId; });
    await walk(direct);
    return out;
  }
  // A button is a leaf when all it holds is its text.
  async function leafButton(frame, node, command) {
    if (roleOf(node) !== 'button' || (node.childIds || []).length !== 1) return false;
    const kids = await listing(frame, node, command);
    return kids.length === 0 || (kids.length === 1 && !!TEXT[roleOf(kids[0].node)]);
  }
  // Page text is named as the platform names it: its text as rendered,
  // with the space that joins it to what comes before or after it on its
  // line (the engine's computed name leaves those out; the page's text keeps
  // them); a line break is named by the break, a list marker with the space
  // after it.
  async function renderedName(items, index) {
    const item = items[index].item;
    if (item.r === 'LineBreak') { item.n = '\n'; return; }
    if (item.r === 'ListMarker' && item.n && !/ $/.test(item.n)) { item.n += ' '; return; }
    if (item.r !== 'StaticText' || !item.b) return;
    const before = index > 0 && items[index - 1].item.r !== 'LineBreak';
    const after = index + 1 < items.length && items[index + 1].item.r !== 'LineBreak';
    if (!before && !after && item.n) return;
    try {
      const raw = (await command('DOM.describeNode', {backendNodeId: item.b})).node.nodeValue || '';
      const collapsed = raw.replace(/[ \t\n\r\f]+/g, ' ');
      // Text of spaces alone, kept by the line it is on, is one space.
      if (!item.n) { if (collapsed === ' ') item.n = ' '; return; }
      if (collapsed.trim() !== item.n) return;
      item.n = (before && /^ /.test(collapsed) ? ' ' : '') + item.n + (after && / $/.test(collapsed) ? ' ' : '');
    } catch (e) {}
  }
  async function shown(entries) {
    const items = await Promise.all(entries.map(async function(e) {
      const leaf = isLeaf(e.node) || await leafButton(e.frame, e.node, command);
      return {entry: e, item: compact(e.node, e.frame, leaf)};
    }));
    const named = [];
    items.forEach(function(x, index) {
      const r = x.item.r;
      if (r === 'StaticText' || r === 'LineBreak' || r === 'ListMarker') named.push(renderedName(items, index));
    });
    await Promise.all(named);
    await addresses(items);
    await pictures(items);
    return items;
  }
  async function childrenOf(frame, node, command) {
    if (isLeaf(node) || await leafButton(frame, node, command)) return [];
    return shown(await listing(frame, node, command));
  }
  return {TEXT: TEXT, isLeaf: isLeaf, compact: compact, listing: listing, shown: shown,
    childrenOf: childrenOf};
})

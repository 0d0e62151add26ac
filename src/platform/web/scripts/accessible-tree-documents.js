// {opened} -> {documents: [{root}]}: the top document and every frame's,
// in document order; each root with its children, and the first `opened`
// of them with theirs.
(async function (args, command, helpers) {
  const {compact, childrenOf} = helpers;
  await command('Accessibility.enable', {});
  const tree = (await command('Page.getFrameTree', {})).frameTree;
  const frames = [];
  (function walk(t) { frames.push(t.frame.id); (t.childFrames || []).forEach(walk); })(tree);
  const opened = args.opened || 0;
  const documents = await Promise.all(frames.map(async function(frame) {
    let root;
    try { root = (await command('Accessibility.getRootAXNode', {frameId: frame})).node; }
    catch (e) { return null; }
    if (!root) return null;
    const item = compact(root, frame, false);
    let kids = [];
    try { kids = await childrenOf(frame, root, command); } catch (e) {}
    item.k = await Promise.all(kids.map(async function(k, index) {
      if (index < opened && k.item.c) {
        try { k.item.k = (await childrenOf(k.entry.frame, k.entry.node, command)).map(function(g) { return g.item; }); }
        catch (e) {}
      }
      return k.item;
    }));
    return {root: item};
  }));
  return {documents: documents.filter(function(d) { return d; })};
})

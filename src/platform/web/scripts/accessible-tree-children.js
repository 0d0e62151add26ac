// {f, i, b, r, e} -> {children: [...]}: an element's children (e: whether it
// is expanded).
(async function (args, command, helpers) {
  const {TEXT, isLeaf, listing, shown} = helpers;
  const node = {nodeId: args.i, backendDOMNodeId: args.b, role: {value: args.r},
    properties: [{name: 'expanded', value: {value: !!args.e}}]};
  if (isLeaf(node)) return {children: []};
  const kids = await shown(await listing(args.f, node, command));
  if (args.r === 'button' && kids.length === 1 && TEXT[kids[0].item.r]) return {children: []};
  return {children: kids.map(function(k) { return k.item; })};
})

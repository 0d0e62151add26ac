// {f, i} -> {}: fails when the element is gone.
(async function (args, command) {
  await command('Accessibility.getChildAXNodes', {id: args.i, frameId: args.f});
  return {};
})

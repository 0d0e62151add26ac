// {f, b, focusOnly} -> {done: "..."}: carries out an element's default
// action. The action itself runs in the page's frame, in a world of its own:
// the page's scripts cannot change what focus() and click() do there. Text
// and pictures inside a link or button act on that link or button.
(async function(args, command) {
  const action = function(focusOnly) {
    var node = this;
    if (!node || !node.isConnected) return 'gone';
    var element = node.nodeType === 1 ? node : node.parentElement;
    if (!element) return 'gone';
    var target = element.closest('a[href], area[href], button, input, select, textarea, summary, '
      + '[role=link], [role=button], [role=checkbox], [role=radio], [role=switch], [tabindex]') || element;
    if (target.disabled || target.getAttribute('aria-disabled') === 'true') return 'disabled';
    var tag = target.localName, type = (target.getAttribute('type') || '').toLowerCase();
    var role = target.getAttribute('role');
    var clicked = (tag === 'a' || tag === 'area') && target.hasAttribute('href')
      || tag === 'button' || tag === 'summary'
      || tag === 'input' && ['button', 'submit', 'reset', 'checkbox', 'radio', 'image'].indexOf(type) >= 0
      || ['link', 'button', 'checkbox', 'radio', 'switch'].indexOf(role) >= 0;
    target.focus();
    if (target.ownerDocument.activeElement !== target)
      return clicked || target.tabIndex >= 0 ? 'moved' : 'unfocusable';
    if (!clicked || focusOnly) return 'focused';
    target.click();
    return 'clicked';
  };
  const world = await command('Page.createIsolatedWorld', {frameId: args.f, worldName: 'orlavo-action'});
  const resolved = await command('DOM.resolveNode', {backendNodeId: args.b, executionContextId: world.executionContextId});
  const objectId = resolved.object && resolved.object.objectId;
  if (!objectId) return {done: 'gone'};
  try {
    const answer = await command('Runtime.callFunctionOn', {objectId: objectId, returnByValue: true,
      userGesture: true, arguments: [{value: !!args.focusOnly}], functionDeclaration: String(action)});
    return {done: answer.result ? String(answer.result.value) : 'failed'};
  } finally {
    command('Runtime.releaseObject', {objectId: objectId}).catch(function() {});
  }
})

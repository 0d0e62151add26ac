// Runs first in the devtools page's own world, before the bundled frontend.
// It keeps the frontend's scripts from ever running (each script element is
// made inert as the parser adds it, before the parser runs it), takes the
// host's send function for itself and leaves the frontend a dead one, and
// takes the answers: those to our commands go to the channel object named
// bridgeName, shaped when asked; the agent's events are dropped, as no
// domain of ours sends any we read. Large answers come in chunks and are
// put together first.
/* global qt, QWebChannel */
(function(bridgeName) {
  var host = window.InspectorFrontendHost, api = window.DevToolsAPI;
  if (!host || !api || window.__orlavoDevTools) return;
  new MutationObserver(function(records) {
    records.forEach(function(record) {
      record.addedNodes.forEach(function(node) {
        if (node.tagName === 'SCRIPT') {
          node.type = 'text/plain';
          node.removeAttribute('src');
        }
      });
    });
  }).observe(document, {childList: true, subtree: true});
  var send = host.sendMessageToBackend.bind(host);
  host.sendMessageToBackend = function() {};
  var shapers = {}, shaperOf = {}, bridge = null, chunk = '', chunkSize = 0;
  var procedures = {}, inner = {}, nextInner = 1 << 30;
  // A command of a procedure: its answer stays in this page.
  function command(method, params) {
    return new Promise(function(resolve, reject) {
      var id = nextInner++;
      inner[id] = function(message) {
        if (message.error) reject(new Error(message.error.message || 'error'));
        else resolve(message.result || {});
      };
      send(JSON.stringify({id: id, method: method, params: params || {}}));
    });
  }
  function deliver(text) {
    var message;
    try { message = JSON.parse(text); } catch (e) { return; }
    if (!message || typeof message.id !== 'number') return;
    if (inner[message.id]) {
      var take = inner[message.id];
      delete inner[message.id];
      take(message);
      return;
    }
    if (!bridge) return;
    var shaper = shaperOf[message.id];
    delete shaperOf[message.id];
    if (shaper && message.result) {
      try {
        message = {id: message.id, result: shapers[shaper](message.result)};
      } catch (e) {
        message = {id: message.id, error: {message: 'shaper ' + shaper + ' failed: ' + e}};
      }
    }
    bridge.answer(message.id, JSON.stringify(message));
  }
  api.dispatchMessage = function(message) {
    deliver(typeof message === 'string' ? message : JSON.stringify(message));
  };
  api.dispatchMessageChunk = function(piece, size) {
    if (size) { chunk = ''; chunkSize = size; }
    chunk += piece;
    if (chunk.length >= chunkSize) { var whole = chunk; chunk = ''; chunkSize = 0; deliver(whole); }
  };
  window.__orlavoDevTools = {
    shaper: function(name, source) { shapers[name] = (0, eval)('(' + source + ')'); },
    procedure: function(name, source) { procedures[name] = (0, eval)('(' + source + ')'); },
    run: function(id, name, args) {
      Promise.resolve().then(function() { return procedures[name](args, command); }).then(
        function(result) { bridge.answer(id, JSON.stringify({id: id, result: result})); },
        function(e) { bridge.answer(id, JSON.stringify({id: id, error: {message: String(e && e.message || e)}})); });
    },
    send: function(id, method, params, shaper) {
      if (shaper) shaperOf[id] = shaper;
      send(JSON.stringify({id: id, method: method, params: params}));
    }
  };
  new QWebChannel(qt.webChannelTransport, function(channel) {
    bridge = channel.objects[bridgeName];
    bridge.hello();
  });
})

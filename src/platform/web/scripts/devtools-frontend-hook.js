// Runs first in the devtools page's own world, before the bundled frontend.
// It keeps the frontend's scripts from ever running (each script element is
// made inert as the parser adds it, before the parser runs it), takes the
// host's send function for itself and leaves the frontend a dead one, and
// takes the answers: those to our commands go to the channel object named
// bridgeName, shaped when asked; the agent's events are dropped, as no
// domain of ours sends any we read. Large answers come from the engine in
// chunks and are put together first: the first chunk comes with the whole
// message's size in UTF-8 bytes (a number or its digits), the later ones
// with none or a zero, and the message is whole once its chunks hold that
// many bytes. An answer longer than pieceChars goes to the bridge in
// pieces of at most that many characters: each piece crosses to the window
// as a message of its own, so a long answer never holds the window's thread
// for the whole of it at once.
/* global qt, QWebChannel */
(function(bridgeName, pieceChars) {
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
  var shapers = {}, shaperOf = {}, bridge = null, chunks = [], chunkBytes = 0, messageBytes = 0;
  var utf8 = new TextEncoder();
  var procedures = {}, running = {}, inner = {}, nextInner = 1 << 30;
  // Hands one answer's text to the bridge, whole or in pieces (put together
  // again before it is read, so a piece may end anywhere).
  function reply(id, text) {
    if (!(text.length > pieceChars)) { bridge.answer(id, text); return; }
    for (var start = 0; start < text.length; start += pieceChars)
      bridge.answerPiece(id, text.slice(start, start + pieceChars), start + pieceChars >= text.length);
  }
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
    reply(message.id, JSON.stringify(message));
  }
  api.dispatchMessage = function(message) {
    deliver(typeof message === 'string' ? message : JSON.stringify(message));
  };
  api.dispatchMessageChunk = function(piece, size) {
    piece = String(piece);
    if (Number(size) > 0) { chunks = []; chunkBytes = 0; messageBytes = Number(size); }
    if (!messageBytes) return;   // a later chunk of a message never begun
    chunks.push(piece);
    chunkBytes += utf8.encode(piece).length;
    if (chunkBytes >= messageBytes) {
      var whole = chunks.join('');
      chunks = []; chunkBytes = 0; messageBytes = 0;
      deliver(whole);
    }
  };
  window.__orlavoDevTools = {
    shaper: function(name, source) { shapers[name] = (0, eval)('(' + source + ')'); },
    procedure: function(name, source) { procedures[name] = (0, eval)('(' + source + ')'); },
    // A procedure run given up (by its caller, or at its timeout) sends no
    // command after the one it waits for: its own command function fails.
    run: function(id, name, args) {
      running[id] = true;
      function own(method, params) {
        return running[id] ? command(method, params) : Promise.reject(new Error('given up'));
      }
      Promise.resolve().then(function() { return procedures[name](args, own); }).then(
        function(result) { if (running[id]) reply(id, JSON.stringify({id: id, result: result})); delete running[id]; },
        function(e) {
          if (running[id]) reply(id, JSON.stringify({id: id, error: {message: String(e && e.message || e)}}));
          delete running[id];
        });
    },
    cancel: function(id) { delete running[id]; },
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

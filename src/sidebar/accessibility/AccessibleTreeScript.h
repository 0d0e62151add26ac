#pragma once
#include <QString>

// The procedures AccessibleAccess runs in the devtools page (see
// DevToolsChannel::addProcedure). They read the engine's tree and send
// each element in a compact form: {i: node id, f: frame, b: page node,
// r: role name, n: name, v: value, a: a link's address, s: {property:
// value}, c: whether it has children, k: its children when they were read
// too}, empty fields left out. Ignored nodes are
// left out with their children hoisted into their place, and the insides
// of the elements the platform shows as leaves (text, fields, pictures,
// check boxes, a button holding only its text, ...) are not shown. A level
// lists its first 100,000 children at most.
namespace AccessibleTreeScript {

// {opened} -> {documents: [{root}]}: the top document and every frame's,
// in document order; each root with its children, and the first `opened`
// of them with theirs.
inline constexpr const char* kDocuments = "axDocuments";
// {f, i, b, r, e} -> {children: [...]}: an element's children (e: whether it
// is expanded); fails when the element is gone.
inline constexpr const char* kChildren = "axChildren";
// {f, i} -> {}: fails when the element is gone.
inline constexpr const char* kAlive = "axAlive";
// {f, b, focusOnly} -> {done: "..."}: carries out an element's default
// action in an isolated world of its frame: a link is followed, a button
// pressed, a check box or radio button toggled (each a click once it holds
// the focus), any other element given the focus; with focusOnly, the focus
// alone. What happened comes back: "clicked", "focused", "moved" (the page
// put the focus elsewhere: nothing clicked), "unfocusable", "disabled",
// "gone".
inline constexpr const char* kAct = "axAct";

QString documents();
QString children();
QString alive();
QString act();

} // namespace AccessibleTreeScript

#pragma once

// Lets pending window messages run in the middle of a long piece of work
// (the address-history search, the links-list rebuild, the text pane's
// append, the form walk), so input stays live. Other handlers run inside,
// and one of them may close a window or end the program's last window.
// Nothing is deleted meanwhile: a deletion asked for with deleteLater (a
// closing window's, say) is held and asked for again once the messages have
// run, so it happens when the work has unwound to the event loop. Neither
// the code that let the messages run nor whatever called it (a signal of
// the browser engine's, for one) ever resumes inside a destroyed object.
namespace PendingEvents {
void run();
}

#pragma once

// The environment the program needs before the web engine starts, set up by
// the program itself, so that it works the same whatever starts it (the
// desktop's menu, a shell, a link opened from another program). A value
// already set in the environment wins.
//
// - The engine shows the page's accessibility tree only when asked before it
//   starts: the side bar's Accessibility Browser and the desktop's screen
//   reader both read the page through it.
// - The engine's sandbox cannot start for the root user; only then is it
//   switched off, with a note on the error output.
namespace ProcessEnvironment {
void prepare();
}

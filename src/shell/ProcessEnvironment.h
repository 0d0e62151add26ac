#pragma once
#include <QStringList>

// The environment the program needs before the web engine starts, set up by
// the program itself, so that it works the same whatever starts it (the
// desktop's menu, a shell, a link opened from another program). A value
// already set in the environment wins.
//
// - The engine shows pages on the desktop's accessibility bus only when
//   asked before it starts; it then builds that view of a page only while a
//   screen reader's bridge switches it on. The side bar's Accessibility
//   Browser does not use it (it reads the engine's tree through the page's
//   DevTools channel).
// - The engine's sandbox cannot start for the root user; only then is it
//   switched off, with a note on the error output.
namespace ProcessEnvironment {
void prepare();
// Whether a window system can be reached: a platform named (-platform,
// QT_QPA_PLATFORM) or a display to show the windows on.
bool hasDisplay(const QStringList& arguments);
}

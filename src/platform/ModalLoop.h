#pragma once

class QDialog;

// Runs a dialog's own event loop so that the window it belongs to may close
// meanwhile. The dialog is a heap object the caller keeps in a QPointer: it
// may be gone when the loop returns. Hiding or deleting the window the
// dialog belongs to ends the loop (the dialog is rejected), and the
// window's deferred deletion waits until every such loop over it has
// returned, so the code that opened the dialog never resumes inside a
// destroyed window.
namespace ModalLoop {
// The dialog's result; QDialog::Rejected when its window ended it.
int exec(QDialog* dialog);
}

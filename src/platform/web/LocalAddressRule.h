#pragma once
#include <QUrl>

// The engine's rule for local files, applied to everything the program opens
// on a page's behalf (the links list, the page's trees, quick keys): a page
// from the web never leads to an address on this computer. A local page (a
// saved page, the start page) may open files as it always could.
namespace LocalAddressRule {
// A file or a built-in resource, or a view of one ("view-source:file:...").
bool isLocal(const QUrl& address);
// Whether the page shown at page may lead to target.
bool mayOpen(const QUrl& page, const QUrl& target);
}

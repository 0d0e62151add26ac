#pragma once
#include <QJsonArray>
#include <QString>

// The scripts the program runs in pages and in the devtools page, each a .js
// file of src/platform/web/scripts/ built into the program's resources. The
// files are read once, on first use, into a table that is never changed
// afterwards. A missing name is a fault of the build: it is logged and gives
// an empty script.
namespace ScriptFiles {
// A file's text as it stands, run as it is.
QString text(const char* name);
// A file that is one function expression, called with these arguments. Each
// goes in as JSON, so no value (page text among them) can become code.
QString call(const char* name, const QJsonArray& arguments);
// Qt's own qwebchannel.js, from Qt WebChannel's resources: the client side
// of a web channel, put before the scripts that use one.
QString webChannelLibrary();
}

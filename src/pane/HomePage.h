#pragma once
#include <QString>
#include <QUrl>

// Where the home commands lead: the product's own start page, shipped in the
// application folder so it opens without a network, and the engine's home
// page, which is the same start page unless the user chose another one in
// the engine settings.
namespace HomePage {
// Full path of start.html in the application folder.
QString startPagePath();
QUrl startPageUrl();
// The stored "HomeAddress" when the user set one, else the start page.
QUrl engineHomeUrl();
}

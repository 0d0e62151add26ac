#pragma once
#include <QString>
#include <QUrl>

// Where the home commands lead: the product's own start page, shipped with
// the program so it opens without a network, and the engine's home
// page, which is the same start page unless the user chose another one in
// the engine settings.
namespace HomePage {
// Full path of the shipped start.html.
QString startPagePath();
QUrl startPageUrl();
// Why the start page cannot be opened (missing, unreadable), or empty.
QString startPageProblem();
QString startPageProblem(const QString& path);
// The stored "HomeAddress" when the user set one, else the start page.
QUrl engineHomeUrl();
}

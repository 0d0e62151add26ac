#pragma once
#include <QString>
#include <QUrl>

// Makes an address from what a person types into the address box:
// "example.com" is a web address, an existing file path (absolute or relative
// to workingDirectory) is a file, a text with a scheme ("about:blank",
// "file:///x", "http://h/") is taken as it is. Empty text gives an invalid URL.
QUrl urlFromUserInput(const QString& text, const QString& workingDirectory);

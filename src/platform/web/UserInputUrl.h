#pragma once
#include <QString>
#include <QUrl>

// Makes an address from what a person types into the address box or names
// on the command line, as they mean it: "example.com" is a web address, an
// existing file path (absolute or relative to workingDirectory) is a file,
// a text with a scheme ("about:blank", "file:///x", "http://h/") is taken as
// it is, with the blanks of its path and query percent-encoded. A site's
// name with a blank in it names no site: nothing is made of it.
struct UserAddress {
    QUrl url;          // invalid when nothing could be made of the text
    QString problem;   // why, when url is invalid ("a site's name cannot hold spaces")
};
UserAddress readUserAddress(const QString& text, const QString& workingDirectory);
// The address alone; an invalid URL when nothing could be made of the text.
QUrl urlFromUserInput(const QString& text, const QString& workingDirectory);

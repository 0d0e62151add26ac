#pragma once
#include <QString>

// The name keyboard echo speaks for a Windows virtual-key code: the named
// keys ("Tab", "Page Down", "F5"...), otherwise the Windows-1252 character
// that shares the code (65 gives "A", 97 "a", 44 ","), empty above 255.
namespace KeyNames {
QString keyName(int virtualKey);
}

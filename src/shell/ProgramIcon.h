#pragma once
#include <QIcon>

// The program's icon: the desktop's icon theme's, as the installed package
// puts it there, else the copy built into the program.
namespace ProgramIcon {
QIcon icon();
}

#pragma once
// A feature reaching into a peer feature of its layer.
#include "sidebar/favorites/Shortcuts.h"

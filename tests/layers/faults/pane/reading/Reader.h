#pragma once
#include "sidebar/Tree.h"
#include "pane/toolbar/Band.h"

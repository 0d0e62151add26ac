#pragma once
#include "sidebar/Tree.h"

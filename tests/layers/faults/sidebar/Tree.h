#pragma once
// The side bar's shared folder reaching into one of its features.
#include "sidebar/history/Visits.h"

// The pane's own folder wires its features: allowed.
#include "pane/reading/Reader.h"
#include "pane/toolbar/Band.h"

#pragma once
// The session lives in the kit (kit/Session.h); this name is kept for the
// files that still include it from here.
#include "kit/Session.h"

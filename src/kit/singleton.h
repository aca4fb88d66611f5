// This lives in core now, beside the saved game that uses it. It stays for code written before the move:
// include the new path.
#pragma once

#include "core/singleton.h"

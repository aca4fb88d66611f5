// The popups' keys and arguments live in core, so that the battle can name and feed a popup too.
#pragma once

#include "core/popup_key.h"

// The popups' arguments live in core, so that the battle can name and feed a popup too.
#pragma once

#include "core/popup_arguments.h"

// The social network's user record lives in online now, beside the login that reads it. This stays for code
// written before the move: include the new path.
#pragma once

#include "online/session/fb_user.h"

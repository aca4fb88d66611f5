/*
 * Passes the server-push flag, defined inline in the header, to RUN_WIDE.
 */
#include "meta/shop/iap_callback_manager.h"

#include "core/prelude.h"

namespace korvane {

RUN_WIDE(IAPCallbackManager::isServerPush);

}  // namespace korvane

// `drive content`: builds every template and scene without running it.
#pragma once

#include "drive/report.h"

namespace drive {

void CheckContent(Report& report);

}  // namespace drive

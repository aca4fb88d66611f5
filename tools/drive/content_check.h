// `drive content`: builds every template and scene without running it.
#pragma once

#include <string>

#include "drive/report.h"

namespace drive {

// The server's words are those of server/lib/spanish.json unless another table of the same form is named.
void CheckContent(Report& report, const std::string& serverWords = "");

}  // namespace drive

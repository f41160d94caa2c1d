// The whole document as JSON: records in list order, fields by name.
#pragma once

#include "model/VemoraDoc.h"

#include <nlohmann/json.hpp>

namespace cli {
nlohmann::json DocumentToJson(const CDocumentRecords& records);
}

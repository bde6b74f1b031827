#pragma once

#include "content/LoadContext.h"
#include "content/TemplateData.h"

namespace engine::content_detail {

// Holds a parsed tree to the caps of ContentLimits that no single field shows: components per
// object, physics bodies per file, and bodies piled into one spot (positions taken through
// every parent's transform). Each problem names the file and the object. Returns false when
// anything was reported.
bool CheckTreeCaps(LoadContext& ctx, const TemplateData& data);

}  // namespace engine::content_detail

#pragma once

#include "content/LoadContext.h"
#include "content/TemplateData.h"

namespace engine::content_detail {

// Builds a parsed tree once in a scratch scene that never runs a hook, reading every
// component's fields through its own Reflect. That one build finds every field problem,
// unknown key, failed Require, missing asset and unassignable link, and leaves the checked
// values in `data` for every later instantiation. Returns false when anything was reported.
bool CheckTree(LoadContext& ctx, TemplateData& data);

}  // namespace engine::content_detail

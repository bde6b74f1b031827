#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "content/LoadContext.h"
#include "content/TemplateData.h"

namespace engine::content_detail {

enum class FileKind { Template, Scene };

// Everything between a content file's text and a tree ready to instantiate: caps, JSON parse,
// template expansion, checks. Returns null when anything was reported to ctx.errors.
std::unique_ptr<TemplateData> ReadContentFile(LoadContext& ctx, std::string_view text,
                                              std::string name, std::string fileLabel,
                                              FileKind kind);

}  // namespace engine::content_detail

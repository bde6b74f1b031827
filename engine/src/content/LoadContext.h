#pragma once

#include "engine/content/AssetStore.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"

namespace engine::content_detail {

// What reading one content file needs: the classes it may name, the assets it may use, and
// where its problems go.
struct LoadContext {
    const ComponentRegistry& registry;
    AssetStore& store;
    ContentErrors& errors;
};

}  // namespace engine::content_detail

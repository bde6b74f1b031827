#pragma once

#include <cstdint>

#include "engine/core/ObjectId.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

// The state of one tween inside the Tweens pool. Game code never sees it: it holds Tween
// handles. Records live in fixed blocks and never move; a record's generation changes when
// its tween ends, which is what makes old handles harmless.
struct TweenRecord {
    enum class State : uint8_t {
        Free,  // in the free list
        Live,  // waiting for its delay or playing
        Dead,  // ended; storage released once no tween code is running
    };

    uint32_t generation = 1;
    State state = State::Free;
    bool started = false;  // the start value has been read
    bool unscaled = false;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    int loops = 1;  // one-way passes; negative = endless
    float duration = 0.0f;
    float delay = 0.0f;

    // The clocks when the tween was created; it first advances in a later frame.
    int64_t bornFrame = 0;
    double bornTime = 0.0;
    double bornUnscaledTime = 0.0;

    ObjectId targetObject;
    ObjectId targetComponent;
    ObjectId callbackOwner;  // the component a member-function callback belongs to
    ObjectId callbackOwnerObject;

    TweenDriverSlot driver;
    TweenCallback onComplete;
};

}  // namespace engine

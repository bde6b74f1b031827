#pragma once

#include "engine/core/Component.h"

namespace app {

// Destroys its object some seconds after Arm (the demo launcher's balls).
class Expiry : public engine::Component {
    COMPONENT_TYPE(Expiry)
public:
    void Arm(float seconds) { Invoke("Expire", seconds, &Expiry::Expire); }
    void Expire();
};

}  // namespace app

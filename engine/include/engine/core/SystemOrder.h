#pragma once

namespace engine {

// The one order in which a scene's systems run each frame phase, whatever order they were
// first asked for in. Lower runs first; equal numbers keep creation order.
//
//   system              order  phases it takes part in
//   Platform             0     none (services)
//   Resources            1     none
//   Pools                2     none
//   PhysicsWorld         10    Physics: fixed steps, then contact events
//   Tweens               20    Tween: tweens advance, completions run
//   ParticleSimulation   30    LateFrame: effects step, then their stopped events go out
//   UiSystem             40    Input: a released button runs its handlers (it is alone there);
//                              LateFrame: canvases are laid out
//   AudioSystem          50    LateFrame: voices take their sources' settings, ended ones go
//   RenderWorld          60    none (the frontend reads it when it draws)
//
// LateFrame is the phase with several takers: particles go first, so whatever a stopped
// handler does (despawn its effect, start or stop a sound, move a widget) is laid out and
// heard in the same frame. A system without a number of its own (a test probe) runs after all
// of these; a frontend system that brackets another (the physics timer) takes the numbers
// beside it.
struct SystemOrder {
    SystemOrder() = delete;

    static constexpr int kPlatform = 0;
    static constexpr int kResources = 1;
    static constexpr int kPools = 2;
    static constexpr int kPhysics = 10;
    static constexpr int kTweens = 20;
    static constexpr int kParticles = 30;
    static constexpr int kUi = 40;
    static constexpr int kAudio = 50;
    static constexpr int kRender = 60;
    static constexpr int kUnordered = 1000;
};

// A system's place in the table: its class's kOrder, or kUnordered when it declares none.
template <class T>
constexpr int SystemOrderOf() {
    if constexpr (requires { T::kOrder; })
        return T::kOrder;
    else
        return SystemOrder::kUnordered;
}

}  // namespace engine

#include "PlayBot.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/firing/Brick.h"
#include "game/player/Gate.h"
#include "game/player/Player.h"
#include "game/player/PowerBox.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"
#include "game/words/GameLayers.h"

namespace app {

namespace {

using game::Constants;

constexpr glm::vec2 kSteerPoint{0.5f, 0.35f};    // where the finger rests, fractions of the screen
constexpr glm::vec2 kMeterTapPoint{0.5f, 0.6f};  // clear of every widget while the meter runs
constexpr float kStartDrag = 0.02f;              // screen widths: well past the 0.35 % threshold
constexpr int kStartDragPatience = 30;           // frames before a start drag is tried again
constexpr int kMeterTapPeriod = 3;               // frames per tap: ten taps a second at 30 fps
constexpr float kSteerPerWidth = 10.0f;          // sideways metres per screen width of drag

// Steering choices across the lane, and what the bot looks at ahead of the vehicle.
constexpr float kLaneHalf = 2.0f;
constexpr float kOffsetStep = 0.25f;
constexpr float kSampleStep = 0.25f;  // metres between track samples ahead
constexpr float kLookAhead = 14.0f;
constexpr float kTrackReach = 6.0f;   // metres from the track at most of what is beside it
constexpr float kWallReach = 8.5f;    // bricks closer than this must not be in the way
constexpr float kBodyBottom = 0.55f;  // world heights of the vehicle's crash-prone body
constexpr float kBodyTop = 1.9f;
constexpr float kBodyHalfWidth = 1.1f;  // half the vehicle, half a brick and a margin
constexpr float kGateHalfWidth = 1.0f;
constexpr float kBoxHalfWidth = 0.7f;
constexpr float kSwitchMargin = 0.3f;  // a new offset must be this much better to be taken

float GateValue(Constants::GateType type) {
    switch (type) {
        case Constants::GateType::GainPower:
            return -6.0f;
        case Constants::GateType::GainFireRate:
            return -4.0f;
        case Constants::GateType::GainRange:
            return -3.0f;
        case Constants::GateType::LosePower:
        case Constants::GateType::LoseFireRate:
        case Constants::GateType::LoseRange:
            return 6.0f;
    }
    return 0.0f;
}

// The track ahead of the vehicle, sampled every kSampleStep metres, for placing objects by
// distance ahead and offset to the right.
class TrackAhead {
public:
    TrackAhead(const engine::Spline& spline, float from) {
        for (float d = 0.0f; d <= kLookAhead && from + d <= spline.Length(); d += kSampleStep) {
            _samples.push_back(spline.EvaluateAtDistance(from + d));
            const glm::vec3 at = _samples.back().position;
            _low = glm::min(_low, glm::vec2(at.x, at.z));
            _high = glm::max(_high, glm::vec2(at.x, at.z));
        }
    }
    // False for a point that is not beside the track ahead.
    bool Place(glm::vec3 p, float& ahead, float& offset) const {
        // Most of a level lies far from the stretch ahead: a point farther than the reach
        // (and a margin) from the samples' bounds is near none of them.
        constexpr float kBoundsReach = kTrackReach + 0.5f;
        if (p.x < _low.x - kBoundsReach || p.x > _high.x + kBoundsReach ||
            p.z < _low.y - kBoundsReach || p.z > _high.y + kBoundsReach) {
            return false;
        }
        float best = kTrackReach * kTrackReach;
        bool found = false;
        for (size_t i = 0; i < _samples.size(); ++i) {
            const glm::vec3 d = p - _samples[i].position;
            const float flat = d.x * d.x + d.z * d.z;
            if (flat < best) {
                best = flat;
                ahead = static_cast<float>(i) * kSampleStep;
                offset = glm::dot(d, _samples[i].Right());
                found = true;
            }
        }
        return found;
    }

private:
    std::vector<engine::SplineSample> _samples;
    glm::vec2 _low{std::numeric_limits<float>::max()};  // the samples' bounds, x and z
    glm::vec2 _high{std::numeric_limits<float>::lowest()};
};

}  // namespace

PlayBot::PlayBot(engine::Scene& scene, PlayBotSettings settings)
    : _scene(scene), _settings(settings), _watcher(scene) {}

glm::vec2 PlayBot::Pixels(float x, float y) const {
    const engine::Input& input = _scene.Input();
    return {x * static_cast<float>(input.screenWidth), y * static_cast<float>(input.screenHeight)};
}

void PlayBot::TapButtonOf(const engine::Component& widget) {
    const auto* button = widget.GetComponent<engine::Button>();
    if (!button)
        return;
    // Where the button is on screen: the first point of a grid that hits it.
    auto& ui = _scene.System<engine::UiSystem>();
    for (float y = 0.02f; y < 1.0f; y += 0.04f) {
        for (float x = 0.02f; x < 1.0f; x += 0.04f) {
            if (ui.Raycast(Pixels(x, y)).button == button) {
                _tapAt = Pixels(x, y);
                _scene.Input().Press(_tapAt);
                _tapPressed = true;
                return;
            }
        }
    }
}

bool PlayBot::AnswerRatePanel() {
    game::GameController& controller = *game::GameController::Instance;
    engine::Image* panel = controller.rateUsPanel.Get();
    if (!panel || !panel->gameObject().ActiveInHierarchy())
        return false;
    engine::Transform* box = panel->transform().GetChild(0);
    if (_tapPressed || !box || box->LocalScale().x < 0.99f)
        return true;  // still opening, or a tap under way
    engine::RectTransform* submit = controller.rateUsButton.Get();
    auto* submitButton = submit ? submit->GetComponent<engine::Button>() : nullptr;
    if (submitButton && submitButton->interactable) {
        TapButtonOf(*submitButton);
    } else if (controller.rateUsStars.size() > 2 && controller.rateUsStars[2].Get()) {
        // A star's button is on the star or above its lit image.
        if (auto* star = controller.rateUsStars[2]->GetComponentInParent<engine::Button>())
            TapButtonOf(*star);
    }
    return true;
}

void PlayBot::FindLevelParts(const game::Level& level) {
    if (level.gameObject().Id() == _partsLevel)
        return;
    _partsLevel = level.gameObject().Id();
    auto find = [&](auto& parts) {
        using Part = typename std::remove_reference_t<decltype(parts)>::value_type;
        std::vector<std::remove_pointer_t<decltype(std::declval<Part>().Get())>*> found;
        level.gameObject().GetComponentsInChildren(found, true);  // activity is asked at use
        parts.assign(found.begin(), found.end());
    };
    find(_bricks);
    find(_gates);
    find(_boxes);
}

bool PlayBot::StillInLevel(const engine::Component* part, const game::Level& level) const {
    return part && part->gameObject().ActiveInHierarchy() &&
           part->transform().IsChildOf(level.transform());
}

float PlayBot::SteeringTarget(const game::Player& player, const game::Level& level) {
    const engine::SplineFollower* follower = player.Follower();
    const engine::SplineComputer* computer = level.MainSpline();
    if (!follower || !computer)
        return _target;
    const engine::Spline& spline = computer->Spline();
    const TrackAhead ahead(spline, spline.PercentToDistance(follower->Percent()));

    constexpr int kChoices = static_cast<int>(2.0f * kLaneHalf / kOffsetStep) + 1;
    std::array<float, kChoices> cost{};
    auto offsetOf = [](int i) { return -kLaneHalf + kOffsetStep * static_cast<float>(i); };
    for (int i = 0; i < kChoices; ++i)
        cost[i] = 0.05f * std::abs(offsetOf(i)) + 0.15f * std::abs(offsetOf(i) - _target);
    auto addWithin = [&](float offset, float halfWidth, float value) {
        for (int i = 0; i < kChoices; ++i) {
            if (std::abs(offset - offsetOf(i)) < halfWidth)
                cost[i] += value;
        }
    };

    FindLevelParts(level);
    for (const engine::Ref<game::Brick>& part : _bricks) {
        const game::Brick* brick = part.Get();
        if (!StillInLevel(brick, level))
            continue;
        const engine::GameObject& o = brick->gameObject();
        const glm::vec3 p = o.transform().Position();
        float along = 0.0f, offset = 0.0f;
        if (brick->AlreadyHit() || o.Layer() != game::GameLayers::kObstacle || p.y < kBodyBottom ||
            p.y > kBodyTop || !ahead.Place(p, along, offset) || along < 0.2f || along > kWallReach)
            continue;
        addWithin(offset, kBodyHalfWidth, 1.0f + (kWallReach - along));
    }
    for (const engine::Ref<game::Gate>& part : _gates) {
        const game::Gate* gate = part.Get();
        if (!StillInLevel(gate, level))
            continue;
        const auto* trigger = gate->GetComponent<engine::Collider>();
        float along = 0.0f, offset = 0.0f;
        if (gate->IsDisabled() || !trigger ||
            !ahead.Place(gate->transform().TransformPoint(trigger->Center()), along, offset))
            continue;
        addWithin(offset, kGateHalfWidth, GateValue(gate->type));
    }
    for (const engine::Ref<game::PowerBox>& part : _boxes) {
        const game::PowerBox* box = part.Get();
        if (!StillInLevel(box, level))
            continue;
        const auto* trigger = box->GetComponent<engine::SphereCollider>();
        float along = 0.0f, offset = 0.0f;
        if (!trigger || !trigger->IsEnabled() ||
            !ahead.Place(box->transform().Position(), along, offset))
            continue;
        addWithin(offset, kBoxHalfWidth, -3.0f);
    }

    int best = 0;
    int current = 0;
    for (int i = 0; i < kChoices; ++i) {
        if (cost[i] < cost[best])
            best = i;
        if (std::abs(offsetOf(i) - _target) < std::abs(offsetOf(current) - _target))
            current = i;
    }
    return cost[best] < cost[current] - kSwitchMargin ? offsetOf(best) : _target;
}

void PlayBot::Steer(game::Player& player) {
    game::GameController& controller = *game::GameController::Instance;
    if (game::Level* level = controller.CurrentLevel())
        _target = SteeringTarget(player, *level);
    const float x = _anchorX + _target / kSteerPerWidth;
    _scene.Input().MoveTo(Pixels(x, kSteerPoint.y));
}

bool PlayBot::MeterOpen(const game::Level& level) const {
    const engine::Transform* end = level.End();
    const auto* canvas = end ? end->gameObject().GetComponentInChildren<engine::Canvas>() : nullptr;
    return canvas && canvas->transform().LocalScale().x > 0.001f;
}

void PlayBot::BeforeFrame() {
    _watcher.BeforeFrame();
    game::GameController* controller = game::GameController::Instance;
    if (!controller || Done())
        return;
    engine::Input& input = _scene.Input();
    if (_tapPressed) {
        // The press of a button tap went down last frame: lift the finger on the same spot.
        input.MoveTo(_tapAt);
        input.Release();
        _tapPressed = false;
        return;
    }
    game::Player* player = controller->Player();
    game::Level* level = controller->CurrentLevel();
    engine::RectTransform* over = controller->overButton.Get();
    const bool endScreen = over && over->gameObject().ActiveInHierarchy();
    ++_phaseFrames;
    auto enter = [this](Phase phase) {
        _phase = phase;
        _phaseFrames = 0;
    };

    switch (_phase) {
        case Phase::WaitForStart:
            if (AnswerRatePanel())
                break;
            if (player && controller->gameState == Constants::GameState::WaitingForInput &&
                controller->CanInteract()) {
                enter(Phase::StartDrag);
            }
            break;
        case Phase::StartDrag:
            if (_phaseFrames == 1) {
                input.Press(Pixels(kSteerPoint.x, kSteerPoint.y));
                _held = true;
            } else if (_phaseFrames == 2) {
                input.MoveTo(Pixels(kSteerPoint.x + kStartDrag, kSteerPoint.y));
            } else if (controller->gameState == Constants::GameState::Playing) {
                // The run starts with the finger where it is now and the vehicle in the middle.
                _anchorX = kSteerPoint.x + kStartDrag;
                _target = 0.0f;
                enter(Phase::Steer);
            } else if (_phaseFrames > kStartDragPatience) {
                input.Release();
                _held = false;
                enter(Phase::WaitForStart);
            }
            break;
        case Phase::Steer:
            if (endScreen) {
                enter(Phase::EndScreen);
            } else if (level && MeterOpen(*level)) {
                input.Release();
                _held = false;
                enter(Phase::Tap);
            } else if (player && _settings.steer) {
                Steer(*player);
            }
            break;
        case Phase::Tap:
            if (endScreen) {
                enter(Phase::EndScreen);
            } else if (_phaseFrames % kMeterTapPeriod == 0) {
                input.Press(Pixels(kMeterTapPoint.x, kMeterTapPoint.y));
            } else if (_phaseFrames % kMeterTapPeriod == 1) {
                input.Release();
            }
            break;
        case Phase::EndScreen: {
            if (_held) {
                input.Release();
                _held = false;
                break;
            }
            auto* button = over ? over->GetComponent<engine::Button>() : nullptr;
            if (!button || !button->interactable)
                break;
            TapButtonOf(*button);
            if (_tapPressed)
                enter(Phase::WaitForNext);
            break;
        }
        case Phase::WaitForNext:
            break;  // the watcher sees the next level's vehicle come
    }
}

void PlayBot::AfterFrame() {
    _watcher.AfterFrame();
}

}  // namespace app

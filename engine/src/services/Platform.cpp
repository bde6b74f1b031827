#include "engine/services/Platform.h"

#include "engine/services/DefaultSocialSdk.h"
#include "engine/services/DesktopHaptics.h"
#include "engine/services/FileAnalyticsSink.h"

namespace engine {

Platform::Platform(Scene& /*scene*/) {}

Platform::~Platform() = default;

AnalyticsSink& Platform::Analytics() {
    if (!_analytics)
        _analytics = std::make_unique<FileAnalyticsSink>(_application.DataFolder());
    return *_analytics;
}

void Platform::SetAnalytics(std::unique_ptr<AnalyticsSink> analytics) {
    _analytics = std::move(analytics);
}

SocialSdk& Platform::Social() {
    if (!_social)
        _social = std::make_unique<DefaultSocialSdk>();
    return *_social;
}

void Platform::SetSocial(std::unique_ptr<SocialSdk> social) {
    _social = std::move(social);
}

Haptics& Platform::Haptics() {
    if (!_haptics)
        _haptics = std::make_unique<DesktopHaptics>();
    return *_haptics;
}

void Platform::SetHaptics(std::unique_ptr<engine::Haptics> haptics) {
    _haptics = std::move(haptics);
}

}  // namespace engine

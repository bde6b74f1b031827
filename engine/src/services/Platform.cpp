/*
 * Hands out a scene's services, building a default for each on the first request and keeping it. A
 * setter replaces the stored service and destroys the old one, so references from earlier getter
 * calls end with it. Setting null brings a default back on the next request. Analytics takes its
 * folder, and the save store its choice of file system, from DataFolder() at the time they are
 * built.
 */
#include "engine/services/Platform.h"

#include "engine/save/SaveStore.h"
#include "engine/services/DefaultSocialSdk.h"
#include "engine/services/DesktopHaptics.h"
#include "engine/services/FileAnalyticsSink.h"
#include "services/DiscardingFileSystem.h"

namespace engine {

Platform::Platform(Scene& scene) : _scene(scene) {}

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

Clock& Platform::Clock() {
    if (!_clock)
        _clock = std::make_unique<SceneTimeClock>(_scene);
    return *_clock;
}

void Platform::SetClock(std::unique_ptr<engine::Clock> clock) {
    _clock = std::move(clock);
}

SaveStore& Platform::SaveStore() {
    if (!_saveStore) {
        const std::string& folder = _application.DataFolder();
        if (folder.empty()) {
            // The store is given a reference to this object, so the platform owns it as a member
            // and reuses it if the store is built again.
            if (!_saveFiles)
                _saveFiles = std::make_unique<DiscardingFileSystem>();
            _saveStore = std::make_unique<engine::SaveStore>(folder, *_saveFiles);
        } else {
            _saveStore = std::make_unique<engine::SaveStore>(folder);
        }
    }
    return *_saveStore;
}

void Platform::SetSaveStore(std::unique_ptr<engine::SaveStore> store) {
    _saveStore = std::move(store);
}

}  // namespace engine

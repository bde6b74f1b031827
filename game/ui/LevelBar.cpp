#include "game/ui/LevelBar.h"

#include <array>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/player/ETFXRotation.h"
#include "game/session/AnalyticsController.h"
#include "game/session/GameController.h"
#include "game/ui/Widgets.h"

// Times in the comments are tween delays from the call.

namespace game {

namespace {

// Anchored y of the banner on screen and parked above it, in interface units.
constexpr float kBannerShownY = -93.0f;
constexpr float kBannerParkedY = 480.0f;
constexpr float kSettingsButtonShownX = 70.0f;

// The marker's anchored x for each slot; slot n shows the completed marks of slots 0 to n-1.
constexpr std::array<float, 5> kMarkerX = {-218.0f, -108.0f, 0.0f, 110.0f, 220.0f};
constexpr glm::vec3 kCompletedMarkShown{0.22f, 0.22f, 0.0f};
constexpr float kCompletedMarkGrown = 0.22f;
constexpr float kCompletedMarkPulse = 0.32f;
constexpr glm::vec3 kCompletedMarkTilt{0.0f, 0.0f, 8.0f};  // degrees

// What tells a bonus level from a normal one on the banner.
struct BannerLook {
    const char* captionPrefix;
    const char* captionSuffix;
    float markerScale;  // set up at the start of the level (z stays 0)
    glm::vec2 markerSize;
    float markerPulseScale;  // the marker breathes between markerScale and this
};
constexpr BannerLook kNormalLook{"LEVEL ", "", 0.45f, {100.0f, 100.0f}, 0.36f};
constexpr BannerLook kBonusLook{"LVL ", " - BONUS", 0.55f, {100.0f, 62.0f}, 0.64f};

constexpr float kMarkerPulseSeconds = 0.65f;

// The end animations' shared steps.
constexpr float kCaptionSwapDelay = 0.6f;      // the caption is faint: its text changes
constexpr float kCaptionRevealSeconds = 0.4f;  // the result is revealed letter by letter

// Reveals the result letter by letter over an empty caption. The caption is blanked by a
// 0.01 s text tween that starts in the same frame; when that frame falls inside its 0.01 s the
// caption still shows the old text, so the reveal must not read its start from the caption.
engine::Tween RevealResult(engine::Tweens& tweens, engine::Text& caption, std::string result) {
    return tweens
        .Text(
            caption, [] { return std::string(); },
            [text = &caption](const std::string& shown) { text->text = shown; }, std::move(result),
            kCaptionRevealSeconds)
        .SetDelay(kCaptionSwapDelay);
}

engine::Sprite* RandomSprite(engine::Random& random, const std::vector<engine::Sprite*>& sprites) {
    if (sprites.empty())
        return nullptr;
    return sprites[random.Range(0, static_cast<int>(sprites.size()))];
}

// Stops the marker's breathing (a transform tween) and anything else aimed at it, without
// letting them finish.
void KillMarkerTweens(engine::Tweens& tweens, engine::RectTransform& marker) {
    tweens.Kill(marker);
    tweens.Kill(marker.transform());
}

}  // namespace

void LevelBar::LevelsBarTween(int levelIndex, int levelNumber, bool bonus) {
    engine::Tweens& tweens = scene().System<engine::Tweens>();
    const GameController& c = *_controller;
    const BannerLook& look = bonus ? kBonusLook : kNormalLook;

    _controller->FadeOut();

    if (engine::RectTransform* banner = c.levelsBarRoot.Get()) {
        if (auto* image = SiblingOf<engine::Image>(banner))
            image->color = Constants::BlueOpaque;
        banner->transform().SetLocalScale(glm::vec3(1.0f));
        banner->anchoredPosition = glm::vec2(0.0f, kBannerParkedY);
        engine::TweenAnchoredY(tweens, *banner, kBannerShownY, 0.15f).SetDelay(0.6f);
        // A bump on arrival.
        tweens.Scale(banner->transform(), 1.05f, 0.15f)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetDelay(0.75f);
    }

    engine::Text* caption = c.levelsBarLevelText.Get();
    if (caption) {
        caption->text = look.captionPrefix + std::to_string(levelNumber) + look.captionSuffix;
        caption->color = Constants::WhiteTransparent;
    }

    if (engine::RectTransform* button = c.settingsButton.Get()) {
        engine::TweenAnchoredX(tweens, *button, kSettingsButtonShownX, 0.2f).SetDelay(0.975f);
        SetInteractable(button, true);
    }

    if (caption) {
        engine::TweenAlpha(tweens, *caption, 1.0f, 0.15f).SetDelay(0.725f);
        tweens.Scale(caption->transform(), 1.1f, 0.3f)
            .SetDelay(0.95f)
            .SetLoops(2, engine::LoopType::Yoyo);
    }

    engine::RectTransform* marker = c.levelsBarCurrentLevelIndicator.Get();
    if (marker) {
        KillMarkerTweens(tweens, *marker);
        marker->transform().SetLocalScale(glm::vec3(look.markerScale, look.markerScale, 0.0f));
    }

    _currentLevelIndex = levelIndex;

    // Another slot number leaves the marks and the marker's place as they were.
    if (levelIndex >= 0 && levelIndex < static_cast<int>(kMarkerX.size())) {
        for (int slot = 0; slot < static_cast<int>(kMarkerX.size()); ++slot) {
            if (slot >= static_cast<int>(c.completedIndicators.size()))
                break;
            if (engine::RectTransform* mark = c.completedIndicators[slot].Get()) {
                mark->transform().SetLocalScale(slot < levelIndex ? kCompletedMarkShown
                                                                  : glm::vec3(0.0f));
            }
        }
        if (marker) {
            if (auto* image = SiblingOf<engine::Image>(marker))
                image->sprite = c.levelsBarIndicatorNormalSprite;
            marker->anchoredPosition = glm::vec2(kMarkerX[levelIndex], 0.0f);
        }
    }

    if (marker) {
        marker->sizeDelta = look.markerSize;
        tweens.Scale(marker->transform(), look.markerPulseScale, kMarkerPulseSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void LevelBar::LevelsBarWinTween(int levelNumber) {
    engine::Tweens& tweens = scene().System<engine::Tweens>();
    const GameController& c = *_controller;
    if (AnalyticsController* analytics = AnalyticsController::Instance)
        analytics->LogLevelComplete(levelNumber);
    if (engine::Image* face = c.emoji.Get())
        face->sprite = RandomSprite(scene().Random(), c.happyEmojis);

    if (engine::RectTransform* banner = c.levelsBarRoot.Get()) {
        engine::TweenAnchoredPosition(tweens, *banner, glm::vec2(0.0f, kBannerShownY), 0.15f);
        tweens.Scale(banner->transform(), 1.0f, 0.15f).SetDelay(0.15f);
    }

    Invoke("PlayLevelCompletedSound", 0.3f, &LevelBar::PlayLevelCompletedSound);

    if (engine::RectTransform* marker = c.levelsBarCurrentLevelIndicator.Get()) {
        KillMarkerTweens(tweens, *marker);
        tweens.Scale(marker->transform(), 0.0f, 0.15f).SetDelay(0.3f);
    }

    engine::Text* caption = c.levelsBarLevelText.Get();
    if (caption) {
        engine::TweenAlpha(tweens, *caption, 0.0f, 0.3f).SetDelay(0.3f);
        engine::TweenText(tweens, *caption, "", 0.01f).SetDelay(kCaptionSwapDelay);
    }

    engine::RectTransform* mark = nullptr;
    if (_currentLevelIndex >= 0 &&
        _currentLevelIndex < static_cast<int>(c.completedIndicators.size()))
        mark = c.completedIndicators[_currentLevelIndex].Get();
    if (mark)
        tweens.Scale(mark->transform(), kCompletedMarkGrown, 0.3f).SetDelay(0.3f);

    if (engine::Image* rays = c.winRays.Get()) {
        engine::TweenAlpha(tweens, *rays, 1.0f, 0.3f).SetDelay(0.6f);
        if (auto* rotation = rays->GetComponent<ETFXRotation>())
            rotation->SetEnabled(true);
    }

    if (engine::Image* face = c.emoji.Get()) {
        tweens.Scale(face->transform(), 1.1f, 0.3f).SetDelay(0.6f);
        tweens.Scale(face->transform(), 1.0f, 0.15f).SetDelay(0.9f);
    }

    if (caption) {
        engine::TweenAlpha(tweens, *caption, 1.0f, 0.3f).SetDelay(kCaptionSwapDelay);
        RevealResult(tweens, *caption, "LV " + std::to_string(levelNumber) + " COMPLETED!");
    }

    if (mark) {
        tweens.Scale(mark->transform(), kCompletedMarkPulse, 0.15f)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetDelay(0.6f);
        // The tilt ends the animation, 0.6 s after the call.
        tweens.LocalRotate(mark->transform(), kCompletedMarkTilt, 0.15f)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetDelay(0.3f)
            .OnComplete(*this, &LevelBar::BringEndUi);
    } else {
        // Without the mark the end screen still comes, at the same moment.
        Invoke("BringEndUi", 0.6f, &LevelBar::BringEndUi);
    }
}

void LevelBar::LevelsBarLoseTween(int levelNumber) {
    engine::Tweens& tweens = scene().System<engine::Tweens>();
    const GameController& c = *_controller;
    if (AnalyticsController* analytics = AnalyticsController::Instance)
        analytics->LogLevelFail(levelNumber);
    if (engine::Image* face = c.emoji.Get())
        face->sprite = RandomSprite(scene().Random(), c.sadEmojis);

    if (engine::RectTransform* banner = c.levelsBarRoot.Get())
        engine::TweenAnchoredY(tweens, *banner, kBannerShownY, 0.15f);

    Invoke("PlayLevelFailedSound", 0.15f, &LevelBar::PlayLevelFailedSound);

    if (engine::RectTransform* banner = c.levelsBarRoot.Get())
        tweens.Scale(banner->transform(), 1.0f, 0.15f).SetDelay(0.15f);

    engine::Text* caption = c.levelsBarLevelText.Get();
    if (caption) {
        engine::TweenAlpha(tweens, *caption, 0.0f, 0.3f).SetDelay(0.3f);
        engine::TweenText(tweens, *caption, "", 0.01f).SetDelay(kCaptionSwapDelay);
    }

    if (engine::Image* face = c.emoji.Get()) {
        tweens.Scale(face->transform(), 1.1f, 0.3f).SetDelay(0.6f);
        tweens.Scale(face->transform(), 1.0f, 0.15f).SetDelay(0.9f);
    }

    if (caption) {
        engine::TweenAlpha(tweens, *caption, 1.0f, 0.3f).SetDelay(kCaptionSwapDelay);
        // The reveal ends the animation, 1.0 s after the call.
        RevealResult(tweens, *caption, "LV " + std::to_string(levelNumber) + " FAILED")
            .OnComplete(*this, &LevelBar::BringEndUi);
    } else {
        Invoke("BringEndUi", kCaptionSwapDelay + kCaptionRevealSeconds, &LevelBar::BringEndUi);
    }
}

void LevelBar::PlayLevelCompletedSound() {
    _controller->PlayLevelCompletedSound();
}

void LevelBar::PlayLevelFailedSound() {
    _controller->PlayLevelFailedSound();
}

void LevelBar::BringEndUi() {
    _controller->BringEndUi();
}

}  // namespace game

/*
 * Decides after each soak level whether kept objects, pooled instances or resident memory have
 * outgrown the warm-up. Check first lets a warm-up level raise the stored peaks, then, past the
 * settling levels, compares the sample with bounds worked out from them and returns the first one
 * passed. Levels outside the warm-up raise nothing, so slow growth cannot carry its own bound
 * along.
 */
#include "SoakMonitor.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

double Megabytes(size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

std::string SoakSample::Line() const {
    char text[200];
    std::snprintf(text, sizeof text,
                  "soak: level=%d played=%s result=%s rss=%.1fMB peak=%.1fMB objects=%zu kept=%zu "
                  "pooled=%d",
                  level, levelName.c_str(), result.c_str(), Megabytes(residentBytes),
                  Megabytes(peakBytes), objects, objectsKept, pooled);
    return text;
}

// The share is cut to a whole number: with the default limits a peak of 53 allows 53 + 13 + 16 =
// 82.
size_t SoakMonitor::CountBound(size_t peak) const {
    return peak + static_cast<size_t>(static_cast<double>(peak) * _limits.countShare) +
           static_cast<size_t>(_limits.countExtra);
}

std::optional<std::string> SoakMonitor::Check(const SoakSample& sample, SoakWarmUp warmUp) {
    if (warmUp != SoakWarmUp::None) {
        ++_warmUpLevels;
        _peak.residentBytes = std::max(_peak.residentBytes, sample.residentBytes);
        _peak.pooled = std::max(_peak.pooled, sample.pooled);
    }
    if (warmUp == SoakWarmUp::Settling) {
        ++_settlingLevels;
        _peak.objectsKept = std::max(_peak.objectsKept, sample.objectsKept);
        return std::nullopt;
    }
    char text[200];
    auto overCount = [&](const char* what, size_t value, size_t peak, int levels) {
        std::snprintf(text, sizeof text,
                      "%s: %zu after level %d, bound %zu (peak %zu in %d warm-up levels)", what,
                      value, sample.level, CountBound(peak), peak, levels);
        return std::string(text);
    };
    // Checked for a new level too, since only settling levels raise this peak; hence their
    // separate count in the message.
    if (sample.objectsKept > CountBound(_peak.objectsKept))
        return overCount("kept objects", sample.objectsKept, _peak.objectsKept, _settlingLevels);
    if (warmUp == SoakWarmUp::NewLevel)
        return std::nullopt;
    // Negative counts become zero first; converted as they are, they would turn into huge sizes.
    const auto pooled = static_cast<size_t>(std::max(sample.pooled, 0));
    const auto pooledPeak = static_cast<size_t>(std::max(_peak.pooled, 0));
    if (pooled > CountBound(pooledPeak))
        return overCount("pooled", pooled, pooledPeak, _warmUpLevels);
    // With the default slack a peak of 24 MB allows 40 MB; exactly that much still passes.
    const size_t residentBound = _peak.residentBytes + _limits.residentSlackBytes;
    if (sample.residentBytes > residentBound) {
        std::snprintf(text, sizeof text,
                      "rss: %.1fMB after level %d, bound %.1fMB (peak %.1fMB in %d warm-up "
                      "levels, plus %.1fMB)",
                      Megabytes(sample.residentBytes), sample.level, Megabytes(residentBound),
                      Megabytes(_peak.residentBytes), _warmUpLevels,
                      Megabytes(_limits.residentSlackBytes));
        return std::string(text);
    }
    return std::nullopt;
}

}  // namespace app

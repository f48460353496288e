/*
 * Collects the specs of each image family, indexes them by stem, and returns those that
 * embeddedImageStems lists, in that order.
 */
#include "image_catalogue.hpp"

#include "embedded_names.hpp"
#include "paint.hpp"

#include <map>

namespace assetgen {

std::vector<ImageSpec> embeddedImageSpecs(std::vector<std::string>* missing) {
    SpecList all;
    addPlayerImages(all);
    addBallImages(all);
    addCreatureImages(all);
    addTerrainImages(all);
    addBlockImages(all);
    addMechanismImages(all);
    addPropImages(all);
    addIconImages(all);
    addSkyImages(all);
    addWaterImages(all);
    addParticleImages(all);
    std::map<std::string, ImageSpec> byStem;
    // The first spec with a given stem wins; emplace ignores later duplicates.
    for (auto& spec : all) byStem.emplace(spec.stem, std::move(spec));
    std::vector<ImageSpec> ordered;
    for (const auto& stem : embeddedImageStems()) {
        auto it = byStem.find(stem);
        // A stem without a spec is skipped, so the result can be shorter than the list.
        if (it == byStem.end()) {
            if (missing) missing->push_back(stem);
            continue;
        }
        ordered.push_back(it->second);
    }
    return ordered;
}

} // namespace assetgen

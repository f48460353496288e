/*
 * Turns the command-line choices into files, either one contact sheet for viewing or the full set
 * of embedded files, game files and generated sources. The catalogues supply lists of specs, which
 * are rendered or synthesised in parallel, encoded in memory and then written to disk. A contact
 * sheet request takes precedence over the other outputs. Write failures in the full run are
 * reported and remembered while the remaining files are still attempted.
 */
#include "generator.hpp"

#include "contact_sheet.hpp"
#include "embed_writer.hpp"
#include "embedded_names.hpp"
#include "gui_assets.hpp"
#include "image_catalogue.hpp"
#include "ogg_writer.hpp"
#include "parallel.hpp"
#include "png_writer.hpp"
#include "render.hpp"
#include "sound_catalogue.hpp"
#include "tile_set.hpp"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <sstream>

namespace assetgen {
namespace {

// Empty pieces are dropped, so "red,,blue" gives red and blue, and an empty text gives no
// prefixes, which selected() takes as a match for everything. Spaces are kept as part of a prefix.
std::vector<std::string> splitPrefixes(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

bool selected(const std::string& name, const std::vector<std::string>& prefixes) {
    if (prefixes.empty()) return true;
    for (const auto& p : prefixes) {
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test that does not scan the rest of the name.
        if (name.rfind(p, 0) == 0) return true;
    }
    return false;
}

int writeSheet(const Options& options) {
    const auto prefixes = splitPrefixes(options.only);
    std::vector<ImageSpec> specs = embeddedImageSpecs();
    for (auto& spec : gameImageSpecs()) specs.push_back(std::move(spec));
    specs.push_back(tileSetSpec());
    std::vector<ImageSpec> chosen;
    for (auto& spec : specs) {
        if (selected(spec.stem, prefixes)) chosen.push_back(std::move(spec));
    }
    // Sized before the parallel loop so that each job fills its own slot without a lock, and the
    // sheet keeps the catalogue order whichever job ends first.
    std::vector<SheetEntry> entries(chosen.size());
    parallelFor(chosen.size(), [&](std::size_t i) {
        const ImageSpec& s = chosen[i];
        entries[i] = SheetEntry{s.stem, renderImage(s), s.frameW, s.frameH, s.frames, columnsFor(s)};
    });
    if (entries.empty()) {
        std::fprintf(stderr, "assetgen: no image matches %s\n", options.only.c_str());
        return 1;
    }
    if (!writeFileAtomically(options.sheetFile, encodePng(makeContactSheet(entries, options.zoom)))) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", options.sheetFile.c_str());
        return 1;
    }
    return 0;
}

int writeAll(const Options& options) {
    namespace fs = std::filesystem;
    std::vector<std::string> missing;
    const std::vector<ImageSpec> images = embeddedImageSpecs(&missing);
    const std::vector<SoundSpec> sounds = embeddedSoundSpecs(&missing);
    // Both catalogues add to the same list, and it is checked before any file is written, so an
    // incomplete catalogue leaves the output folders untouched.
    if (!missing.empty()) {
        for (const auto& m : missing) std::fprintf(stderr, "assetgen: nothing makes %s\n", m.c_str());
        return 1;
    }
    std::vector<ImageSpec> gameImages;
    if (!options.gameDir.empty()) {
        gameImages = gameImageSpecs();
        gameImages.push_back(tileSetSpec());
    }

    // One job per file; jobs share nothing but the failure flag.
    std::atomic<bool> failed{false};
    std::mutex report;
    auto fail = [&](const std::string& path) {
        std::lock_guard<std::mutex> lock(report);
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        failed = true;
    };
    // Job numbers run through images, then sounds, then game images. With 3 images, 2 sounds and 4
    // game images, jobs 0-2, 3-4 and 5-8 belong to them. Without an embedded folder the count is
    // 0, and job i is simply game image i.
    const std::size_t embeddedJobs = options.embeddedDir.empty() ? 0 : images.size() + sounds.size();
    const std::size_t jobs = embeddedJobs + gameImages.size();
    parallelFor(jobs, [&](std::size_t i) {
        if (i < images.size() && embeddedJobs > 0) {
            const std::string path = embeddedImagePath(options.embeddedDir, images[i].stem);
            if (!writeFileAtomically(path, encodePng(renderImage(images[i])))) fail(path);
        } else if (i < embeddedJobs) {
            const SoundSpec& s = sounds[i - images.size()];
            const std::string path = embeddedSoundPath(options.embeddedDir, s.stem);
            if (!writeFileAtomically(path, encodeOgg(synthesize(s), s.loop))) fail(path);
        } else {
            const ImageSpec& s = gameImages[i - embeddedJobs];
            const std::string path = (fs::path(options.gameDir) / gameImagePath(s.stem)).string();
            if (!writeFileAtomically(path, encodePng(renderImage(s)))) fail(path);
        }
    });
    if (!options.gameDir.empty()) {
        for (const auto& [relative, text] : gameTextFiles()) {
            const std::string path = (fs::path(options.gameDir) / relative).string();
            if (!writeFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end()))) fail(path);
        }
    }
    // Needs both folders, because the generated assembler file refers to the embedded files by
    // path.
    if (!options.sourcesDir.empty() && !options.embeddedDir.empty()) {
        if (!writeEmbedSources(options.embeddedDir, options.sourcesDir)) {
            fail(options.sourcesDir);
        }
    }
    return failed ? 1 : 0;
}

} // namespace

int run(const Options& options) {
    if (!options.sheetFile.empty()) return writeSheet(options);
    // A sources folder alone is not enough to start a run and ends here with exit code 2.
    if (options.embeddedDir.empty() && options.gameDir.empty()) {
        std::fprintf(stderr, "usage: assetgen --embedded DIR --sources DIR --game DIR | --sheet FILE [--only P,...]\n");
        return 2;
    }
    return writeAll(options);
}

} // namespace assetgen

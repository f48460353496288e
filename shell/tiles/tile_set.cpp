/*
 * Resolves image names inside the maps folder, fills a tile set and picks the animation tile for a
 * given time. `Init` must run before `GetSequenceFrame`, which indexes `TotalFrames` with the same
 * row number as `Sequences`, so the two must change together.
 */
#include "shell/tiles/tile_set.hpp"

#include "platform/log.hpp"

#include <filesystem>

std::optional<std::string> tileImagePath(const std::string& identifier) {
    if (identifier.empty()) return std::nullopt;
    const std::filesystem::path name(identifier);
    if (name.has_root_path()) return std::nullopt;
    // Works on the text alone, without touching the disk: "a/../b.png" becomes "b.png" and passes,
    // while "a/../../b.png" becomes "../b.png" and is refused below.
    const std::filesystem::path normal = name.lexically_normal();
    // After normalisation every ".." that climbs out of the folder stands at the front.
    if (normal.empty() || normal == "." || !normal.has_filename()) return std::nullopt;
    if (*normal.begin() == "..") return std::nullopt;
    return std::string(kMapsFolder) + normal.generic_string();
}

void TTileSet::Init(const std::string& identifier, int tileW, int tileH, int overlap, int tileCount,
                    std::vector<std::vector<int>> sequences, const TileImageLoader& loader) {
    Identifier = identifier;
    TileW = tileW;
    TileH = tileH;
    Overlap = overlap;
    TileCount = tileCount;
    Sequences = std::move(sequences);
    TotalFrames.clear();
    for (const auto& row : Sequences) {
        std::int64_t total = 0;
        // Takes whole triples only: a row of 7 values adds entries 1 and 4 and ignores the last
        // value.
        for (std::size_t i = 0; i + 2 < row.size(); i += 3)
            total += row[i + 1];
        TotalFrames.push_back(total);
    }

    // Cleared before the early returns, so a repeated `Init` that loads nothing does not keep the
    // previous image.
    TileSetImage.reset();
    if (!loader || identifier.empty()) return;
    const auto path = tileImagePath(identifier);
    if (!path) {
        platform::logLine(platform::LogLevel::Warning, "Tile image name refused (outside " +
                                                           std::string(kMapsFolder) + "): " + identifier);
        return;
    }
    TileImageRequest request;
    request.identifier = identifier;
    request.path = *path;
    request.builtin = identifier == kDefaultTileImageName;
    request.tileW = tileW;
    request.tileH = tileH;
    request.tileCount = tileCount;
    TileSetImage = loader(request);
}

int TTileSet::GetSequenceFrame(std::int64_t code, std::int64_t timeMs) const {
    const std::int64_t k = code < 0 ? -code : code;
    if (k < 1 || static_cast<std::uint64_t>(k - 1) >= Sequences.size()) return 0;
    const auto& row = Sequences[static_cast<std::size_t>(k - 1)];
    if (row.empty()) return 0;
    const std::int64_t total = TotalFrames[static_cast<std::size_t>(k - 1)];
    // A sequence without a positive length (padded or all-zero rows) cannot be timed.
    if (total <= 0) return row[0];
    // With durations 100 and 50, time 270 gives 270 % 150 = 120; the loop subtracts 100, and 20
    // falls within the second entry. A negative time wraps too: -30 becomes 120.
    std::int64_t a = timeMs % total;
    if (a < 0) a += total;
    // A positive total proves at least one whole triple, so `triples - 1` below cannot wrap
    // around.
    const std::size_t triples = row.size() / 3;
    for (std::size_t i = 0; i < triples; ++i) {
        const std::int64_t duration = row[3 * i + 1];
        if (a < duration) return row[3 * i];
        a -= duration;
    }
    // Only reachable when some durations are negative: stay on the last entry.
    return row[3 * (triples - 1)];
}

bool TTileSet::hasFrame(int tile) const {
    return TileSetImage && tile >= 1 && tile <= TileSetImage->frameCount;
}

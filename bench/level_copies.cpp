// Load and teardown cost as a level grows: hole 04 of the course ("Blocks and Belts") copied 1, 2,
// 4, ... 32 times side by side into one level (entities shifted by the level's width, the three
// tile layers widened to match), loaded the way the menu starts it. For each size three loads
// are timed (the thread's processor time, median of several rounds):
//   baseline  the same layers with no entity, loaded over themselves;
//   load      the copies loaded over the empty level;
//   teardown  the empty level loaded over the copies after a few steps of play (the copies'
//             teardown is the difference).
// The load and teardown costs above the baseline are divided by the entity count. Goal: the cost
// per entity stays flat, the largest within 1.5 times the smallest, from 1 copy to 32.

#include "course_folder.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kHolePrefix = "04 ";
constexpr int kCopies[] = {1, 2, 4, 8, 16, 32};
constexpr int kRounds = 9;
constexpr double kFlatGoal = 1.5;

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A tile layer `copies` times as wide: every row repeated side by side.
std::string widenedLayer(const std::string& text, int copies, int& widthPx) {
    static const std::regex width("<Width>([0-9]+)</Width>");
    static const std::regex tileWidth("<TileWidth>([0-9]+)</TileWidth>");
    static const std::regex row("^(\\s*<D>)(.*)(</D>)$");
    std::smatch m;
    int cells = 0, tile = 0;
    if (std::regex_search(text, m, width)) cells = std::stoi(m[1]);
    if (std::regex_search(text, m, tileWidth)) tile = std::stoi(m[1]);
    widthPx = cells * tile;
    std::string out;
    for (const std::string& line : lines(text)) {
        if (std::regex_match(line, m, row)) {
            std::string data = m[2];
            for (int i = 1; i < copies; ++i) data += "," + std::string(m[2]);
            out += std::string(m[1]) + data + std::string(m[3]) + "\n";
        } else {
            out += std::regex_replace(line, width, "<Width>" + std::to_string(cells * copies) + "</Width>") + "\n";
        }
    }
    return out;
}

// The entities file with its entities `copies` times, copy i shifted right by i * `dx` pixels:
// the x of each entity element and of each terrain vertex moves; the gravity stays single.
std::string copiedEntities(const std::string& text, int copies, int dx) {
    static const std::regex shifted("^(  <(?!Gravity)[A-Za-z]+ [^>]*?\\bx=\"|    <E x=\")(-?[0-9.]+)(\".*)$");
    std::vector<std::string> body;
    std::string head, tail;
    bool inside = false;
    for (const std::string& line : lines(text)) {
        if (line.find("</Entities>") != std::string::npos) {
            inside = false;
            tail += line + "\n";
        } else if (!inside) {
            head += line + "\n";
            if (line.find("<Entities>") != std::string::npos) inside = true;
        } else if (line.find("<Gravity") != std::string::npos) {
            head += line + "\n";
        } else {
            body.push_back(line);
        }
    }
    std::string out = head;
    for (int i = 0; i < copies; ++i)
        for (const std::string& line : body) {
            std::smatch m;
            if (i > 0 && std::regex_match(line, m, shifted))
                out += std::string(m[1]) + std::to_string(std::stod(m[2]) + i * dx) + std::string(m[3]) + "\n";
            else
                out += line + "\n";
        }
    return out + tail;
}

// Writes "maps/Copies N" (the hole N times) and "maps/Copies N empty" (its layers alone).
void writeCopies(const fs::path& hole, int copies, const std::string& name) {
    const fs::path full = fs::path("maps") / name;
    const fs::path empty = fs::path("maps") / (name + " empty");
    fs::create_directories(full);
    fs::create_directories(empty);
    int widthPx = 0;
    for (const char* layer : {"background.xml", "mainground.xml", "foreground.xml"}) {
        const std::string text = widenedLayer(readFile(hole / layer), copies, widthPx);
        writeFile(full / layer, text);
        writeFile(empty / layer, text);
    }
    for (const char* file : {"skins.xml", "audio.xml", "particles.xml", "settings.xml"})
        if (fs::exists(hole / file)) {
            fs::copy_file(hole / file, full / file);
            fs::copy_file(hole / file, empty / file);
        }
    int mainWidthPx = 0;
    widenedLayer(readFile(hole / "mainground.xml"), 1, mainWidthPx);
    writeFile(full / "entities.xml", copiedEntities(readFile(hole / "entities.xml"), copies, mainWidthPx));
    writeFile(empty / "entities.xml", copiedEntities(readFile(hole / "entities.xml"), 0, mainWidthPx));
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Size {
    int copies = 0;
    std::string name;
    std::size_t entities = 0;
    std::vector<double> baseline, load, teardown;
    double loadPerEntityUs() const { return (median(load) - median(baseline)) * 1000.0 / static_cast<double>(entities); }
    double teardownPerEntityUs() const {
        return (median(teardown) - median(baseline)) * 1000.0 / static_cast<double>(entities);
    }
};

// Processor time of loading `name`; false in `ok` when it did not load.
double timedLoad(CourseFolder& folder, const std::string& name, bool& ok) {
    const double start = threadCpuMs();
    ok = folder.load(name, 1) && ok;
    return threadCpuMs() - start;
}

// Largest over smallest of the values.
double spread(const std::vector<double>& values) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return *low > 0 ? *high / *low : 0.0;
}

} // namespace

int main() {
    const fs::path game = KELVORAN_GAME_DIR;
    fs::path hole;
    for (const std::string& name : course::holes(game / "maps"))
        if (fs::path(name).filename().string().rfind(kHolePrefix, 0) == 0) hole = game / "maps" / name;
    if (hole.empty()) {
        std::printf("Hole %s of the course is missing from %s: nothing to measure.\n", kHolePrefix,
                    (game / "maps").string().c_str());
        return 0;
    }
    CourseFolder folder(game, "level_copies");
    std::vector<Size> sizes;
    for (int copies : kCopies) {
        Size size;
        size.copies = copies;
        size.name = "Copies " + std::to_string(copies);
        writeCopies(hole, copies, size.name);
        sizes.push_back(size);
    }
    bool ok = true;
    // Untimed: the first loads and steps decode what the level shows.
    for (Size& size : sizes) {
        ok = folder.load(size.name, 1) && ok;
        for (int i = 0; i < 60; ++i) folder.step();
        size.entities = TB2Object::objects().size();
    }
    for (int round = 0; round < kRounds; ++round)
        for (Size& size : sizes) {
            const std::string empty = size.name + " empty";
            ok = folder.load(empty, 1) && ok;
            size.baseline.push_back(timedLoad(folder, empty, ok));
            size.load.push_back(timedLoad(folder, size.name, ok));
            // A level is played before it is left: its first steps settle the physics world.
            for (int i = 0; i < 3; ++i) folder.step();
            size.teardown.push_back(timedLoad(folder, empty, ok));
        }
    if (!ok) {
        std::printf("A level of copies did not load.\n");
        return 1;
    }
    std::printf("%7s %9s %12s %9s %12s %15s %19s\n", "copies", "entities", "baseline ms", "load ms",
                "teardown ms", "load us/entity", "teardown us/entity");
    std::vector<double> loads, teardowns;
    for (const Size& s : sizes) {
        std::printf("%7d %9zu %12.2f %9.2f %12.2f %15.1f %19.1f\n", s.copies, s.entities, median(s.baseline),
                    median(s.load), median(s.teardown), s.loadPerEntityUs(), s.teardownPerEntityUs());
        loads.push_back(s.loadPerEntityUs());
        teardowns.push_back(s.teardownPerEntityUs());
    }
    const double loadSpread = spread(loads);
    const double teardownSpread = spread(teardowns);
    std::printf("Load per entity, largest over smallest: %.2f (goal at most %.1f: %s)\n", loadSpread, kFlatGoal,
                loadSpread <= kFlatGoal ? "met" : "MISSED");
    std::printf("Teardown per entity, largest over smallest: %.2f (goal at most %.1f: %s)\n", teardownSpread,
                kFlatGoal, teardownSpread <= kFlatGoal ? "met" : "MISSED");
    if (!folder.errors.empty()) std::printf("Reported: %s\n", folder.errors.front().c_str());
    return 0;
}

// The generator is deterministic: two runs into two fresh folders write identical files.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the generator with an argument list (no shell) and returns its exit status.
int runGenerator(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string program = KELVORAN_ASSETGEN;
    argv.push_back(program.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    if (pid < 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, std::string> readTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), root).string()] =
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return files;
}

class GeneratorRuns : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("kelvoran_assetgen_" + std::to_string(getpid()));
        fs::remove_all(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Runs the generator into root/name and returns the files it wrote, by relative path. The
    // generated sources name the files they include by absolute path, so only the file names of
    // those lines may differ between two folders: compare them with the folder replaced.
    std::map<std::string, std::string> generate(const std::string& name) {
        const fs::path dir = m_root / name;
        const int status = runGenerator({"--embedded", (dir / "embedded").string(), "--sources", (dir / "sources").string(),
                                         "--game", (dir / "game").string()});
        EXPECT_EQ(status, 0);
        auto files = readTree(dir);
        for (auto& [path, bytes] : files) {
            for (std::size_t at = bytes.find(dir.string()); at != std::string::npos; at = bytes.find(dir.string(), at)) {
                bytes.replace(at, dir.string().size(), "<root>");
            }
        }
        return files;
    }

    fs::path m_root;
};

TEST_F(GeneratorRuns, TwoRunsWriteIdenticalFiles) {
    const auto first = generate("first");
    const auto second = generate("second");
    ASSERT_GT(first.size(), 350u);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [path, bytes] : first) {
        auto it = second.find(path);
        ASSERT_NE(it, second.end()) << path;
        EXPECT_TRUE(bytes == it->second) << path << " differs between runs";
    }
    EXPECT_TRUE(first.count("embedded/data/img/border2Center.png"));
    EXPECT_TRUE(first.count("embedded/data/snd/blank.ogg"));
    EXPECT_TRUE(first.count("game/maps/Kelvoran.png"));
    EXPECT_TRUE(first.count("sources/embedded_assets.S"));
}

TEST_F(GeneratorRuns, RefusesUnknownArguments) {
    EXPECT_NE(runGenerator({"--no-such-option"}), 0);
}

} // namespace

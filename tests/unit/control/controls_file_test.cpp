/*
 * Checks how TXMLManager::loadControl and saveControl move the players' controls between an XML
 * file and the global input tables. Most tests write a small file, load it and compare the tables;
 * the saving tests change the tables, save, and either load again or parse the file on its own
 * through libxml2. One attribute table ties each attribute name to its table entry, so the same
 * loops can check, change and compare every setting. The tables are global, so they are cleared
 * before each test, and tests put other values in them before a reload to show that the result
 * came from the load.
 */
#include "shell/input/controls_file.hpp"

#include "shell/input/input_tables.hpp"
#include "shell/files/xml_manager.hpp"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The fifteen per-player attributes, in the file's names, and the table entry each fills.
struct Attribute {
    const char* name;
    // Gives a reference, so the same row can check a loaded value or set one before a save.
    // Players count from 0 here, so P1_Control is player 0.
    int& (*entry)(int player);
};
// The order is relied on: kDefaults and the value lists in the tests are indexed by position.
// "type" has to stay first, because loops that start at 1 do so to skip it.
const Attribute kAttributes[] = {
    {"type", [](int p) -> int& { return controlType[p]; }},
    {"up", [](int p) -> int& { return inputUp[p][kKeyColumn]; }},
    {"down", [](int p) -> int& { return inputDown[p][kKeyColumn]; }},
    {"left", [](int p) -> int& { return inputLeft[p][kKeyColumn]; }},
    {"right", [](int p) -> int& { return inputRight[p][kKeyColumn]; }},
    {"btn0", [](int p) -> int& { return inputBtn0[p][kKeyColumn]; }},
    {"btn1", [](int p) -> int& { return inputBtn1[p][kKeyColumn]; }},
    {"btn2", [](int p) -> int& { return inputBtn2[p][kKeyColumn]; }},
    {"joyV", [](int p) -> int& { return joyAimVertical[p]; }},
    {"joyH", [](int p) -> int& { return joyAimHorizontal[p]; }},
    {"joyS", [](int p) -> int& { return joyTriggerAxis[p]; }},
    {"joy0", [](int p) -> int& { return joyButton0[p]; }},
    {"joy1", [](int p) -> int& { return joyButton1[p]; }},
    {"joy2", [](int p) -> int& { return joyButton2[p]; }},
    {"joyFix", [](int p) -> int& { return joyFixedStick[p]; }},
};

// The built-in defaults, players 1 to 4, in the order of kAttributes.
const int kDefaults[15][4] = {
    {5, 0, 0, 0},      {38, 90, 84, 73}, {40, 83, 71, 75},  {37, 81, 70, 74}, {39, 68, 72, 76},
    {163, 69, 89, 79}, {38, 82, 85, 80}, {161, 65, 86, 77}, {2, 2, 2, 2},     {3, 3, 3, 3},
    {1, 1, 1, 1},      {0, 0, 0, 0},     {2, 2, 2, 2},      {1, 1, 1, 1},     {0, 0, 0, 0},
};

// An unknown name throws, so a misspelt attribute in a case fails the test instead of comparing
// the wrong entry.
int& entry(const char* name, int player) {
    for (const Attribute& a : kAttributes)
        if (std::string(a.name) == name) return a.entry(player);
    throw std::invalid_argument(name);
}

class ControlsFile : public testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together give each test its own folder, even when several test
        // processes run at once.
        folder = fs::temp_directory_path() / ("kelvoran_controls_" + std::to_string(::getpid()) + "_" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "config.xml").string();
        clearInputTables();
    }
    void TearDown() override { fs::remove_all(folder); }

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the next call reads it. Earlier content is replaced.
    void write(const std::string& text) { std::ofstream(path) << text; }
    std::string read() const {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The resolution element stands for settings that are not controls; it is always the first
    // element, which the position checks after a save count on.
    static std::string setup(const std::string& body) {
        return "<?xml version=\"1.0\"?>\n<Setup>\n  <resolution width=\"800\" height=\"600\"/>\n" + body +
               "</Setup>\n";
    }
    // Every value of the file's player elements: element name -> attribute -> text, in order.
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> elements() const {
        std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> result;
        xmlDoc* doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
        // A file that cannot be parsed gives an empty list, so a size check on the result fails
        // rather than crashes.
        if (!doc) return result;
        for (xmlNode* n = xmlDocGetRootElement(doc)->children; n; n = n->next) {
            // Skips the whitespace text between elements, which libxml2 keeps as nodes of its own.
            if (n->type != XML_ELEMENT_NODE) continue;
            result.emplace_back(reinterpret_cast<const char*>(n->name),
                                std::vector<std::pair<std::string, std::string>>{});
            for (xmlAttr* a = n->properties; a; a = a->next) {
                // The string is a copy that the caller must free. It can be null for an attribute
                // with an empty value, which is reported as empty text.
                xmlChar* v = xmlNodeListGetString(doc, a->children, 1);
                result.back().second.emplace_back(reinterpret_cast<const char*>(a->name),
                                                  v ? reinterpret_cast<const char*>(v) : "");
                xmlFree(v);
            }
        }
        xmlFreeDoc(doc);
        return result;
    }
    // Compares all fifteen entries of one player, counted from 0, with the built-in defaults; the
    // failure message counts players from 1.
    static void expectDefaults(int player) {
        for (int a = 0; a < 15; ++a)
            EXPECT_EQ(kAttributes[a].entry(player), kDefaults[a][player])
                << "player " << player + 1 << " " << kAttributes[a].name;
    }

    fs::path folder;
    std::string path;
};

TEST_F(ControlsFile, BuiltInDefaultsFillWhatTheFileLeavesOut) {
    write(setup("  <P4_Control type=\"1\" up=\"73\"/>\n"));
    // Set beforehand to show that loading a file without swapM turns the swap off instead of
    // keeping the old value.
    swapMouseButtons = 1;
    EXPECT_EQ(TXMLManager::loadControl(path), 1);
    for (int p = 0; p < 3; ++p)
        expectDefaults(p);
    EXPECT_EQ(controlType[3], 1);
    // Starts at 1 to skip "type", the one value of player 4 that differs; the file's up="73"
    // equals the default.
    for (int a = 1; a < 15; ++a)
        EXPECT_EQ(kAttributes[a].entry(3), kDefaults[a][3]) << kAttributes[a].name;
    EXPECT_EQ(swapMouseButtons, 0);
}

TEST_F(ControlsFile, EveryAttributeIsReadIntoItsTable) {
    // Distinct in-range values for every attribute of every player.
    std::string body;
    for (int p = 0; p < 4; ++p) {
        body += "  <P" + std::to_string(p + 1) + "_Control";
        // The formulas stay within each attribute's range for all four players. For p = 3, joyV is
        // 4, joyH is 1, joyS is (3 + 1) % 4 + 1 = 1 and joy2 is 31, the highest button accepted.
        const int values[15] = {p + 1, 48 + p, 49 + p,          50 + p, 51 + p, 52 + p, 53 + p, 54 + p,
                                1 + p, 4 - p,  (p + 1) % 4 + 1, 10 + p, 20 + p, 28 + p, 1};
        for (int a = 0; a < 15; ++a)
            body += std::string(" ") + kAttributes[a].name + "=\"" + std::to_string(values[a]) + "\"";
        body += "/>\n";
    }
    write(setup(body));
    TXMLManager::loadControl(path);
    for (int p = 0; p < 4; ++p) {
        // Must stay the same as the list the file was written from.
        const int values[15] = {p + 1, 48 + p, 49 + p,          50 + p, 51 + p, 52 + p, 53 + p, 54 + p,
                                1 + p, 4 - p,  (p + 1) % 4 + 1, 10 + p, 20 + p, 28 + p, 1};
        for (int a = 0; a < 15; ++a)
            EXPECT_EQ(kAttributes[a].entry(p), values[a]) << "player " << p + 1 << " " << kAttributes[a].name;
    }
}

TEST_F(ControlsFile, SavedControlsReadBackAndTheRestOfTheFileStays) {
    write(setup("  <audio masterVolume=\"0.5\"/>\n  <P1_Control type=\"5\"/>\n  <P2_Control/>\n"
                "  <P3_Control/>\n  <P4_Control/>\n"));
    TXMLManager::loadControl(path);
    // Change every value away from its default.
    for (int p = 0; p < 4; ++p) {
        // Zero is a valid value for keys, buttons and joyH, so it survives a reload. joyV and joyS
        // do not accept zero and would fall back to their defaults, which is why both get another
        // value below.
        for (const Attribute& a : kAttributes)
            a.entry(p) = 0;
        controlType[p] = 4 - p;
        inputUp[p][kKeyColumn] = 100 + p;
        inputBtn2[p][kKeyColumn] = 200 + p;
        joyAimVertical[p] = 4;
        joyAimHorizontal[p] = p;
        joyTriggerAxis[p] = 3;
        joyButton2[p] = 31 - p;
        joyFixedStick[p] = p % 2;
    }
    swapMouseButtons = 1;
    // A copy is needed because the reload overwrites the tables it is compared with.
    std::array<std::array<int, 15>, 4> saved{};
    for (int p = 0; p < 4; ++p)
        for (int a = 0; a < 15; ++a)
            saved[p][a] = kAttributes[a].entry(p);

    EXPECT_EQ(TXMLManager::saveControl(path), 0);
    // Puts other values in the tables, so a match after the reload can only come from the saved
    // file.
    applyDefaultControls();
    TXMLManager::loadControl(path);
    for (int p = 0; p < 4; ++p)
        for (int a = 0; a < 15; ++a)
            EXPECT_EQ(kAttributes[a].entry(p), saved[p][a])
                << "player " << p + 1 << " " << kAttributes[a].name;
    EXPECT_EQ(swapMouseButtons, 1);

    const auto file = elements();
    ASSERT_EQ(file.size(), 6u);
    EXPECT_EQ(file[0].first, "resolution");
    EXPECT_EQ(file[0].second,
              (std::vector<std::pair<std::string, std::string>>{{"width", "800"}, {"height", "600"}}));
    EXPECT_EQ(file[1].first, "audio");
    EXPECT_EQ(file[1].second, (std::vector<std::pair<std::string, std::string>>{{"masterVolume", "0.5"}}));
    EXPECT_EQ(file[2].second.size(), 16u); // fifteen attributes and swapM
    for (int p = 1; p < 4; ++p)
        EXPECT_EQ(file[2 + p].second.size(), 15u);

    // Saving twice gives the same file.
    const std::string once = read();
    TXMLManager::saveControl(path);
    EXPECT_EQ(read(), once);
}

TEST_F(ControlsFile, ElementNamesInAnyLetterCase) {
    write(setup("  <p2_control type=\"3\" up=\"87\"/>\n  <P3_CONTROL btn0=\"32\"/>\n"));
    TXMLManager::loadControl(path);
    EXPECT_EQ(controlType[1], 3);
    EXPECT_EQ(inputUp[1][kKeyColumn], 87);
    EXPECT_EQ(inputBtn0[2][kKeyColumn], 32);

    // Changed after loading, so the reload at the end shows that the save updated the element the
    // loader reads, whatever its letter case.
    inputUp[1][kKeyColumn] = 88;
    TXMLManager::saveControl(path);
    const auto file = elements();
    std::vector<std::string> names;
    for (const auto& e : file)
        names.push_back(e.first);
    // The lower-case element is written in place; only the missing players are added.
    EXPECT_EQ(names, (std::vector<std::string>{"resolution", "p2_control", "P3_CONTROL", "P1_Control",
                                               "P4_Control"}));
    applyDefaultControls();
    TXMLManager::loadControl(path);
    EXPECT_EQ(inputUp[1][kKeyColumn], 88);
}

TEST_F(ControlsFile, MouseSwapBelongsToPlayerOne) {
    struct Case {
        const char* body;
        int swap;
    };
    const Case cases[] = {
        {"  <P2_Control swapM=\"1\"/>\n", 0},
        {"  <P1_Control swapM=\"1\"/>\n", 1},
        {"  <p1_control swapM=\"1\"/>\n  <P3_Control swapM=\"0\"/>\n", 1},
        {"  <P1_Control swapM=\"\"/>\n", 0},
    };
    // The swap value carries over from case to case. The third case leaves it at 1, so the fourth
    // shows that an empty swapM sets it back to 0. In the third case player 3's later swapM="0"
    // has no effect.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        write(setup(c.body));
        TXMLManager::loadControl(path);
        EXPECT_EQ(swapMouseButtons, c.swap);
    }

    swapMouseButtons = 1;
    TXMLManager::saveControl(path);
    // The last case left only P1_Control in the file, so the save adds the other players, and none
    // of them may carry swapM.
    for (const auto& [name, attributes] : elements()) {
        bool hasSwap = false;
        for (const auto& [attribute, value] : attributes)
            hasSwap |= attribute == "swapM";
        EXPECT_EQ(hasSwap, name == "p1_control" || name == "P1_Control") << name;
    }
}

// Elements of the same player are merged attribute by attribute: the second replaces up (65
// becomes 67) but does not mention down, which keeps 66 from the first.
TEST_F(ControlsFile, LaterElementOfAPlayerWins) {
    write(setup("  <P2_Control up=\"65\" down=\"66\"/>\n  <p2_control up=\"67\"/>\n"));
    TXMLManager::loadControl(path);
    EXPECT_EQ(inputUp[1][kKeyColumn], 67);
    EXPECT_EQ(inputDown[1][kKeyColumn], 66);
}

TEST_F(ControlsFile, MissingPlayerElementIsCreatedOnSave) {
    write(setup("  <P1_Control type=\"5\"/>\n  <P2_Control type=\"0\"/>\n  <P4_Control type=\"1\"/>\n"));
    TXMLManager::loadControl(path);
    expectDefaults(2);
    controlType[2] = 2;
    inputLeft[2][kKeyColumn] = 100;
    EXPECT_EQ(TXMLManager::saveControl(path), 0);

    const auto file = elements();
    ASSERT_EQ(file.size(), 5u);
    // The new element goes to the end, after P4_Control, rather than into player order.
    EXPECT_EQ(file[4].first, "P3_Control");
    EXPECT_EQ(file[4].second.size(), 15u);
    applyDefaultControls();
    TXMLManager::loadControl(path);
    EXPECT_EQ(controlType[2], 2);
    EXPECT_EQ(inputLeft[2][kKeyColumn], 100);
    EXPECT_EQ(controlType[3], 1);
}

TEST_F(ControlsFile, OutOfRangeValuesKeepTheDefault) {
    struct Case {
        const char* attribute;
        const char* text;
        bool accepted;
        int value; // when accepted
    };
    // The limits shown are 0 to 5 for type, 0 to 255 for keys, 1 to 4 for joyV, 0 to 4 for joyH
    // and 0 to 31 for joystick buttons, while joyFix takes even -7. Text that is no number reads
    // as 0, so "abc" is accepted for type but refused for joyV. A leading $ marks hexadecimal: $FF
    // is 255 and fits, $100 is 256 and does not.
    const Case cases[] = {
        {"type", "6", false, 0},    {"type", "-1", false, 0},    {"type", "5", true, 5},
        {"type", "0", true, 0},     {"up", "256", false, 0},     {"up", "-3", false, 0},
        {"up", "255", true, 255},   {"btn2", "99999", false, 0}, {"down", "0", true, 0},
        {"joyV", "0", false, 0},    {"joyV", "5", false, 0},     {"joyV", "4", true, 4},
        {"joyH", "0", true, 0},     {"joyH", "5", false, 0},     {"joyS", "0", false, 0},
        {"joyS", "1", true, 1},     {"joy0", "32", false, 0},    {"joy1", "-1", false, 0},
        {"joy2", "31", true, 31},   {"joyV", "abc", false, 0},   {"type", "abc", true, 0},
        {"left", "$100", false, 0}, {"left", "$FF", true, 255},  {"joyFix", "-7", true, -7},
        {"right", " 66", true, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attribute << "=\"" << c.text << "\"");
        write(setup(std::string("  <P2_Control ") + c.attribute + "=\"" + c.text + "\"/>\n"));
        TXMLManager::loadControl(path);
        const int player = 1;
        int expected = c.value;
        // A refused value must leave player 2's built-in default, looked up by attribute name; for
        // up that is 90.
        if (!c.accepted)
            for (int a = 0; a < 15; ++a)
                if (std::string(kAttributes[a].name) == c.attribute) expected = kDefaults[a][player];
        EXPECT_EQ(entry(c.attribute, player), expected);
    }
}

// Empty text is not read as 0. Zero would be a valid key, yet player 3's up stays at 84.
TEST_F(ControlsFile, EmptyAttributesKeepTheDefault) {
    write(setup("  <P3_Control type=\"\" up=\"\" joyV=\"\"/>\n"));
    TXMLManager::loadControl(path);
    expectDefaults(2);
}

TEST_F(ControlsFile, MissingFileIsCreatedWithTheDefaultConfiguration) {
    EXPECT_EQ(TXMLManager::loadControl(path), 1);
    ASSERT_TRUE(fs::is_regular_file(path));
    for (int p = 0; p < 3; ++p)
        expectDefaults(p);
    // The default file puts player 4 on the first joystick; the rest is built in.
    EXPECT_EQ(controlType[3], 1);
    for (int a = 1; a < 15; ++a)
        EXPECT_EQ(kAttributes[a].entry(3), kDefaults[a][3]) << kAttributes[a].name;

    // Saving without a file also starts from the default configuration: the result has its eight
    // elements, with the changed key written into P1_Control.
    fs::remove(path);
    inputUp[0][kKeyColumn] = 87;
    EXPECT_EQ(TXMLManager::saveControl(path), 0);
    const auto file = elements();
    ASSERT_EQ(file.size(), 8u);
    EXPECT_EQ(file[0].first, "resolution");
    EXPECT_EQ(file[4].first, "P1_Control");
    applyDefaultControls();
    TXMLManager::loadControl(path);
    EXPECT_EQ(inputUp[0][kKeyColumn], 87);
}

TEST_F(ControlsFile, UnreadableFileLeavesTheDefaults) {
    write("<Setup><P1_Control type=\"0\"");
    // A value that is neither the default nor the one in the broken file. Player 1 must end with
    // type 5, so the load resets the tables and takes nothing from the text before the break.
    controlType[0] = 3;
    testing::internal::CaptureStderr(); // the broken file is reported as an error
    EXPECT_EQ(TXMLManager::loadControl(path), 1);
    testing::internal::GetCapturedStderr();
    // Includes player 4, whose type is 0 here: unlike a missing file, a broken one does not bring
    // in the default configuration, which would give 1.
    for (int p = 0; p < 4; ++p)
        expectDefaults(p);
}

TEST_F(ControlsFile, UnreadableFileIsReplacedOnSave) {
    write("not xml at all");
    controlType[1] = 3;
    testing::internal::CaptureStderr();
    EXPECT_EQ(TXMLManager::saveControl(path), 0);
    testing::internal::GetCapturedStderr();
    applyDefaultControls();
    TXMLManager::loadControl(path);
    EXPECT_EQ(controlType[1], 3);
    // Eight elements, as when the file is missing: the broken text is replaced by the default
    // configuration with the current controls in it.
    EXPECT_EQ(elements().size(), 8u);
}

TEST_F(ControlsFile, FailedSaveReportsFailureAndWritesNothing) {
    const fs::path missing = folder / "missing" / "config.xml";
    testing::internal::CaptureStderr(); // failures are reported as errors
    // The parent folder does not exist, and a save must not create it.
    EXPECT_EQ(TXMLManager::saveControl(missing.string()), -1);
    EXPECT_FALSE(fs::exists(missing.parent_path()));

    // A folder standing where the file should be stays as it was.
    fs::create_directories(folder / "config.xml");
    EXPECT_EQ(TXMLManager::saveControl(path), -1);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::is_directory(path));
    // Only the folder named config.xml may be left, so a failed save leaves no temporary file
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

} // namespace

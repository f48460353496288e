// The image library is opened only when a picture needs it: a plain PNG is decoded (and judged
// against the image limits) without it, every other form opens it and reads as before. This
// executable does not link the library, so only the game's own loader can map it; each case runs
// in a fresh process (re-executed), where no other test has opened it yet.

#include "platform/gfx/image_library.hpp"
#include "platform/gfx/pixmap.hpp"
#include "support/png_bytes.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// Whether a mapping of this process comes from the image library's file.
bool imageLibraryMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libfreeimage") != std::string::npos) return true;
    return false;
}

// What is wrong with a decoded picture compared with the expected pixels; empty when it matches.
std::string pixelProblem(const std::optional<platform::Pixmap>& decoded, const testpng::Picture& expected) {
    if (!decoded) return "not decoded";
    if (decoded->width() != expected.width || decoded->height() != expected.height)
        return "size " + std::to_string(decoded->width()) + " x " + std::to_string(decoded->height());
    if (std::memcmp(decoded->pixels(), expected.rgba.data(), expected.rgba.size()) != 0)
        return "other pixels";
    return {};
}

struct FormCase {
    const char* what;
    testpng::Form form;
    bool grey, fewColours;
    bool libraryOpened;
};

const FormCase kForms[] = {
    {"plain 8-bit RGBA", testpng::Form::Rgba8, false, false, false},
    {"palette with transparency", testpng::Form::Palette8, false, true, true},
    {"16-bit RGBA", testpng::Form::Rgba16, false, false, true},
    {"8-bit RGB", testpng::Form::Rgb8, false, false, true},
    {"8-bit grey", testpng::Form::Grey8, true, false, true},
};

// Run in the child: decodes the file and exits 0 when the pixels and the library's state are the
// expected ones, 1 (with the reason on standard error) otherwise.
[[noreturn]] void decodeAndReport(const FormCase& c) {
    std::string problems;
    if (imageLibraryMapped() || platform::imageLibraryLoaded())
        problems += "library mapped before any picture; ";
    const testpng::Picture picture = testpng::testPicture(13, 7, c.grey, c.fewColours);
    const testpng::Bytes png = testpng::write(picture, c.form);
    const std::string pixels =
        pixelProblem(platform::Pixmap::decode(png), testpng::expectedReading(picture, c.form));
    if (!pixels.empty()) problems += "decoded: " + pixels + "; ";
    if (imageLibraryMapped() != c.libraryOpened)
        problems += c.libraryOpened ? "library not mapped; " : "library mapped; ";
    if (platform::imageLibraryLoaded() != c.libraryOpened)
        problems += c.libraryOpened ? "loader says not opened; " : "loader says opened; ";
    std::cerr << c.what << ": " << (problems.empty() ? "fine" : problems) << std::endl;
    std::_Exit(problems.empty() ? 0 : 1);
}

TEST(ImageLibraryDeathTest, OnlyPicturesThatAreNotPlainOpenTheLibraryAndReadAsBefore) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const FormCase& c : kForms) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(decodeAndReport(c), ::testing::ExitedWithCode(0), "fine");
    }
}

// The limits of a picture file on disk: a plain PNG is judged from its own header, so a tile map
// full of them never opens the library, and neither does a missing file; another form is still
// judged by the library. `png` empty: no file is written.
[[noreturn]] void judgeFileAndReport(const testpng::Bytes& png, bool libraryOpened) {
    std::string problems;
    {
        TempFolder folder; // gone before the process ends
        const std::string path = folder.file("picture.png");
        if (!png.empty())
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!platform::Pixmap::fileWithinLimits(path)) problems += "judged past the limits; ";
    }
    if (imageLibraryMapped() != libraryOpened)
        problems += libraryOpened ? "library not mapped; " : "library mapped; ";
    std::cerr << (problems.empty() ? "fine" : problems) << std::endl;
    std::_Exit(problems.empty() ? 0 : 1);
}

TEST(ImageLibraryDeathTest, PlainOrMissingFilesOnDiskAreJudgedWithoutTheLibrary) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const testpng::Picture picture = testpng::testPicture(9, 4);
    const struct {
        const char* what;
        testpng::Bytes png;
        bool libraryOpened;
    } cases[] = {
        {"plain", testpng::write(picture, testpng::Form::Rgba8), false},
        {"missing", {}, false},
        {"RGB", testpng::write(picture, testpng::Form::Rgb8), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(judgeFileAndReport(c.png, c.libraryOpened), ::testing::ExitedWithCode(0), "fine");
    }
}

// A picture of another form is judged by the size its header declares, from the bytes read
// once: past the limits it is refused with its size, within them it passes.
TEST(ImageLibrary, OtherFormsOnDiskAreJudgedByTheSizeTheirHeaderDeclares) {
    const struct {
        std::uint32_t width, height;
        bool within;
    } cases[] = {{20000, 10, false}, {9000, 9000, false}, {300, 200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // An RGB file (not the plain form) whose data holds one empty row only.
        testpng::Bytes png = testpng::signatureAndHeader(c.width, c.height, 8, 2);
        testpng::putChunk(png, "IDAT", testpng::deflated(testpng::Bytes(1 + 3, 0)));
        testpng::putChunk(png, "IEND", {});
        TempFolder folder;
        const std::string path = folder.file("declared.png");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::string why;
        EXPECT_EQ(platform::Pixmap::fileWithinLimits(path, &why), c.within);
        if (!c.within)
            EXPECT_NE(why.find(std::to_string(c.width) + " x " + std::to_string(c.height) + " pixels is past its limits"),
                      std::string::npos)
                << why;
    }
}

// A library that is missing, or that lacks a function, is refused with the reason; nothing of
// it is left to call.
TEST(ImageLibrary, AMissingLibraryOrFunctionIsReportedByName) {
    struct Case {
        const char* file;
        bool ready;
        const char* reasonHas;
    };
    const Case cases[] = {
        {"libkelvoran-no-such-image-library.so.3", false, "libkelvoran-no-such-image-library.so.3"},
        {"libz.so.1", false, "lacks FreeImage_Initialise"},
        {"libfreeimage.so.3", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const platform::ImageLibrary library(c.file);
        EXPECT_EQ(library.ready(), c.ready);
        EXPECT_EQ(library.error().empty(), c.ready);
        EXPECT_NE(library.error().find(c.reasonHas), std::string::npos) << library.error();
        EXPECT_EQ(library.LoadFromMemory != nullptr, c.ready);
        EXPECT_EQ(library.ConvertTo32Bits != nullptr, c.ready);
    }
}

} // namespace

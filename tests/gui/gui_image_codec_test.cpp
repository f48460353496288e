// The GUI's image codec: a plain PNG gives exactly the texels CEGUI's FreeImage codec gives for
// the same file, without making that codec; every other form goes through it and gives its
// texels; an imageset loads its picture through the codec the system was given.

#include "gui_environment.hpp"

#include "shell/gui/gui_image_codec.hpp"
#include "support/png_bytes.hpp"
#include "support/temp_folder.hpp"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// A texture that keeps what a codec hands it.
class RecordingTexture : public CEGUI::Texture {
  public:
    const CEGUI::String& getName() const override { return m_name; }
    const CEGUI::Sizef& getSize() const override { return m_size; }
    const CEGUI::Sizef& getOriginalDataSize() const override { return m_size; }
    const CEGUI::Vector2f& getTexelScaling() const override { return m_scaling; }
    void loadFromFile(const CEGUI::String&, const CEGUI::String&) override {}
    void loadFromMemory(const void* buffer, const CEGUI::Sizef& size, PixelFormat format) override {
        m_size = size;
        m_format = format;
        const auto* bytes = static_cast<const std::uint8_t*>(buffer);
        const std::size_t count =
            static_cast<std::size_t>(size.d_width) * static_cast<std::size_t>(size.d_height) * 4;
        m_texels.assign(bytes, bytes + count);
        ++m_loads;
    }
    void blitFromMemory(const void*, const CEGUI::Rectf&) override {}
    void blitToMemory(void*) override {}
    bool isPixelFormatSupported(const PixelFormat) const override { return true; }

    const testpng::Bytes& texels() const { return m_texels; }
    PixelFormat format() const { return m_format; }
    int loads() const { return m_loads; }

  private:
    CEGUI::String m_name = "recording";
    CEGUI::Sizef m_size{0, 0};
    CEGUI::Vector2f m_scaling{0, 0};
    PixelFormat m_format = PF_RGB;
    testpng::Bytes m_texels;
    int m_loads = 0;
};

// CEGUI's FreeImage codec, made from its module as CEGUI makes it.
class FreeImageCodec {
  public:
    FreeImageCodec()
        : m_module("CEGUIFreeImageImageCodec"), m_codec(reinterpret_cast<CEGUI::ImageCodec* (*)()>(
                                                    m_module.getSymbolAddress("createImageCodec"))()) {}
    ~FreeImageCodec() {
        reinterpret_cast<void (*)(CEGUI::ImageCodec*)>(m_module.getSymbolAddress("destroyImageCodec"))(
            m_codec);
    }
    CEGUI::ImageCodec& codec() { return *m_codec; }

  private:
    CEGUI::DynamicModule m_module;
    CEGUI::ImageCodec* m_codec;
};

// A file's bytes handed to a codec; they stay the caller's (the container would free them).
struct Borrowed {
    explicit Borrowed(const testpng::Bytes& file) {
        data.setData(const_cast<std::uint8_t*>(file.data()));
        data.setSize(file.size());
    }
    ~Borrowed() {
        data.setData(nullptr);
        data.setSize(0);
    }
    CEGUI::RawDataContainer data;
};

// Decodes `file` with `codec` into a recording texture; fails the test when the codec refuses.
RecordingTexture decodeWith(CEGUI::ImageCodec& codec, const testpng::Bytes& file) {
    Borrowed bytes(file);
    RecordingTexture texture;
    EXPECT_EQ(codec.load(bytes.data, &texture), &texture);
    return texture;
}

testpng::Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return testpng::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void expectSameTexels(const RecordingTexture& ours, const RecordingTexture& reference) {
    EXPECT_EQ(ours.loads(), 1);
    EXPECT_EQ(ours.format(), CEGUI::Texture::PF_RGBA);
    EXPECT_EQ(ours.format(), reference.format());
    EXPECT_EQ(ours.getSize(), reference.getSize());
    EXPECT_FALSE(ours.texels().empty());
    EXPECT_TRUE(ours.texels() == reference.texels()) << "the texels differ";
}

TEST(GuiImageCodec, PlainPngGivesTheFreeImageCodecsTexelsWithoutIt) {
    const testpng::Picture picture = testpng::testPicture(19, 11);
    struct Case {
        const char* what;
        testpng::Bytes file;
    };
    const Case cases[] = {
        {"a picture whose rows and columns all differ", testpng::write(picture, testpng::Form::Rgba8)},
        // CEGUI's own skin picture, which the game ships.
        {"TaharezLook.png", readFile("/usr/share/cegui-0.8.7/imagesets/TaharezLook.png")},
        // One of the game's built-in imageset pictures.
        {"AquaLook.png", readFile(std::string(KELVORAN_GAME_DIR) + "/data/imagesets/AquaLook.png")},
    };
    FreeImageCodec freeImage;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.file.empty());
        GuiImageCodec codec;
        const RecordingTexture ours = decodeWith(codec, c.file);
        EXPECT_FALSE(codec.fallbackLoaded());
        expectSameTexels(ours, decodeWith(freeImage.codec(), c.file));
    }
    // Top row first, as the file stores it.
    GuiImageCodec codec;
    const RecordingTexture ours = decodeWith(codec, cases[0].file);
    EXPECT_EQ(ours.getSize(), CEGUI::Sizef(19, 11));
    EXPECT_TRUE(ours.texels() == picture.rgba);
}

TEST(GuiImageCodec, OtherFormsGoThroughTheFreeImageCodecWithItsTexels) {
    struct Case {
        const char* what;
        testpng::Form form;
        bool grey, fewColours;
    };
    const Case cases[] = {
        {"palette with transparency", testpng::Form::Palette8, false, true},
        {"16-bit RGBA", testpng::Form::Rgba16, false, false},
        {"8-bit RGB", testpng::Form::Rgb8, false, false},
        {"8-bit grey", testpng::Form::Grey8, true, false},
    };
    FreeImageCodec freeImage;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testpng::Picture picture = testpng::testPicture(19, 11, c.grey, c.fewColours);
        const testpng::Bytes file = testpng::write(picture, c.form);
        GuiImageCodec codec;
        EXPECT_FALSE(codec.fallbackLoaded());
        const RecordingTexture ours = decodeWith(codec, file);
        EXPECT_TRUE(codec.fallbackLoaded());
        expectSameTexels(ours, decodeWith(freeImage.codec(), file));
        EXPECT_TRUE(ours.texels() == testpng::expectedReading(picture, c.form).rgba);
    }
    // Bytes that are no picture are refused by both.
    const testpng::Bytes notAPicture = {'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G'};
    Borrowed bytes(notAPicture);
    GuiImageCodec codec;
    RecordingTexture texture, reference;
    EXPECT_EQ(codec.load(bytes.data, &texture), nullptr);
    EXPECT_EQ(freeImage.codec().load(bytes.data, &reference), nullptr);
    EXPECT_EQ(texture.loads(), 0);
}

// The system's codec is the game's; an imageset made here loads its picture through a codec
// of its own, which makes CEGUI's FreeImage codec only for the picture that is not plain.
TEST(GuiImageCodec, ImagesetsLoadTheirPicturesThroughTheGameCodec) {
    CEGUI::System& system = CEGUI::System::getSingleton();
    CEGUI::ImageCodec& environmentCodec = system.getImageCodec();
    EXPECT_NE(dynamic_cast<GuiImageCodec*>(&environmentCodec), nullptr);

    TempFolder folder;
    const testpng::Picture picture = testpng::testPicture(24, 10);
    struct Case {
        const char* name;
        testpng::Form form;
        bool fallbackAfter;
    };
    const Case cases[] = {{"CodecPlain", testpng::Form::Rgba8, false},
                          {"CodecRgb", testpng::Form::Rgb8, true}};
    auto* provider = static_cast<CEGUI::DefaultResourceProvider*>(system.getResourceProvider());
    provider->setResourceGroupDirectory("codectest", folder.path().string() + "/");

    GuiImageCodec codec;
    system.setImageCodec(codec);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testpng::Bytes png = testpng::write(picture, c.form);
        std::ofstream(folder.file(std::string(c.name) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        folder.write(
            std::string(c.name) + ".imageset",
            std::string("<?xml version=\"1.0\" ?>\n<Imageset version=\"2\" name=\"") + c.name +
                "\" imagefile=\"" + c.name +
                ".png\" resourceGroup=\"codectest\">\n"
                "  <Image name=\"Whole\" xPos=\"0\" yPos=\"0\" width=\"24\" height=\"10\" />\n</Imageset>\n");
        CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
        EXPECT_NO_THROW(images.loadImageset(std::string(c.name) + ".imageset", "codectest"));
        const std::string image = std::string(c.name) + "/Whole";
        ASSERT_TRUE(images.isDefined(image));
        // The imageset's texture bears its name.
        CEGUI::Renderer& renderer = *system.getRenderer();
        ASSERT_TRUE(renderer.isTextureDefined(c.name));
        EXPECT_EQ(renderer.getTexture(c.name).getOriginalDataSize(), CEGUI::Sizef(24, 10));
        EXPECT_EQ(codec.fallbackLoaded(), c.fallbackAfter);
        images.destroyImageCollection(c.name);
    }
    system.setImageCodec(environmentCodec);
    EXPECT_EQ(&system.getImageCodec(), &environmentCodec);
}

} // namespace

// The GUI drawn between two draws of the 2D layer, in a real window on a private Xvfb: the
// second draw must give exactly the pixels it gives without the GUI in between, and the GUI
// must draw without the OpenGL attribute stack.

#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/window.hpp"
#include "shell/core/log.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/draw/gl_extended2d_driver.hpp"
#include "shell/gui/gui_system.hpp"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640, kHeight = 480;
// The GUI's window lies right of this column; the 2D scene left of it.
constexpr int kSceneWidth = 320;

CEGUI::GUIContext& guiContext() { return CEGUI::System::getSingleton().getDefaultGUIContext(); }

class GuiOverDrawing : public ::testing::Test {
protected:
    fs::path folder;
    std::shared_ptr<platform::Image> picture;
    CEGUI::Window* frame = nullptr;

    static void SetUpTestSuite() {
        platform::setWindowTitle("Kelvoran GUI drawing test");
        platform::setGraphicsDriver(getGLDriverExtension(),
                                    platform::GRAPHICS_BACKBUFFER | platform::GRAPHICS_ALPHABUFFER);
    }

    void SetUp() override {
        folder = fs::temp_directory_path() / ("kelvoran_gui_drawing_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        dataDir = std::string(KELVORAN_GAME_DIR) + "/data/";
        buildProgramPaths();
        logFile = (folder / "Tirsk.log").string();
        openLog(logFile);
        ASSERT_TRUE(platform::openGraphics(kWidth, kHeight));
        ASSERT_TRUE(startGui());

        // A frame window with a title and a text, drawn through a texture of its own where the
        // renderer can (the window's own rendering surface).
        auto& windows = CEGUI::WindowManager::getSingleton();
        CEGUI::Window* root = windows.createWindow("DefaultWindow", "root");
        guiContext().setRootWindow(root);
        frame = windows.createWindow("AquaLook/FrameWindow", "frame");
        frame->setPosition(CEGUI::UVector2(CEGUI::UDim(0, 360), CEGUI::UDim(0, 40)));
        frame->setSize(CEGUI::USize(CEGUI::UDim(0, 250), CEGUI::UDim(0, 300)));
        frame->setText("Kelvoran");
        frame->setUsingAutoRenderingSurface(true);
        root->addChild(frame);
        CEGUI::Window* text = windows.createWindow("AquaLook/StaticText", "text");
        text->setPosition(CEGUI::UVector2(CEGUI::UDim(0, 10), CEGUI::UDim(0, 10)));
        text->setSize(CEGUI::USize(CEGUI::UDim(0, 200), CEGUI::UDim(0, 60)));
        text->setText("Golf 123");
        frame->addChild(text);

        // Texels of every opacity, for the mask's alpha test and the blends.
        platform::Pixmap pixmap(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                pixmap.writePixel(x, y, (std::uint32_t(x * 8) << 24) | (std::uint32_t(y * 8) << 16) | 0x00C040u);
        picture = platform::createImage(pixmap, 0);
        ASSERT_TRUE(picture);
    }

    void TearDown() override {
        picture.reset();
        stopGui();
        platform::closeGraphics();
        closeLog();
        fs::remove_all(folder);
    }

    // Lines, a rectangle, an oval, a polygon, the picture stretched and a pixmap: every kind of
    // primitive, drawn in whatever state is current.
    void drawScene() {
        platform::drawRect(20, 20, 120, 80);
        platform::drawOval(60, 120, 140, 90);
        platform::drawLine(10, 300, 300, 220);
        const float triangle[] = {200, 30, 300, 60, 230, 140};
        platform::drawPoly(triangle);
        platform::drawImageRect(*picture, 150, 250, 128, 128);
        platform::drawImage(*picture, 30, 400);
        platform::Pixmap patch(7, 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) patch.writePixel(x, y, 0xFF000000u | std::uint32_t(x * 30 << 8) | y * 50u);
        platform::drawPixmap(patch, 250, 420);
    }

    platform::Pixmap sceneArea() { return platform::grabPixmap(0, 0, kSceneWidth, kHeight); }

    // A frame: the whole window cleared, the state set, the scene, optionally the GUI, the scene
    // again in the same state; then the scene's area as drawn.
    platform::Pixmap drawTwice(const std::function<void()>& setState, bool guiBetween) {
        platform::setViewport(0, 0, kWidth, kHeight);
        platform::setBlend(platform::SOLIDBLEND);
        platform::setClsColor(40, 60, 90);
        platform::cls();
        setState();
        drawScene();
        if (guiBetween) renderGui();
        drawScene();
        platform::Pixmap shot = sceneArea();
        platform::flip(0);
        return shot;
    }
};

bool samePixels(const platform::Pixmap& a, const platform::Pixmap& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.pixels(), b.pixels(), static_cast<std::size_t>(a.pitch()) * a.height()) == 0;
}

int differingPixels(const platform::Pixmap& a, const platform::Pixmap& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.readPixel(x, y) != b.readPixel(x, y);
    return n;
}

struct StateCase {
    const char* name;
    std::function<void()> set;
};

// Drawing states that the GUI's own state would spoil: each blend mode, a colour, opacity, a
// clip rectangle, line width and a turned and scaled matrix.
const std::vector<StateCase>& stateCases() {
    static const std::vector<StateCase> cases = {
        {"mask", [] { platform::setBlend(platform::MASKBLEND); platform::setColor(255, 255, 255); }},
        {"solid, half opaque", [] {
             platform::setBlend(platform::SOLIDBLEND);
             platform::setColor(200, 40, 40);
             platform::setAlpha(0.5f);
         }},
        {"alpha", [] {
             platform::setBlend(platform::ALPHABLEND);
             platform::setColor(30, 200, 90);
             platform::setAlpha(0.6f);
         }},
        {"light", [] {
             platform::setBlend(platform::LIGHTBLEND);
             platform::setColor(90, 30, 120);
             platform::setAlpha(0.7f);
         }},
        {"shade", [] {
             platform::setBlend(platform::SHADEBLEND);
             platform::setColor(250, 128, 64);
         }},
        {"colour times two", [] {
             platform::setBlend(6);
             platform::setColor(64, 128, 255);
         }},
        {"clipped, wide lines", [] {
             platform::setBlend(platform::ALPHABLEND);
             platform::setColor(255, 220, 0);
             platform::setAlpha(0.8f);
             platform::setViewport(15, 25, 250, 380);
             platform::setLineWidth(3);
         }},
        {"turned and scaled", [] {
             platform::setBlend(platform::ALPHABLEND);
             platform::setColor(180, 180, 255);
             platform::setTransform(12, 0.9f, 1.1f);
         }},
    };
    return cases;
}

// The case's state over a neutral start.
void applyCase(const StateCase& c) {
    platform::setColor(255, 255, 255);
    platform::setAlpha(1);
    platform::setLineWidth(1);
    platform::setTransform(0, 1, 1);
    c.set();
}

// The OpenGL state the 2D layer draws with, read back from the context. Blend factors, the
// alpha test's function and the scissor box count only while their test or blending is on:
// switched off, they change no pixel.
struct GlState {
    std::vector<std::pair<std::string, std::vector<double>>> values;

    static GlState read() {
        GlState s;
        for (GLenum cap : {GL_BLEND, GL_ALPHA_TEST, GL_SCISSOR_TEST, GL_TEXTURE_2D, GL_DEPTH_TEST, GL_CULL_FACE,
                           GL_LIGHTING, GL_FOG, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T})
            s.add("enabled " + std::to_string(cap), {double(glIsEnabled(cap))});
        for (GLenum array : {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_NORMAL_ARRAY})
            s.add("client array " + std::to_string(array), {double(glIsEnabled(array))});
        std::vector<std::pair<GLenum, int>> integers = {
            {GL_VIEWPORT, 4},           {GL_POLYGON_MODE, 2},          {GL_ACTIVE_TEXTURE, 1},
            {GL_MATRIX_MODE, 1},        {GL_MODELVIEW_STACK_DEPTH, 1}, {GL_PROJECTION_STACK_DEPTH, 1},
            {GL_TEXTURE_STACK_DEPTH, 1}, {GL_UNPACK_ALIGNMENT, 1},     {GL_PACK_ALIGNMENT, 1},
            {GL_UNPACK_ROW_LENGTH, 1},  {GL_SHADE_MODEL, 1},           {GL_FRAMEBUFFER_BINDING_EXT, 1}};
        std::vector<std::pair<GLenum, int>> floats = {{GL_CURRENT_COLOR, 4}, {GL_LINE_WIDTH, 1},
                                                      {GL_POINT_SIZE, 1},    {GL_PROJECTION_MATRIX, 16},
                                                      {GL_MODELVIEW_MATRIX, 16}, {GL_TEXTURE_MATRIX, 16}};
        if (glIsEnabled(GL_BLEND)) {
            for (GLenum factor : {GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA})
                integers.push_back({factor, 1});
        }
        if (glIsEnabled(GL_ALPHA_TEST)) {
            integers.push_back({GL_ALPHA_TEST_FUNC, 1});
            floats.push_back({GL_ALPHA_TEST_REF, 1});
        }
        if (glIsEnabled(GL_SCISSOR_TEST)) integers.push_back({GL_SCISSOR_BOX, 4});
        for (const auto& [name, count] : integers) {
            GLint v[4] = {};
            glGetIntegerv(name, v);
            s.add("integer " + std::to_string(name), std::vector<double>(v, v + count));
        }
        GLint envMode = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
        s.add("texture environment", {double(envMode)});
        for (const auto& [name, count] : floats) {
            GLfloat v[16] = {};
            glGetFloatv(name, v);
            s.add("float " + std::to_string(name), std::vector<double>(v, v + count));
        }
        return s;
    }
    void add(std::string name, std::vector<double> v) { values.emplace_back(std::move(name), std::move(v)); }
};

TEST_F(GuiOverDrawing, TheGuiLeavesTheDrawingStateAsItWas) {
    for (const StateCase& c : stateCases()) {
        SCOPED_TRACE(c.name);
        frame->setText(c.name);
        platform::setViewport(0, 0, kWidth, kHeight);
        platform::cls();
        applyCase(c);
        // A primitive last: the texture is off, as the 2D layer leaves it between draws.
        platform::drawImage(*picture, 30, 400);
        platform::drawRect(20, 20, 120, 80);
        const GlState before = GlState::read();
        renderGui();
        const GlState after = GlState::read();
        ASSERT_EQ(before.values.size(), after.values.size());
        for (std::size_t i = 0; i < before.values.size(); ++i) {
            EXPECT_EQ(before.values[i].first, after.values[i].first);
            EXPECT_EQ(before.values[i].second, after.values[i].second) << before.values[i].first;
        }
        platform::flip(0);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GuiOverDrawing, TheDrawingStateOutlastsTheGui) {
    for (const StateCase& c : stateCases()) {
        SCOPED_TRACE(c.name);
        // Each case draws new glyphs, which the GUI uploads while it renders.
        frame->setText(c.name);
        const auto set = [&] { applyCase(c); };
        const platform::Pixmap reference = drawTwice(set, false);
        const platform::Pixmap withGui = drawTwice(set, true);
        EXPECT_TRUE(samePixels(reference, withGui)) << differingPixels(reference, withGui) << " pixels differ";
        // The scene really was drawn: it differs from the bare background.
        platform::setViewport(0, 0, kWidth, kHeight);
        platform::cls();
        EXPECT_GT(differingPixels(reference, sceneArea()), 1000);
        platform::flip(0);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GuiOverDrawing, TheGuiDrawsWithoutTheAttributeStack) {
    struct Reading {
        GLint attribDepth = -1, clientDepth = -1, modelviewDepth = -1;
    };
    std::vector<Reading> readings;
    // Fired while the GUI renders each surface: the window's own texture, then the screen.
    const auto watch = [&](const CEGUI::EventArgs&) {
        Reading r;
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &r.attribDepth);
        glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &r.clientDepth);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &r.modelviewDepth);
        readings.push_back(r);
        return true;
    };
    CEGUI::Event::Connection onScreen =
        guiContext().subscribeEvent(CEGUI::RenderingSurface::EventRenderQueueStarted, CEGUI::Event::Subscriber(watch));
    for (int i = 0; i < 3; ++i) {
        platform::cls();
        renderGui();
        platform::flip(0);
    }
    onScreen->disconnect();

    ASSERT_GE(readings.size(), 3u);
    for (const Reading& r : readings) {
        EXPECT_EQ(r.attribDepth, 0);
        // The reading is taken inside the pass: the matrices and the client state are saved.
        EXPECT_EQ(r.clientDepth, 1);
        EXPECT_EQ(r.modelviewDepth, 2);
    }
    GLint attribDepth = -1, clientDepth = -1, modelviewDepth = -1;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attribDepth);
    glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &clientDepth);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelviewDepth);
    EXPECT_EQ(attribDepth, 0);
    EXPECT_EQ(clientDepth, 0);
    EXPECT_EQ(modelviewDepth, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace

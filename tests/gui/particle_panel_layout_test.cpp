// "particlePanel.layout" is generated from the panel's widget tables, so that every slider,
// label, check box and combo box the code binds stands in the layout under the same name. This
// test fails when the file differs from what the tables give; run it with
// KELVORAN_WRITE_LAYOUTS=1 to rewrite the file.

#include "entities/particles/particle_editor_widgets.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace particle_panel;

const std::string kLayoutFile = std::string(KELVORAN_SOURCE_DIR) + "/data/layouts/particlePanel.layout";

// Width of the scrolled content of a tab, pixels.
constexpr int kContentWidth = 318;

// Collects the layout text line by line and keeps the nesting depth, so the indentation follows
// from the calls. Each open needs its close. Names and values are put in as they are, so they must
// not contain characters that XML would need escaped.
class LayoutWriter {
  public:
    std::string text() const { return m_out.str(); }

    // Four spaces for each level, so a line at depth 3 starts with twelve.
    void line(const std::string& text) { m_out << std::string(m_depth * 4, ' ') << text << '\n'; }
    void open(const std::string& type, const std::string& name) {
        line("<Window type=\"" + type + "\" name=\"" + name + "\">");
        ++m_depth;
    }
    // The depth drops before the line is written, which puts the end tag in the column of its
    // start tag.
    void close() {
        --m_depth;
        line("</Window>");
    }
    // For elements other than Window, whose tags are written with line. The caller has to take the
    // levels back itself.
    void indent(int levels) { m_depth += levels; }
    void property(const std::string& name, const std::string& value) {
        line("<Property name=\"" + name + "\" value=\"" + value + "\" />");
    }
    // Takes a position and a size but writes the edges, with all scales 0. For 4, 24, 196, 200 the
    // result is {{0,4},{0,24},{0,200},{0,224}}.
    void area(int x, int y, int w, int h) {
        property("Area", "{{0," + std::to_string(x) + "},{0," + std::to_string(y) + "},{0," +
                             std::to_string(x + w) + "},{0," + std::to_string(y + h) + "}}");
    }

    // One window at a pixel rectangle, with extra properties.
    void leaf(const std::string& type, const std::string& name, int x, int y, int w, int h,
              std::initializer_list<std::pair<const char*, std::string>> properties = {}) {
        open(type, name);
        area(x, y, w, h);
        for (const auto& [key, value] : properties)
            property(key, value);
        close();
    }

  private:
    std::ostringstream m_out;
    int m_depth = 0;
};

// Stream output drops trailing zeros, so 1 is written as "1" and a tenth as "0.1", where
// std::to_string would give six decimals.
std::string number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// A caption the translation fills by the window's name, or a value label the panel writes.
void label(LayoutWriter& w, const std::string& name, int x, int y, int width) {
    w.leaf("AquaLook/StaticText", name, x, y, width, 18,
           {{"FrameEnabled", "false"}, {"BackgroundEnabled", "false"}});
}

// The window's height includes the list that drops down: 200 for the list makes it 222 high. Only
// the upper 22 pixels take up room in the row, so callers advance by the row and not by this
// height.
void combo(LayoutWriter& w, const std::string& name, int x, int y, int width, int dropHeight) {
    w.leaf("AquaLook/Combobox", name, x, y, width, 22 + dropHeight, {{"ReadOnly", "true"}});
}

// The click step of a slider: one whole unit, a tenth or a hundredth of its range's unit.
float clickStep(const ValueSlider& row) {
    // A span takes precedence over the other two fields. The step is then one unit as a share of
    // the range, so a span of 50 gives 0.02.
    if (row.span > 0.0f) return 1.0f / row.span;
    if (row.roundUp) return 1.0f;
    return row.decimals >= 2 ? 0.01f : 0.1f;
}

// A value label above its slider; returns the next free y.
int sliderRow(LayoutWriter& w, const std::string& sliderName, int y) {
    // The result is used without a check, so the name must stand in the slider table. Both callers
    // take it from there or from a channel group.
    const ValueSlider* row = findSlider(sliderName);
    label(w, row->label, 4, y, kContentWidth - 8);
    // The label covers 18 pixels from y and the slider 14 from y + 19, so it ends at y + 33 and
    // leaves 5 free before the next row.
    w.leaf("AquaLook/Slider", row->slider, 8, y + 19, kContentWidth - 16, 14,
           {{"MaximumValue", number(row->maximum)}, {"ClickStepSize", number(clickStep(*row))}});
    return y + 38;
}

// The name list, its add and remove buttons and the name box of one half.
int nameRows(LayoutWriter& w, const std::string& prefix) {
    label(w, "label" + prefix + "Name", 4, 4, kContentWidth - 8);
    combo(w, "cmbox" + prefix + "Name", 4, 24, 196, 200);
    w.leaf("AquaLook/Button", "btn" + prefix + "Add", 204, 24, 54, 22);
    w.leaf("AquaLook/Button", "btn" + prefix + "Remove", 262, 24, 54, 22);
    w.leaf("AquaLook/Editbox", "editbox" + prefix + "Name", 4, 50, 196, 22);
    return 80;
}

// A caption and its combo box on one line; returns the next free y.
int comboRow(LayoutWriter& w, const std::string& labelName, const std::string& comboName, int y,
             int dropHeight) {
    // The label is 18 high and the closed combo box 22, so 2 pixels down centres it on the line.
    label(w, labelName, 4, y + 2, 112);
    combo(w, comboName, 120, y, kContentWidth - 124, dropHeight);
    return y + 26;
}

// Check boxes two to a line; returns the next free y.
int checkRows(LayoutWriter& w, Half half, int y) {
    int column = 0;
    for (const Toggle& row : toggles()) {
        // The PingPong boxes are passed over because channelRows writes them next to their own
        // channel. Without this they would stand in the layout twice.
        if (row.half != half || row.name.find("PingPong") != std::string::npos) continue;
        w.leaf("AquaLook/Checkbox", row.name, 4 + column * 157, y, 153, 20);
        column = 1 - column;
        if (column == 0) y += 22;
    }
    // An odd number leaves a line half filled, and it has to be counted as well. Three boxes
    // return y + 44: 22 added in the loop and 22 here.
    return column == 0 ? y : y + 22;
}

// One animated channel: heading, easing boxes, PingPong box and its sliders. With two sliders it
// takes 22 + 52 + 24 + 76 + 8 = 182 pixels.
int channelRows(LayoutWriter& w, const ChannelGroup& group, const std::string& prefix, int y) {
    const std::string base = prefix + group.infix;
    label(w, "label" + base, 4, y, kContentWidth - 8);
    y += 22;
    y = comboRow(w, "label" + base + "TweenEase", "cmbox" + base + "TweenEase", y, 80);
    y = comboRow(w, "label" + base + "TweenFunction", "cmbox" + base + "TweenFunction", y, 200);
    w.leaf("AquaLook/Checkbox", "chk" + base + "PingPong", 4, y, 153, 20);
    y += 24;
    for (const std::string& slider : group.sliders)
        y = sliderRow(w, slider, y);
    return y + 8;
}

// Lets the tabs leave these sliders out of their general list, since channelRows places them under
// their channel and a name may appear only once.
bool isChannelSlider(const std::string& name) {
    for (const ChannelGroup& group : channelGroups())
        for (const std::string& slider : group.sliders)
            if (slider == name) return true;
    return false;
}

// Leaves two windows open, the tab and the pane that scrolls inside it. tabEnd closes both, so the
// two functions must be used as a pair.
void tabStart(LayoutWriter& w, const std::string& tab, const std::string& pane) {
    w.open("DefaultWindow", tab);
    w.property("Area", "{{0,0},{0,0},{1,0},{1,0}}");
    w.open("AquaLook/ScrollablePane", pane);
    w.property("Area", "{{0,0},{0,0},{1,0},{1,0}}");
}

void tabEnd(LayoutWriter& w) {
    w.close();
    w.close();
}

// Each step takes the y the one before returned, so a new table row pushes down what follows with
// no other change here. General sliders come first, in table order, and then the channels.
void particleTab(LayoutWriter& w) {
    tabStart(w, "tabParticle", "scrollParticleSettings");
    int y = nameRows(w, "Particle");
    y = comboRow(w, "labelParticleSkin", "cmboxParticleSkin", y, 200);
    y = comboRow(w, "labelParticleLayer", "cmboxParticleLayer", y, 120);
    y = comboRow(w, "labelParticleBlend", "cmboxParticleBlend", y, 140);
    y = checkRows(w, Half::Particle, y + 4) + 6;
    for (const ValueSlider& row : valueSliders())
        if (row.half == Half::Particle && !isChannelSlider(row.slider)) y = sliderRow(w, row.slider, y);
    for (const ChannelGroup& group : channelGroups())
        if (group.half == Half::Particle) y = channelRows(w, group, "Particle", y);
    tabEnd(w);
}

// Built like the particle tab, with the rows of the other half. A table row belongs to one half,
// so no widget lands on both tabs.
void emitterTab(LayoutWriter& w) {
    tabStart(w, "tabEmitter", "scrollEmitterSettings");
    int y = nameRows(w, "Emitter");
    y = comboRow(w, "labelEmitterTweenType", "cmboxEmitterTweenType", y, 80);
    y = comboRow(w, "labelEmitterTweenEase", "cmboxEmitterTweenEase", y, 80);
    y = comboRow(w, "labelEmitterTweenFunction", "cmboxEmitterTweenFunction", y, 200);
    y = checkRows(w, Half::Emitter, y + 4) + 6;
    for (const ValueSlider& row : valueSliders())
        if (row.half == Half::Emitter && !isChannelSlider(row.slider)) y = sliderRow(w, row.slider, y);
    for (const ChannelGroup& group : channelGroups())
        if (group.half == Half::Emitter) y = channelRows(w, group, "Emitter", y);
    tabEnd(w);
}

// Puts the whole file together in memory, and nothing but the widget tables and the constants here
// goes into it. The comment and header lines are part of the compared text, so a change to their
// wording also makes the stored file differ.
std::string generatedLayout() {
    LayoutWriter w;
    w.line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    w.line("<!-- Panel of the level editor, imported by levelEditor.layout: the particle and emitter");
    w.line(
        "     presets. Generated from the panel's widget tables by tests/gui/particle_panel_layout_test.cpp");
    w.line("     (KELVORAN_WRITE_LAYOUTS=1); edit the generator, not this file. -->");
    w.line("<GUILayout version=\"4\">");
    w.indent(1);
    w.open("AquaLook/FrameWindow", "particlePanel");
    // The edges give a window of 360 by 600 pixels, wide enough for the 318 of the scrolled
    // content.
    w.property("Area", "{{0,10},{0,40},{0,370},{0,640}}");
    w.property("MaxSize", "{{1,0},{1,0}}");
    w.property("MouseCursorImage", "AquaLook/MouseArrow");
    w.property("Visible", "false");
    w.open("AquaLook/TabControl", "tabControlParticlePanel");
    w.property("Area", "{{0,4},{0,4},{1,-4},{1,-4}}");
    w.property("TabHeight", "{0,24}");
    particleTab(w);
    emitterTab(w);
    // These close the tab control and the frame window. The layout element itself is ended by hand
    // below.
    w.close();
    w.close();
    w.indent(-1);
    w.line("</GUILayout>");
    return w.text();
}

// Read in binary, so line ends are compared exactly as stored. A file that cannot be opened gives
// an empty text, and the comparison then fails.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ParticlePanelLayout, TheLayoutFileIsWhatTheWidgetTablesGive) {
    const std::string generated = generatedLayout();
    // Being set is enough, whatever the value. The temporary stream is closed at the end of its
    // statement, so the comparison below already reads the new file and also shows whether the
    // writing worked.
    if (std::getenv("KELVORAN_WRITE_LAYOUTS")) {
        std::ofstream(kLayoutFile, std::ios::binary) << generated;
    }
    EXPECT_EQ(fileText(kLayoutFile), generated)
        << "run the GUI tests with KELVORAN_WRITE_LAYOUTS=1 to regenerate particlePanel.layout";
}

} // namespace

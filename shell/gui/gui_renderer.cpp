#include "shell/gui/gui_renderer.hpp"

#include "platform/gfx/gl_driver2d.hpp"

GuiRenderer::GuiRenderer() : CEGUI::OpenGLRenderer(TTT_AUTO) {}

GuiRenderer::~GuiRenderer() = default;

GuiRenderer& GuiRenderer::create() { return *new GuiRenderer(); }

void GuiRenderer::destroy(GuiRenderer& renderer) { delete &renderer; }

void GuiRenderer::beginRendering() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Pixel storage changes while glyphs are uploaded and the vertex arrays change while the
    // GUI draws; the client stack keeps only those (a few hundred bytes).
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    m_rendering = true;

    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    setupRenderingBlendMode(CEGUI::BM_NORMAL, true);

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_SECONDARY_COLOR_ARRAY);
    glDisableClientState(GL_INDEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_FOG_COORDINATE_ARRAY);
    glDisableClientState(GL_EDGE_FLAG_ARRAY);

    if (d_initExtraStates) setupExtraStates();
}

void GuiRenderer::endRendering() {
    if (d_initExtraStates) cleanupExtraStates();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    m_rendering = false;
    // The GUI left its scissor box, blending, texture, viewport and colour behind.
    platform::reestablishDrawingState();
}

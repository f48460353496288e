#pragma once
// The GUI's OpenGL renderer: CEGUI's fixed-function renderer, set up and put away around each
// GUI pass without OpenGL's server attribute stack. Mesa copies the whole context's attribute
// state (several megabytes) into a node it keeps for the life of the context at the first
// glPushAttrib(GL_ALL_ATTRIB_BITS); here the 2D layer puts back its own state after the GUI
// instead.

// CEGUI's OpenGL renderer brings GLEW, which must come before any other OpenGL header.
#include <CEGUI/RendererModules/OpenGL/GLRenderer.h>

class GuiRenderer : public CEGUI::OpenGLRenderer {
public:
    /// A renderer on the current OpenGL context, spanning its current viewport.
    static GuiRenderer& create();
    static void destroy(GuiRenderer& renderer);

    /// Saves the projection and model-view matrices and the client state (vertex arrays, pixel
    /// storage), then sets the state the GUI draws with, as CEGUI's own renderer does.
    void beginRendering() override;
    /// Gives back the matrices and the client state, then has the 2D layer re-establish every
    /// part of the OpenGL state it relies on.
    void endRendering() override;

    /// True between beginRendering and endRendering: a pass cut short by an exception is still
    /// open and must be ended.
    bool rendering() const { return m_rendering; }

private:
    GuiRenderer();
    ~GuiRenderer() override;

    bool m_rendering = false;
};

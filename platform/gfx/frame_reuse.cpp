/*
 * Works out how much of a repeated backdrop must be painted again, from the state of two frames:
 * the one being drawn and the one left in the back buffer. Drawing widens a bounding rectangle
 * over the current backdrop; presenting moves key and rectangle to the kept side and starts an
 * occlusion query. The next backdrop ends that query and compares keys, and a kept frame serves at
 * most one backdrop.
 */
#include "platform/gfx/frame_reuse.hpp"

#include <SDL2/SDL.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

namespace platform {
namespace {

// The occlusion query entry points (OpenGL 1.5), looked up once.
struct QueryCalls {
    PFNGLGENQUERIESPROC gen = nullptr;
    PFNGLBEGINQUERYPROC begin = nullptr;
    PFNGLENDQUERYPROC end = nullptr;
    PFNGLGETQUERYOBJECTUIVPROC result = nullptr;
    bool usable() const { return gen && begin && end && result; }
};

const QueryCalls& queryCalls() {
    static const QueryCalls calls = [] {
        QueryCalls c;
        c.gen = reinterpret_cast<PFNGLGENQUERIESPROC>(SDL_GL_GetProcAddress("glGenQueries"));
        c.begin = reinterpret_cast<PFNGLBEGINQUERYPROC>(SDL_GL_GetProcAddress("glBeginQuery"));
        c.end = reinterpret_cast<PFNGLENDQUERYPROC>(SDL_GL_GetProcAddress("glEndQuery"));
        c.result = reinterpret_cast<PFNGLGETQUERYOBJECTUIVPROC>(SDL_GL_GetProcAddress("glGetQueryObjectuiv"));
        return c;
    }();
    return calls;
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    // An empty rectangle must not take part, or its zero corner would stretch the union to the
    // window's top left.
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace

// No OpenGL here: the context may be gone already.
FrameReuse::~FrameReuse() = default;

void FrameReuse::drew(const PixelRect& bounds) {
    // Whatever is drawn before this frame's backdrop changes the kept frame.
    if (!m_hasBackdrop) {
        m_kept = false;
        stopWatching();
        return;
    }
    m_overBackdrop = unite(m_overBackdrop, bounds);
}

void FrameReuse::drewUnknown() {
    m_kept = false;
    stopWatching();
    if (m_hasBackdrop) m_unknownOver = true;
}

std::optional<PixelRect> FrameReuse::backdrop(const BackdropKey& key) {
    std::optional<PixelRect> part;
    // The query is read last because fetching its result can wait for the GPU.
    if (m_kept && key == m_keptBackdrop && watchedUntouched()) {
        const PixelRect& over = m_keptOver;
        part = PixelRect{std::max(over.left, 0), std::max(over.top, 0), std::min(over.right, key.window[0]),
                         std::min(over.bottom, key.window[1])};
        // An empty rectangle means nothing to paint, whereas nullopt means paint everything.
        if (part->empty()) part = PixelRect{};
    }
    m_kept = false;
    stopWatching();
    m_hasBackdrop = true;
    m_backdrop = key;
    m_overBackdrop = {};
    m_unknownOver = false;
    return part;
}

void FrameReuse::presented(bool kept) {
    stopWatching();
    m_kept = kept && m_hasBackdrop && !m_unknownOver;
    if (m_kept) {
        m_keptBackdrop = m_backdrop;
        m_keptOver = m_overBackdrop;
        // Without a query, drawing by others could not be told apart from nothing: keep nothing.
        const QueryCalls& gl = queryCalls();
        if (gl.usable() && m_query == 0) gl.gen(1, &m_query);
        if (gl.usable() && m_query != 0) {
            // Drains older errors so that the check after begin tells only whether the query
            // started.
            while (glGetError() != GL_NO_ERROR) {
            }
            gl.begin(GL_SAMPLES_PASSED, m_query);
            m_watching = glGetError() == GL_NO_ERROR;
        }
        m_kept = m_watching;
    }
    m_hasBackdrop = false;
    m_overBackdrop = {};
    m_unknownOver = false;
}

void FrameReuse::reset() {
    stopWatching();
    // The query name is dropped without deletion, since its context may be gone; the next kept
    // frame generates a new one.
    m_query = 0;
    m_kept = m_hasBackdrop = m_unknownOver = false;
    m_overBackdrop = m_keptOver = {};
}

void FrameReuse::stopWatching() {
    if (!m_watching) return;
    queryCalls().end(GL_SAMPLES_PASSED);
    m_watching = false;
}

bool FrameReuse::watchedUntouched() {
    if (!m_watching) return false;
    stopWatching();
    // Starts at 1 so that a failed read counts as touched and forces a full repaint.
    GLuint samples = 1;
    queryCalls().result(m_query, GL_QUERY_RESULT, &samples);
    return samples == 0;
}

} // namespace platform

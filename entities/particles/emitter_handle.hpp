#pragma once
// EmitterHandle: an owner's reference to the emitter it started. Pooled emitters are reused
// once they end, so a plain reference could come to stand for another owner's emitter; a
// handle remembers which run of the emitter it was given and lets go of the emitter as soon as
// that run is over and the emitter has started again for someone else, or the pool was rebuilt.

#include <cstdint>
#include <memory>

class TEmitter;

/// An owner's reference to one run of a pooled emitter. Empty by default.
class EmitterHandle {
  public:
    EmitterHandle() = default;

    /// The emitter of this handle's run, or null when the handle is empty, the emitter has since
    /// been started for another owner or the pool was rebuilt. An emitter whose run has ended
    /// but that has not been reused is still returned (its preset copies keep their names).
    TEmitter* get() const;
    /// True when `get` returns an emitter.
    explicit operator bool() const { return get() != nullptr; }
    /// True while this handle's run is live (released particles, not yet ended).
    bool isLive() const;
    /// Empties the handle.
    void reset() {
        m_emitter.reset();
        m_run = 0;
    }
    /// True when both refer to the same run (two empty handles are equal).
    bool operator==(const EmitterHandle& other) const { return get() == other.get() && m_run == other.m_run; }

  private:
    friend class TEmitter;
    EmitterHandle(std::weak_ptr<TEmitter> emitter, std::uint64_t run)
        : m_emitter(std::move(emitter)), m_run(run) {}

    std::weak_ptr<TEmitter> m_emitter;
    std::uint64_t m_run = 0;
};

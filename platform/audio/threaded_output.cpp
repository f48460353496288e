#include "platform/audio/threaded_output.hpp"

#include <chrono>
#include <vector>

namespace platform {

ThreadedOutput::~ThreadedOutput() {
    // Derived outputs close in their own destructor; this only guards against a thread left
    // running, which std::thread would turn into a crash.
    running_ = false;
    if (thread_.joinable()) thread_.join();
}

bool ThreadedOutput::open(AudioSource& source, std::string& error) {
    close();
    if (!openDevice(error)) return false;
    deviceOpen_ = true;
    source_ = &source;
    running_ = true;
    thread_ = std::thread([this] { run(); });
    return true;
}

void ThreadedOutput::close() {
    running_ = false;
    if (thread_.joinable()) thread_.join();
    if (deviceOpen_) {
        closeDevice();
        deviceOpen_ = false;
    }
    source_ = nullptr;
}

std::optional<std::string> ThreadedOutput::takeProblem() {
    std::lock_guard lock(problemMutex_);
    auto problem = std::move(problem_);
    problem_.reset();
    return problem;
}

void ThreadedOutput::run() {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(kPeriodFrames) / kMixerSampleRate));
    std::vector<std::int16_t> buffer(kPeriodFrames * kMixerChannels);
    bool lost = false;
    Clock::time_point next;
    while (running_) {
        source_->render(buffer.data(), kPeriodFrames);
        if (!lost) {
            std::string error;
            if (writeDevice(buffer.data(), kPeriodFrames, error)) continue;
            // The device is gone: keep mixing at the real pace so that sounds still end on
            // time and channels report sensible states, and let the game thread log it.
            lost = true;
            next = Clock::now();
            std::lock_guard lock(problemMutex_);
            problem_ = name() + " sound output lost (" + error + "), playing silently";
        }
        next += period;
        std::this_thread::sleep_until(next);
    }
}

} // namespace platform

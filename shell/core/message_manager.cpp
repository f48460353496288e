/*
 * Delivers messages either inside the send itself or later from one list sorted by due time.
 * SendT2BMessage chooses by the delay: zero goes straight to Discharge, while another value is
 * stamped and inserted for DispatchDelayedMessages to drain from the front. The list and the clock
 * override are file-level state, and Init must run before delayed sends are kept.
 */
#include "shell/core/message_manager.hpp"

#include "shell/core/log.hpp"

#include <chrono>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace {
// Created by Init; until then delayed messages are dropped.
std::optional<std::list<TMessage>> queue;
std::function<double()> testClock;

double steadyMilliseconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

TMessageManager& TMessageManager::Create() { return getInstance(); }

TMessageManager& TMessageManager::getInstance() { return *GetInstance(); }

void TMessageManager::Init() {
    logInitAttempt("Message Manager");
    // A repeated call replaces the queue and so discards the messages still waiting.
    queue.emplace();
    logInitSuccess("Message Manager");
}

double TMessageManager::now() { return testClock ? testClock() : steadyMilliseconds(); }

void TMessageManager::setClock(std::function<double()> clock) { testClock = std::move(clock); }

std::size_t TMessageManager::queuedCount() { return queue ? queue->size() : 0; }

int TMessageManager::Discharge(TMessage& message) {
    if (!message.receiver) {
        std::cout << "Message Discharger Warning: No Receiver !" << std::endl;
        return 0;
    }
    if (message.receiver->HandleMessage(message) == 0)
        std::cout << "Warning: Message not handled !  [" << message.Message << "]" << std::endl;
    return 0;
}

int TMessageManager::DispatchDelayedMessages() {
    if (!queue) return 0;
    // The limit is read once per pass: at clock 1000 it is 1050, so a stamp of 1040 goes out and
    // 1060 waits. A message that a handler sends with delay 30 at that same clock reading still
    // goes out in this pass.
    const double due = now() + DelayGap;
    // Each message leaves the queue before it is delivered: a handler may send new ones, and
    // a delivered message must not come again at the next dispatch.
    while (!queue->empty() && queue->front().dispatchTime <= due) {
        TMessage message = std::move(queue->front());
        queue->pop_front();
        Discharge(message);
    }
    return 0;
}

int TMessageManager::SendT2BMessage(MessageReceiver* sender, MessageReceiver* receiver, const std::string& message,
                                    float delay, const std::any& userData) {
    if (!receiver) {
        std::cout << "Warning ! No Receiver for Message: " << message << std::endl;
        return 0;
    }
    TMessage m;
    m.receiver = receiver;
    m.sender = sender;
    m.Message = message;
    m.Delay = delay;
    m.userData = userData;
    if (delay == SEND_MSG_IMMEDIATELY) {
        m.dispatchTime = 0.0f;
        Discharge(m);
        return 0;
    }
    if (!queue) return 0;
    m.dispatchTime = static_cast<float>(now() + delay);
    // Kept in ascending order of due time; equal times keep their sending order.
    auto at = queue->begin();
    while (at != queue->end() && stampOrderCompare(*at, m) == 0) ++at;
    // The queue stores the raw receiver pointer, so a receiver must outlive the messages waiting
    // for it.
    queue->insert(at, std::move(m));
    return 0;
}

// Equal stamps give 0, which makes the insertion loop walk past them: a new 200 among 100, 200 and
// 300 lands just before 300.
int TMessageManager::stampOrderCompare(const TMessage& a, const TMessage& b) {
    return a.dispatchTime > b.dispatchTime ? 1 : 0;
}

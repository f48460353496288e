#pragma once
// TMessageManager: delivers text messages between level entities, at once or after a delay.

#include "shell/core/message.hpp"
#include "shell/core/message_receiver.hpp"
#include "shell/core/singleton.hpp"

#include <any>
#include <functional>
#include <list>
#include <string>

/// The message manager singleton.
class TMessageManager : public TSingleton<TMessageManager> {
public:
    /// A delay that delivers the message within the send.
    static constexpr float SEND_MSG_IMMEDIATELY = 0.0f;
    /// How early a delayed message may be delivered, in milliseconds.
    static constexpr float DelayGap = 50.0f;

    /// The instance, created on the first call.
    static TMessageManager& Create();
    static TMessageManager& getInstance();
    /// Logs its initialisation and starts an empty queue of delayed messages.
    static void Init();
    /// Delivers message to its receiver's HandleMessage; prints a warning on standard output
    /// when there is no receiver or the receiver did not handle it. Returns 0.
    static int Discharge(TMessage& message);
    /// Delivers, in due order, every queued message due by now + DelayGap and removes it from
    /// the queue. Nothing before Init. Returns 0.
    static int DispatchDelayedMessages();
    /// Sends to every receiver of list (null entries skipped); nothing for no list or an empty
    /// text. Returns 0.
    template <class Range>
    static int SendT2BMessageToAllListMember(MessageReceiver* sender, const Range* list, const std::string& message,
                                             float delay, const std::any& userData);
    /// Sends to every receiver of list whose name equals receiverName; nothing for no list or
    /// an empty name or text. Returns 0.
    template <class Range>
    static int SendT2BMessageToNamedListMember(MessageReceiver* sender, const Range* list,
                                               const std::string& receiverName, const std::string& message,
                                               float delay, const std::any& userData);
    /// A delay of 0 delivers at once; any other delay queues the message (after Init) for
    /// now + delay milliseconds. Without a receiver a warning is printed on standard output.
    /// Returns 0.
    static int SendT2BMessage(MessageReceiver* sender, MessageReceiver* receiver, const std::string& message,
                              float delay, const std::any& userData);
    /// 1 when a is due later than b, else 0.
    static int stampOrderCompare(const TMessage& a, const TMessage& b);

    /// Replaces the millisecond clock (tests); an empty function restores the real one.
    static void setClock(std::function<double()> clock);
    /// Number of queued messages.
    static std::size_t queuedCount();

private:
    static double now();
};

template <class Range>
int TMessageManager::SendT2BMessageToAllListMember(MessageReceiver* sender, const Range* list,
                                                   const std::string& message, float delay,
                                                   const std::any& userData) {
    if (!list || message.empty()) return 0;
    for (auto* member : *list)
        if (member) SendT2BMessage(sender, member, message, delay, userData);
    return 0;
}

template <class Range>
int TMessageManager::SendT2BMessageToNamedListMember(MessageReceiver* sender, const Range* list,
                                                     const std::string& receiverName, const std::string& message,
                                                     float delay, const std::any& userData) {
    if (!list || receiverName.empty() || message.empty()) return 0;
    for (auto* member : *list)
        if (member && member->messageReceiverName() == receiverName)
            SendT2BMessage(sender, member, message, delay, userData);
    return 0;
}

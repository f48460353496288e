#pragma once
// TMessage: a text message from one level entity to another.

#include <any>
#include <string>

class MessageReceiver;

/// One message, immediate or delayed.
struct TMessage {
    /// Who handles it.
    MessageReceiver* receiver = nullptr;
    /// Who sent it.
    MessageReceiver* sender = nullptr;
    /// The message text.
    std::string Message;
    /// Delay in milliseconds as given by the sender.
    float Delay = 0.0f;
    /// Anything the sender attaches.
    std::any userData;
    /// Clock time in milliseconds at which it is due (0 for immediate messages).
    float dispatchTime = 0.0f;
};

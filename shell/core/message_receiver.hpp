#pragma once
// MessageReceiver: what the message manager needs of a level entity.

#include <string>

struct TMessage;

/// An object that can receive messages; the level entities implement it.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    /// Handles a message; returns 0 when the message was not handled.
    virtual int HandleMessage(TMessage& message) = 0;
    /// The receiver's name, which named sends compare with.
    virtual std::string messageReceiverName() const = 0;
};

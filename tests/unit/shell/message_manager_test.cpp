/*
 * Checks how TMessageManager delivers messages: at once within the send, or later when a dispatch
 * finds them due. Receivers that record what they get stand at the end of each path, and a clock
 * driven by the test replaces real time. The manager is a single shared instance, so the fixture
 * sets the clock, then creates and initialises it before each test. The tests with delayed
 * messages dispatch them before their local receivers go out of scope, so none stays queued for a
 * destroyed object.
 */
#include "shell/core/message_manager.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Records each message text and the last sender. The handled value is what it answers the manager,
// and 0 means that the message was refused.
class Receiver : public MessageReceiver {
public:
    explicit Receiver(std::string name, int handled = 1) : name_(std::move(name)), handled_(handled) {}
    int HandleMessage(TMessage& message) override {
        received.push_back(message.Message);
        lastSender = message.sender;
        return handled_;
    }
    std::string messageReceiverName() const override { return name_; }
    std::vector<std::string> received;
    MessageReceiver* lastSender = nullptr;

private:
    std::string name_;
    int handled_;
};

class MessageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock reads the fixture's own member, so TearDown has to remove it before the
        // fixture is destroyed.
        TMessageManager::setClock([this] { return now; });
        TMessageManager::Create();
        TMessageManager::Init();
    }
    void TearDown() override { TMessageManager::setClock({}); }
    // Time in milliseconds; a test moves it forward by adding to it.
    double now = 10000.0;
};

// Capturing keeps text printed during the dispatch out of the test's own output.
std::string dispatchOutput() {
    ::testing::internal::CaptureStdout();
    TMessageManager::DispatchDelayedMessages();
    return ::testing::internal::GetCapturedStdout();
}

// Create may be called again and returns the existing instance, whereas constructing a second
// object throws.
TEST_F(MessageManagerTest, SecondInstanceIsRefused) {
    EXPECT_EQ(&TMessageManager::Create(), &TMessageManager::getInstance());
    try {
        TMessageManager second;
        FAIL() << "a second instance was created";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot create multiple instances of Singleton Type");
    }
}

// No dispatch is needed, and the queue is still empty afterwards.
TEST_F(MessageManagerTest, ImmediateMessageArrivesWithinTheSend) {
    Receiver sender("a"), receiver("b");
    TMessageManager::SendT2BMessage(&sender, &receiver, "hello", TMessageManager::SEND_MSG_IMMEDIATELY, {});
    ASSERT_EQ(receiver.received, std::vector<std::string>{"hello"});
    EXPECT_EQ(receiver.lastSender, &sender);
    EXPECT_EQ(TMessageManager::queuedCount(), 0u);
}

// Sent at 10000 with a delay of 100, the message is due at 10100 and may leave from 10050. At
// 10049 it still waits; at exactly 10050 it is delivered.
TEST_F(MessageManagerTest, DelayedMessageWaitsUntilFiftyMillisecondsBeforeItsTime) {
    Receiver receiver("b");
    TMessageManager::SendT2BMessage(nullptr, &receiver, "later", 100.0f, {});
    now += 49.0;
    dispatchOutput();
    EXPECT_TRUE(receiver.received.empty());
    now += 1.0;
    dispatchOutput();
    EXPECT_EQ(receiver.received, std::vector<std::string>{"later"});
}

// A delay of 10 lies within the 50 ms margin, so the first dispatch delivers the message without
// the clock moving. The later dispatches must not deliver it again.
TEST_F(MessageManagerTest, DeliveredMessagesLeaveTheQueue) {
    Receiver receiver("b");
    TMessageManager::SendT2BMessage(nullptr, &receiver, "once", 10.0f, {});
    dispatchOutput();
    now += 1000.0;
    dispatchOutput();
    dispatchOutput();
    EXPECT_EQ(receiver.received, std::vector<std::string>{"once"});
    EXPECT_EQ(TMessageManager::queuedCount(), 0u);
}

// At 10160 the margin reaches 10210, which covers the delays of 100 and 200 but not 300. The last
// message follows at 10260. Messages with equal due times keep the order in which they were sent.
TEST_F(MessageManagerTest, DelayedMessagesArriveInOrderOfDueTime) {
    Receiver receiver("b");
    TMessageManager::SendT2BMessage(nullptr, &receiver, "third", 300.0f, {});
    TMessageManager::SendT2BMessage(nullptr, &receiver, "first", 100.0f, {});
    TMessageManager::SendT2BMessage(nullptr, &receiver, "second", 200.0f, {});
    TMessageManager::SendT2BMessage(nullptr, &receiver, "second too", 200.0f, {});
    now += 160.0;
    dispatchOutput();
    EXPECT_EQ(receiver.received, (std::vector<std::string>{"first", "second", "second too"}));
    now += 100.0;
    dispatchOutput();
    EXPECT_EQ(receiver.received.back(), "third");
}

// Three different warnings: the receiver answered 0, the send had no receiver, and a message
// without a receiver was discharged directly. The first is printed within the send, so a delay of
// 0 needs no dispatch.
TEST_F(MessageManagerTest, UnhandledMessageAndMissingReceiverAreReported) {
    Receiver refusing("r", 0);
    ::testing::internal::CaptureStdout();
    TMessageManager::SendT2BMessage(nullptr, &refusing, "ping", 0.0f, {});
    TMessageManager::SendT2BMessage(nullptr, nullptr, "lost", 0.0f, {});
    TMessage empty;
    TMessageManager::Discharge(empty);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Warning: Message not handled !  [ping]\n"
                                                        "Warning ! No Receiver for Message: lost\n"
                                                        "Message Discharger Warning: No Receiver !\n");
}

TEST_F(MessageManagerTest, ListSendsSkipEmptyTextsNamesAndMembers) {
    Receiver a("crate"), b("ball"), c("crate");
    std::vector<Receiver*> list{&a, nullptr, &b, &c};
    TMessageManager::SendT2BMessageToAllListMember(nullptr, &list, "all", 0.0f, {});
    TMessageManager::SendT2BMessageToAllListMember(nullptr, &list, "", 0.0f, {});
    // The list type has to be spelled out, since it cannot be deduced from a null pointer.
    TMessageManager::SendT2BMessageToAllListMember<std::vector<Receiver*>>(nullptr, nullptr, "none", 0.0f, {});
    // Every member with the name receives the message, so both crates do and the ball does not.
    TMessageManager::SendT2BMessageToNamedListMember(nullptr, &list, "crate", "named", 0.0f, {});
    TMessageManager::SendT2BMessageToNamedListMember(nullptr, &list, "", "nobody", 0.0f, {});
    EXPECT_EQ(a.received, (std::vector<std::string>{"all", "named"}));
    EXPECT_EQ(b.received, (std::vector<std::string>{"all"}));
    EXPECT_EQ(c.received, (std::vector<std::string>{"all", "named"}));
}

// The result is 1 only when the first message is due strictly later; equal times give 0.
TEST_F(MessageManagerTest, CompareOrdersByDueTime) {
    TMessage early, late;
    early.dispatchTime = 1.0f;
    late.dispatchTime = 2.0f;
    EXPECT_EQ(TMessageManager::stampOrderCompare(late, early), 1);
    EXPECT_EQ(TMessageManager::stampOrderCompare(early, late), 0);
    EXPECT_EQ(TMessageManager::stampOrderCompare(early, early), 0);
}

// The relay queues a new message from inside its handler, so the queue changes while it is being
// worked through. The new message is due 1 ms later, within the 50 ms margin, and so the same
// dispatch delivers it too.
TEST_F(MessageManagerTest, HandlerMaySendWhileMessagesAreDispatched) {
    struct Relay : Receiver {
        using Receiver::Receiver;
        Receiver* next = nullptr;
        int HandleMessage(TMessage& message) override {
            Receiver::HandleMessage(message);
            TMessageManager::SendT2BMessage(this, next, "relayed", 1.0f, {});
            return 1;
        }
    };
    Relay relay("relay");
    Receiver end("end");
    relay.next = &end;
    TMessageManager::SendT2BMessage(nullptr, &relay, "go", 10.0f, {});
    dispatchOutput();
    EXPECT_EQ(relay.received.size(), 1u);
    EXPECT_EQ(end.received, std::vector<std::string>{"relayed"});
}

} // namespace

#pragma once
// Named message delivery from native code: any thread sends (object name, method, text); the engine
// queues it and, at the start of the next frame on the main thread, hands the text to the receiver
// registered for that (object, method) route, in send order. A route has one owner: nothing else can
// take it over, and a message for a route without a receiver is dropped with a warning.

#include <functional>
#include <string>

namespace engine {

class NativeMessages {
public:
    using Receiver = std::function<void(const std::string& text)>;

    // Queues a message for the main thread. Thread-safe.
    static void Send(std::string object, std::string method, std::string text);

    // Binds the route (object, method) to receiver on behalf of owner. True when the route was free
    // or already owner's (the receiver is then replaced); false when another owner holds it.
    static bool Register(const std::string& object, const std::string& method, const void* owner,
                         Receiver receiver);
    // Frees the route when owner holds it.
    static void Unregister(const std::string& object, const std::string& method, const void* owner);
    static bool IsRegistered(const std::string& object, const std::string& method);
};

} // namespace engine

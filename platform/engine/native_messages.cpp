/*
 * Carries a text from the sending thread to a receiver on the main thread. Send only queues a
 * closure with the player; the route is looked up when that closure runs. A receiver registered
 * between sending and delivery therefore still gets the message, and one unregistered by then does
 * not. One mutex guards the route table for senders' deliveries, registration and removal alike.
 */
#include "platform/engine/native_messages.h"

#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/engine/log.h"
#include "platform/engine/player.h"
#include "platform/engine/process_state.h"

namespace engine {
namespace {

struct Route {
    const void* owner = nullptr;
    std::shared_ptr<const NativeMessages::Receiver> receiver;
};

struct RouteTable {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, Route> routes;
};

RouteTable& Routes() {
    static RouteTable table;
    return table;
}

std::string RouteName(const std::string& object, const std::string& method) {
    return object + "." + method;
}

// Runs on the main thread. The text is never logged: it may carry user records and tokens.
void Deliver(const std::string& object, const std::string& method, const std::string& text) {
    // Copied under the lock and called after it is released, so a receiver may register or
    // unregister routes, even its own, without deadlock and without destroying the function being
    // run.
    std::shared_ptr<const NativeMessages::Receiver> receiver;
    {
        RouteTable& table = Routes();
        std::lock_guard lock(table.mutex);
        const auto it = table.routes.find({object, method});
        if (it != table.routes.end()) {
            receiver = it->second.receiver;
        }
    }
    if (!receiver) {
        Log::Warning("native message to " + RouteName(object, method) + " dropped: no receiver");
        return;
    }
    // An exception from a receiver ends here as a log entry and does not reach the player's queue.
    try {
        (*receiver)(text);
    } catch (const std::exception& e) {
        Log::Exception(e.what(), "native message " + RouteName(object, method));
    } catch (...) {
        Log::Exception("unknown exception", "native message " + RouteName(object, method));
    }
}

} // namespace

void NativeMessages::Send(std::string object, std::string method, std::string text) {
    Player::Get().Post([object = std::move(object), method = std::move(method), text = std::move(text)] {
        Deliver(object, method, text);
    });
}

bool NativeMessages::Register(const std::string& object, const std::string& method, const void* owner,
                              Receiver receiver) {
    RouteTable& table = Routes();
    std::lock_guard lock(table.mutex);
    // An existing route is left untouched by try_emplace. If A holds the route, B gets false and
    // A's receiver stays; a second call by A replaces it.
    auto [it, added] = table.routes.try_emplace({object, method});
    if (!added && it->second.owner != owner) {
        return false;
    }
    it->second.owner = owner;
    it->second.receiver = std::make_shared<const Receiver>(std::move(receiver));
    return true;
}

void NativeMessages::Unregister(const std::string& object, const std::string& method, const void* owner) {
    RouteTable& table = Routes();
    std::lock_guard lock(table.mutex);
    const auto it = table.routes.find({object, method});
    // The owner check keeps a late clean-up from removing a route that another owner has since
    // taken.
    if (it != table.routes.end() && it->second.owner == owner) {
        table.routes.erase(it);
    }
}

bool NativeMessages::IsRegistered(const std::string& object, const std::string& method) {
    RouteTable& table = Routes();
    std::lock_guard lock(table.mutex);
    return table.routes.count({object, method}) > 0;
}

// No route survives a reset, so owners must register again.
NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    RouteTable& table = Routes();
    std::lock_guard lock(table.mutex);
    table.routes.clear();
})

} // namespace engine

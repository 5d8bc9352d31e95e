#pragma once
// MirelFSM: a state machine over keyed state nodes, run frame by frame on a ticker of its host's
// tick module. Every entry is announced to the listeners and logged, every state is timed with the
// "LaunchGameTime" stopwatch, and a node that completes at once chains into the next state within
// the same call. Idle (constructed, or after Stop) -> Running (Start) -> Complete (a node ended it).

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/event/event_listener.h"
#include "framework/event/state_event.h"
#include "framework/fsm/fsm_status.h"
#include "framework/fsm/istate_node.h"
#include "framework/host/mirel_env.h"
#include "framework/host/mirel_envs.h"
#include "framework/log/flog.h"
#include "framework/log/mirel_stopwatch.h"
#include "framework/tick/imirel_tick.h"
#include "framework/tick/ticker.h"
#include "platform/engine/errors.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"

namespace MirelFramework {

template <class TState, class TContext> class MirelFSM {
public:
    using Node = IStateNode<TState, TContext>;

    // A machine on the default host.
    explicit MirelFSM(TContext context) : MirelFSM(MirelEnvs::defaultEnv, std::move(context)) {}
    // A machine on env's tick module; its stopwatch starts now.
    MirelFSM(MirelEnv* env, TContext context)
        : context_(std::move(context)), env_(env), stopwatch_(MirelStopwatch::Get("LaunchGameTime")) {
        stopwatch_->Start();
    }
    // Unbinds the ticker, which calls into this machine.
    ~MirelFSM() { DropTicker(); }
    MirelFSM(const MirelFSM&) = delete;
    MirelFSM& operator=(const MirelFSM&) = delete;

    // Registers node under state. Asserts "[FSM] already has state with state type ${0}" for a
    // key added before, then throws engine::ArgumentError.
    void Add(const TState& state, std::shared_ptr<Node> node) {
        if (FindEntry(state) != nullptr) {
            engine::Assert(false, engine::Format("[FSM] already has state with state type ${0}", state));
            throw engine::ArgumentError("An item with the same key has already been added. Key: " +
                                        engine::ToText(state));
        }
        nodes_.push_back(Entry{state, std::move(node)});
    }
    // Adds a listener called with every state entered, before the node's Enter.
    void AddListener(ListenerDelegate<StateEvent<TState>> listener) { stateEvent_.Add(std::move(listener)); }
    // Sets the callback run when the machine exits (replaces any previous one).
    void OnExit(std::function<void()> callback) { onExit_ = std::move(callback); }

    // Starts every node, binds the machine to a new ticker and enters state. Asserts "[FSM]
    // operation invalid" unless Idle and goes on; a ticker bound before is unbound first. Throws
    // engine::InvalidOperationError when the host has no tick module.
    void Start(const TState& state) {
        engine::Assert(status_ == FSMStatus::Idle, "[FSM] operation invalid");
        for (const Entry& entry : nodes_) {
            if (entry.node) {
                entry.node->FSMStart(context_);
            }
        }
        status_ = FSMStatus::Running;
        DropTicker();
        IMirelTick* tick = env_ != nullptr ? env_->GetModule<IMirelTick>() : nullptr;
        if (tick == nullptr) {
            throw engine::InvalidOperationError("[FSM] the host has no tick module");
        }
        ticker_ = tick->Create();
        ticker_->Bind([this](float delta) { OnTick(delta); });
        Goto(state);
    }

    // Enters state: listeners, "[FSM] state=>[<state>] [Enter]", Enter, then Update(0), chaining
    // into the next state when that completes. Throws engine::ArgumentError for a key never added;
    // a key added with a null node asserts "[FSM] there is no state with type {0}" and changes
    // nothing.
    void Goto(const TState& state) {
        const Entry* entry = FindEntry(state);
        if (entry == nullptr) {
            throw engine::ArgumentError("The given key '" + engine::ToText(state) +
                                        "' was not present in the dictionary.");
        }
        if (!entry->node) {
            engine::Assert(false, engine::Format("[FSM] there is no state with type {0}", state));
            return;
        }
        stopwatch_->Restart();
        state_ = state;
        node_ = entry->node;
        stateEvent_.Fire(StateEvent<TState>(state_));
        FLog::D("[FSM] state=>[{0}] [Enter]", state_);
        node_->Enter();
        if (node_ && node_->Update(0) == StateStatus::Completed) {
            GotoNext();
        }
    }

    // Interrupts and exits the current node (without exit line or stopwatch step), then enters state.
    void SetState(const TState& state) {
        if (node_) {
            node_->Interrupt();
            node_->Exit();
        }
        Goto(state);
    }

    // Back to Idle and unbinds the ticker; the current node stays current and is not exited.
    void Stop() {
        status_ = FSMStatus::Idle;
        DropTicker();
    }

    FSMStatus Status() const { return status_; }
    // The key of the state entered last.
    const TState& State() const { return state_; }
    // The current node; null before the first entry and after the machine exited.
    Node* CurrentNode() const { return node_.get(); }

private:
    struct Entry {
        TState state;
        std::shared_ptr<Node> node;
    };

    // Insertion order is the order of FSMStart and FSMExit; tables here are small.
    const Entry* FindEntry(const TState& state) const {
        for (const Entry& entry : nodes_) {
            if (entry.state == state) {
                return &entry;
            }
        }
        return nullptr;
    }

    void GotoNext() {
        FLog::D("[FSM] state=>[{0}] [Exit]", state_);
        node_->Exit();
        StepStopwatch();
        Goto(node_->Next());
    }

    // The ticker callback.
    void OnTick(float delta) {
        if (status_ != FSMStatus::Running || !node_) {
            return;
        }
        switch (node_->Update(delta)) {
        case StateStatus::ExitFsm:
            node_->Exit();
            StepStopwatch();
            ExitMachine();
            break;
        case StateStatus::Completed:
            GotoNext();
            break;
        case StateStatus::Running:
            break;
        }
    }

    void ExitMachine() {
        node_ = nullptr;
        status_ = FSMStatus::Complete;
        DropTicker();
        for (const Entry& entry : nodes_) {
            if (entry.node) {
                entry.node->FSMExit();
            }
        }
        if (onExit_) {
            // A copy: the callback may destroy this machine.
            const std::function<void()> callback = onExit_;
            callback();
        }
    }

    void StepStopwatch() {
        const Node* node = node_.get();
        stopwatch_->Step([node] { return "MirelFSM " + std::string(engine::FullTypeName(typeid(*node))); });
    }

    // After UnBind the ticker belongs to the tick module again, so the reference is dropped.
    void DropTicker() {
        if (ticker_) {
            ticker_->UnBind();
            ticker_.reset();
        }
    }

    std::vector<Entry> nodes_;
    std::shared_ptr<Node> node_;
    TState state_{};
    FSMStatus status_ = FSMStatus::Idle;
    std::shared_ptr<Ticker> ticker_;
    EventListener<StateEvent<TState>> stateEvent_;
    std::function<void()> onExit_;
    TContext context_;
    MirelEnv* env_;
    std::shared_ptr<IMirelStopwatch> stopwatch_;
};

} // namespace MirelFramework

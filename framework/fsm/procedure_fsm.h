#pragma once
// ProcedureFSM: a linear state machine over keyed procedures, run on a ticker of its host's tick
// module, without logging or timing. A procedure that completes hands over to its Next; a missing
// next step completes the machine. Idle -> Running (Start) -> Complete.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "framework/event/event_listener.h"
#include "framework/event/state_event.h"
#include "framework/fsm/fsm_status.h"
#include "framework/fsm/iprocedure.h"
#include "framework/host/mirel_env.h"
#include "framework/host/mirel_envs.h"
#include "framework/tick/imirel_tick.h"
#include "framework/tick/ticker.h"
#include "platform/engine/errors.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace MirelFramework {

template <class T> class ProcedureFSM {
public:
    // A machine on the default host.
    ProcedureFSM() : ProcedureFSM(MirelEnvs::defaultEnv) {}
    // A machine on env's tick module.
    explicit ProcedureFSM(MirelEnv* env) : env_(env) {}
    // Unbinds the ticker, which calls into this machine.
    ~ProcedureFSM() { DropTicker(); }
    ProcedureFSM(const ProcedureFSM&) = delete;
    ProcedureFSM& operator=(const ProcedureFSM&) = delete;

    // Registers procedure under state. Asserts "[FSM] already has procedure with name ${0}" for a
    // key added before, then throws engine::ArgumentError.
    void Add(const T& state, std::shared_ptr<IProcedure<T>> procedure) {
        if (Has(state)) {
            engine::Assert(false, engine::Format("[FSM] already has procedure with name ${0}", state));
            throw engine::ArgumentError("An item with the same key has already been added. Key: " +
                                        engine::ToText(state));
        }
        procedures_.push_back(Entry{state, std::move(procedure)});
    }
    // Adds a listener called with every step entered, before the procedure's Enter.
    void AddListener(ListenerDelegate<StateEvent<T>> listener) { stateEvent_.Add(std::move(listener)); }
    // Sets the callback run when the machine completes.
    void OnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

    // Binds the machine to a new ticker and enters state. Asserts "[FSM] start failed! operation
    // invalid" unless Idle and goes on; a ticker bound before is unbound first. Throws
    // engine::InvalidOperationError when the host has no tick module.
    void Start(const T& state) {
        engine::Assert(status_ == FSMStatus::Idle, "[FSM] start failed! operation invalid");
        status_ = FSMStatus::Running;
        DropTicker();
        IMirelTick* tick = env_ != nullptr ? env_->GetModule<IMirelTick>() : nullptr;
        if (tick == nullptr) {
            throw engine::InvalidOperationError("[FSM] the host has no tick module");
        }
        ticker_ = tick->Create();
        ticker_->Bind([this](float delta) { OnTick(delta); });
        EnterStep(state);
    }

    FSMStatus Status() const { return status_; }
    // The procedure entered last.
    IProcedure<T>* Current() const { return current_.get(); }

private:
    struct Entry {
        T state;
        std::shared_ptr<IProcedure<T>> procedure;
    };

    bool Has(const T& state) const {
        for (const Entry& entry : procedures_) {
            if (entry.state == state) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<IProcedure<T>> Procedure(const std::optional<T>& step) const {
        if (step) {
            for (const Entry& entry : procedures_) {
                if (entry.state == *step) {
                    return entry.procedure;
                }
            }
        }
        return nullptr;
    }

    void EnterStep(const std::optional<T>& step) {
        std::shared_ptr<IProcedure<T>> procedure = Procedure(step);
        if (!procedure) {
            status_ = FSMStatus::Complete;
            DropTicker();
            if (onComplete_) {
                // A copy: the callback may destroy this machine.
                const std::function<void()> callback = onComplete_;
                callback();
            }
            return;
        }
        current_ = std::move(procedure);
        stateEvent_.Fire(StateEvent<T>(*step));
        current_->Enter();
    }

    // The ticker callback.
    void OnTick(float delta) {
        if (status_ != FSMStatus::Running || !current_) {
            return;
        }
        if (current_->Update(delta) != ProcedureStatus::Completed) {
            return;
        }
        const std::shared_ptr<IProcedure<T>> done = current_;
        done->Exit();
        EnterStep(done->Next());
    }

    // After UnBind the ticker belongs to the tick module again, so the reference is dropped.
    void DropTicker() {
        if (ticker_) {
            ticker_->UnBind();
            ticker_.reset();
        }
    }

    std::vector<Entry> procedures_;
    std::shared_ptr<IProcedure<T>> current_;
    FSMStatus status_ = FSMStatus::Idle;
    std::shared_ptr<Ticker> ticker_;
    EventListener<StateEvent<T>> stateEvent_;
    std::function<void()> onComplete_;
    MirelEnv* env_;
};

} // namespace MirelFramework

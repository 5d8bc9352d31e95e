#pragma once
// The base of the manager's asynchronous operations: a status, an error text, and a step that the
// manager's own update runs on the main thread until the operation ends. Completion callbacks
// (engine::AsyncOperation::OnCompleted) therefore run during that update, or inside a wait. A
// running operation counts as work in flight (engine::InFlight).

#include <memory>
#include <string>

#include "platform/engine/async_operation.h"
#include "platform/engine/in_flight.h"

namespace assets {

// Where an operation stands.
enum class OperationStatus { None, Processing, Succeed, Failed };

class AssetsOperation : public engine::AsyncOperation, public std::enable_shared_from_this<AssetsOperation> {
public:
    OperationStatus Status() const { return status_; }
    bool Succeeded() const { return status_ == OperationStatus::Succeed; }
    // What went wrong; empty unless failed.
    const std::string& Error() const { return error_; }

protected:
    friend class AssetSystem;
    friend class ResourcePackage;

    // One step of the work; called by AssetSystem::Update while Processing.
    virtual void OnUpdate() = 0;

    // Marks the operation running and hands it to the manager's update.
    void Start();
    void Succeed();
    void Fail(std::string error);

private:
    OperationStatus status_ = OperationStatus::None;
    std::string error_;
    engine::InFlightToken inFlight_;
};

} // namespace assets

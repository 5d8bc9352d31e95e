#pragma once
// IMirelHttp: the host service for HTTP requests with pooled request objects and named body
// processors.

#include <memory>
#include <string>
#include <string_view>

#include "framework/host/imirel_module.h"
#include "framework/http/mirel_http_method.h"

namespace MirelFramework {

class IDataProcessor;
class MirelHttpRequest;

class IMirelHttp : public virtual IMirelModule {
public:
    // The processor registered under name, or null.
    virtual std::shared_ptr<IDataProcessor> GetDataProcessor(std::string_view name) const = 0;
    // Adds processor under name; false, nothing changed, when the name is taken (first one wins).
    virtual bool RegisterDataProcessor(std::string_view name, std::shared_ptr<IDataProcessor> processor) = 0;
    // A pooled request with a common response, for url and method; nothing is sent yet.
    virtual std::shared_ptr<MirelHttpRequest> Create(std::string_view url, MirelHttpMethod method) = 0;
    // A pooled GET request whose answer goes to the file destPath (confined to persistent data).
    virtual std::shared_ptr<MirelHttpRequest> Download(std::string_view url, std::string_view destPath) = 0;
    // A pooled PUT request whose body is the whole file fromPath (persistent data or streaming assets).
    virtual std::shared_ptr<MirelHttpRequest> Upload(std::string_view url, std::string_view fromPath) = 0;
    // Starts the request's transfer now; its callback runs in a later poll pass.
    virtual void Send(const std::shared_ptr<MirelHttpRequest>& request) = 0;
    // Drops every request in flight without calling any callback.
    virtual void CancelAll() = 0;
};

} // namespace MirelFramework

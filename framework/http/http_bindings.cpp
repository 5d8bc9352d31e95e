// Script access to the HTTP module, its requests and their responses. A response reaches scripts
// as the class it is (common or download), with the members every response has from the base.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "framework/http/default_http.h"
#include "framework/http/mirel_http_method.h"
#include "framework/http/mirel_http_request.h"
#include "framework/http/mirel_http_response.h"
#include "framework/http/mirel_http_response_common.h"
#include "framework/http/mirel_http_response_download.h"
#include "framework/http/web_url.h"
#include "framework/pool/iref.h"
#include "platform/net/download_handler.h"
#include "platform/script/binding.h"

namespace {

using namespace MirelFramework;

using ScriptResponseCallback = std::function<void(std::shared_ptr<MirelHttpResponse>)>;

// The completion callback a script set. The response is shared with the request that owns it;
// one the request does not hold crosses unowned, as the native callback got it.
struct ScriptOnResp {
    script::Function<void(std::shared_ptr<MirelHttpResponse>)> callback;
    // Weak because the request stores this object in onResp; a shared_ptr would make the request
    // keep itself alive.
    std::weak_ptr<MirelHttpRequest> request;

    // Complete leaves the response in the request until the callback returns, so the addresses
    // normally match and the script gets a handle that shares ownership.
    void operator()(MirelHttpResponse* response) const {
        auto owner = request.lock();
        if (owner && owner->Response().get() == response) {
            callback(owner->Response());
            return;
        }
        // Aliasing an empty shared_ptr gives a handle that points at the response but has no share
        // in it: its use count is 0 and it deletes nothing. Such a handle is valid only during the
        // call.
        callback(std::shared_ptr<MirelHttpResponse>(std::shared_ptr<void>(), response));
    }
};

} // namespace

NIB_SCRIPT_BINDINGS(RegisterHttpBindings) {
    script::Enum<MirelHttpMethod>("MirelFramework.MirelHttpMethod")
        .Value("GET", MirelHttpMethod::GET)
        .Value("POST", MirelHttpMethod::POST)
        .Value("PUT", MirelHttpMethod::PUT);

    script::Class<net::DownloadHandler>("net.DownloadHandler")
        .Property("data",
                  [](net::DownloadHandler& h) {
                      // Data() is a view into the handler's own buffer, which a file download
                      // frees once it is written. The bytes are copied so the script's value does
                      // not depend on that buffer.
                      const auto data = h.Data();
                      return script::Bytes(data.begin(), data.end());
                  })
        .Property("text", [](net::DownloadHandler& h) { return h.Text(); });

    // The getters for errorMsg and downloadHandler return by value, so a script receives a copy of
    // the text and its own copy of the handler pointer.
    script::Class<MirelHttpResponse>("MirelFramework.MirelHttpResponse")
        .Base<IRef>()
        .Field("responseCode", &MirelHttpResponse::responseCode)
        .Property("errorMsg", [](MirelHttpResponse& r) { return r.errorMsg; })
        .Property("IsHttpSuccess", &MirelHttpResponse::IsHttpSuccess)
        .Property("downloadHandler", [](MirelHttpResponse& r) { return r.downloadHandler; });
    script::Class<MirelHttpResponseCommon>("MirelFramework.MirelHttpResponseCommon")
        .Base<MirelHttpResponse>()
        .Property("body", [](MirelHttpResponseCommon& r) { return r.body; });
    script::Class<MirelHttpResponseDownload>("MirelFramework.MirelHttpResponseDownload")
        .Base<MirelHttpResponse>()
        .Field("DownloadPath", &MirelHttpResponseDownload::DownloadPath)
        .Field("onProgress", &MirelHttpResponseDownload::onProgress);

    // The native setters return a reference for chaining. Each wrapper turns it into a shared_ptr
    // with shared_from_this, so a script can chain calls while holding a counted handle; this
    // needs the request to be owned by a shared_ptr already, as the module's factories provide.
    script::Class<MirelHttpRequest>("MirelFramework.MirelHttpRequest")
        .Base<IRef>()
        .Method("Header", [](MirelHttpRequest& r, const std::string& key,
                             const std::string& value) { return r.Header(key, value).shared_from_this(); })
        .Method("UseProcessor",
                [](MirelHttpRequest& r, const std::string& name) {
                    // Selects the processor for Body calls that follow, so a script has to call it
                    // before Body, not after.
                    return r.UseProcessor(name).shared_from_this();
                })
        .Method("Body", [](MirelHttpRequest& r,
                           script::Bytes raw) { return r.Body(std::move(raw)).shared_from_this(); })
        // Scripts have no text encoder of their own: a text body is sent as its UTF-8 bytes.
        .Method("Body",
                [](MirelHttpRequest& r, const std::string& text) {
                    // Copies the string byte for byte without a terminator: "é" in UTF-8 becomes
                    // the two bytes C3 A9.
                    return r.Body(ByteArray(text.begin(), text.end())).shared_from_this();
                })
        .Method("Send", [](MirelHttpRequest& r) { return r.Send().shared_from_this(); })
        .Field("Timeout", &MirelHttpRequest::Timeout)
        .Field("SupportUnTrustCA", &MirelHttpRequest::SupportUnTrustCA)
        .Property("Response", [](MirelHttpRequest& r) { return r.Response(); })
        .Property(
            "UseResp", [](MirelHttpRequest& r) { return r.Response(); },
            [](MirelHttpRequest& r, std::shared_ptr<MirelHttpResponse> response) {
                // To be set before Send: the runner calls Prepare when it starts, and that is what
                // points the response at this request.
                r.SetResponse(std::move(response));
            })
        .Property(
            "onResp",
            [](MirelHttpRequest& r) -> ScriptResponseCallback {
                // When a script set the callback, target finds the ScriptOnResp inside the
                // std::function and the script gets its own function back, not another wrapper
                // around it.
                if (const auto* set = r.onResp.target<ScriptOnResp>()) {
                    return ScriptResponseCallback(set->callback);
                }
                // Also the case once the request has completed, since Complete takes the callback
                // out.
                if (!r.onResp) {
                    return nullptr;
                }
                // A callback set by native code takes a raw pointer, so it is wrapped to accept
                // the script's shared_ptr. It is captured by copy and stays callable after onResp
                // is changed or cleared.
                return [callback = r.onResp](std::shared_ptr<MirelHttpResponse> response) {
                    callback(response.get());
                };
            },
            [](MirelHttpRequest& r, script::Function<void(std::shared_ptr<MirelHttpResponse>)> callback) {
                // An empty script function is stored as a null onResp, not as a ScriptOnResp
                // around nothing, because Complete tests onResp to decide whether there is
                // something to call.
                if (callback) {
                    r.onResp = ScriptOnResp{std::move(callback), r.weak_from_this()};
                } else {
                    r.onResp = nullptr;
                }
            });

    // Scripts get the factories and CancelAll from the module; they send through the request's own
    // Send, which finds the module by its owner.
    script::Class<IMirelHttp>("MirelFramework.IMirelHttp")
        .Base<IMirelModule>()
        .Method("Create",
                [](IMirelHttp& m, const std::string& url, MirelHttpMethod method) {
                    // Comes before the module call, so a url refused by an exception takes no
                    // request from the pool. DefaultHttp::Create itself stores the url as given.
                    RequireWebUrl(url, "MirelHttp.Create");
                    return m.Create(url, method);
                })
        .Method("Download",
                [](IMirelHttp& m, const std::string& url, const std::string& destPath) {
                    // Comes before the destination path is resolved, so a bad url is reported
                    // ahead of a bad path.
                    RequireWebUrl(url, "MirelHttp.Download");
                    return m.Download(url, destPath);
                })
        .Method("Upload",
                [](IMirelHttp& m, const std::string& url, const std::string& fromPath) {
                    // Comes before the module reads the whole file into memory for the body.
                    RequireWebUrl(url, "MirelHttp.Upload");
                    return m.Upload(url, fromPath);
                })
        .Method("CancelAll", &IMirelHttp::CancelAll);
    // Both bases are listed so that a script holding the concrete module can use the HTTP methods
    // as well as those of a general module.
    script::Class<DefaultHttp>("MirelFramework.DefaultHttp").Base<MirelBaseModule>().Base<IMirelHttp>();
}

// Script access to the HTTP module, its requests and their responses. Bound classes have no
// inheritance, so a response crosses as the class it really is (common or download) and each
// response class carries the shared members itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>

#include "framework/http/default_http.h"
#include "framework/http/mirel_http_method.h"
#include "framework/http/mirel_http_request.h"
#include "framework/http/mirel_http_response.h"
#include "framework/http/mirel_http_response_common.h"
#include "framework/http/mirel_http_response_download.h"
#include "framework/http/web_url.h"
#include "platform/net/download_handler.h"
#include "platform/script/binding.h"

namespace {

using namespace MirelFramework;

// A response on its way to a script, as the class it is; shared when its owner is known.
struct ScriptResponse {
    std::shared_ptr<MirelHttpResponse> shared;
    MirelHttpResponse* raw = nullptr;

    MirelHttpResponse* Get() const { return shared ? shared.get() : raw; }
};

} // namespace

namespace script {

template <> struct Convert<ScriptResponse> {
    template <class T>
    static bool Put(JSContext* cx, const ScriptResponse& v, T* typed, JS::MutableHandleValue out) {
        if (v.shared) {
            return Convert<std::shared_ptr<T>>::ToJs(cx, std::shared_ptr<T>(v.shared, typed), out);
        }
        return Convert<T*>::ToJs(cx, typed, out);
    }
    static bool ToJs(JSContext* cx, const ScriptResponse& v, JS::MutableHandleValue out) {
        MirelHttpResponse* response = v.Get();
        if (auto* common = dynamic_cast<MirelHttpResponseCommon*>(response)) {
            return Put(cx, v, common, out);
        }
        if (auto* download = dynamic_cast<MirelHttpResponseDownload*>(response)) {
            return Put(cx, v, download, out);
        }
        return Put(cx, v, response, out);
    }
    // Takes v as a T when it is one; false when it is not.
    template <class T> static bool TryAs(JSContext* cx, JS::HandleValue v, ScriptResponse& out, bool& ok) {
        const detail::ClassInfo* info = detail::FindClass(std::type_index(typeid(T)));
        if (info == nullptr || !detail::IsNative(v, info)) {
            return false;
        }
        std::shared_ptr<T> typed;
        ok = Convert<std::shared_ptr<T>>::FromJs(cx, v, typed);
        out.shared = typed;
        return true;
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, ScriptResponse& out) {
        out = {};
        if (v.isNullOrUndefined()) {
            return true;
        }
        bool ok = true;
        const bool found = TryAs<MirelHttpResponseCommon>(cx, v, out, ok) ||
                           TryAs<MirelHttpResponseDownload>(cx, v, out, ok) ||
                           TryAs<MirelHttpResponse>(cx, v, out, ok);
        return found ? ok : detail::Throw(cx, "expected an HTTP response");
    }
    static bool Is(JSContext*, JS::HandleValue v) { return v.isObject() || v.isNullOrUndefined(); }
};

} // namespace script

namespace {

using ScriptResponseCallback = std::function<void(ScriptResponse)>;

// The completion callback a script set: hands the response over as the class it is.
struct ScriptOnResp {
    script::Function<void(ScriptResponse)> callback;
    std::weak_ptr<MirelHttpRequest> request;

    void operator()(MirelHttpResponse* response) const {
        ScriptResponse value{nullptr, response};
        if (auto owner = request.lock(); owner && owner->Response().get() == response) {
            value.shared = owner->Response();
        }
        callback(std::move(value));
    }
};

// The members every response class shares.
template <class T> void AddResponseMembers(script::Class<T>& cls) {
    cls.Field("responseCode", static_cast<std::int32_t T::*>(&T::responseCode))
        .Property("errorMsg", [](T& r) { return r.errorMsg; })
        .Property("IsHttpSuccess", [](T& r) { return r.IsHttpSuccess(); })
        .Property("downloadHandler", [](T& r) { return r.downloadHandler; });
}

} // namespace

NIB_SCRIPT_BINDINGS(RegisterHttpBindings) {
    script::Enum<MirelHttpMethod>("MirelFramework.MirelHttpMethod")
        .Value("GET", MirelHttpMethod::GET)
        .Value("POST", MirelHttpMethod::POST)
        .Value("PUT", MirelHttpMethod::PUT);

    script::Class<net::DownloadHandler>("net.DownloadHandler")
        .Property("data",
                  [](net::DownloadHandler& h) {
                      const auto data = h.Data();
                      return script::Bytes(data.begin(), data.end());
                  })
        .Property("text", [](net::DownloadHandler& h) { return h.Text(); });

    auto base = script::Class<MirelHttpResponse>("MirelFramework.MirelHttpResponse");
    AddResponseMembers(base);
    auto common = script::Class<MirelHttpResponseCommon>("MirelFramework.MirelHttpResponseCommon");
    AddResponseMembers(common);
    common.Property("body", [](MirelHttpResponseCommon& r) { return r.body; });
    auto download = script::Class<MirelHttpResponseDownload>("MirelFramework.MirelHttpResponseDownload");
    AddResponseMembers(download);
    download.Field("DownloadPath", &MirelHttpResponseDownload::DownloadPath)
        .Field("onProgress", &MirelHttpResponseDownload::onProgress);

    script::Class<MirelHttpRequest>("MirelFramework.MirelHttpRequest")
        .Method("Header", [](MirelHttpRequest& r, const std::string& key,
                             const std::string& value) { return r.Header(key, value).shared_from_this(); })
        .Method("UseProcessor",
                [](MirelHttpRequest& r, const std::string& name) {
                    return r.UseProcessor(name).shared_from_this();
                })
        .Method("Body", [](MirelHttpRequest& r,
                           script::Bytes raw) { return r.Body(std::move(raw)).shared_from_this(); })
        // Scripts have no text encoder of their own: a text body is sent as its UTF-8 bytes.
        .Method("Body",
                [](MirelHttpRequest& r, const std::string& text) {
                    return r.Body(ByteArray(text.begin(), text.end())).shared_from_this();
                })
        .Method("Send", [](MirelHttpRequest& r) { return r.Send().shared_from_this(); })
        .Field("Timeout", &MirelHttpRequest::Timeout)
        .Field("SupportUnTrustCA", &MirelHttpRequest::SupportUnTrustCA)
        .Property("Response",
                  [](MirelHttpRequest& r) {
                      return ScriptResponse{r.Response(), nullptr};
                  })
        .Property(
            "UseResp",
            [](MirelHttpRequest& r) {
                return ScriptResponse{r.Response(), nullptr};
            },
            [](MirelHttpRequest& r, ScriptResponse response) { r.SetResponse(std::move(response.shared)); })
        .Property(
            "onResp",
            [](MirelHttpRequest& r) -> ScriptResponseCallback {
                if (const auto* set = r.onResp.target<ScriptOnResp>()) {
                    return ScriptResponseCallback(set->callback);
                }
                if (!r.onResp) {
                    return nullptr;
                }
                return [callback = r.onResp](ScriptResponse response) { callback(response.Get()); };
            },
            [](MirelHttpRequest& r, script::Function<void(ScriptResponse)> callback) {
                if (callback) {
                    r.onResp = ScriptOnResp{std::move(callback), r.weak_from_this()};
                } else {
                    r.onResp = nullptr;
                }
            });

    script::Class<DefaultHttp>("MirelFramework.DefaultHttp")
        .Property("ModuleName", [](DefaultHttp& m) { return m.ModuleName(); })
        .Method("Create",
                [](DefaultHttp& m, const std::string& url, MirelHttpMethod method) {
                    RequireWebUrl(url, "MirelHttp.Create");
                    return m.Create(url, method);
                })
        .Method("Download",
                [](DefaultHttp& m, const std::string& url, const std::string& destPath) {
                    RequireWebUrl(url, "MirelHttp.Download");
                    return m.Download(url, destPath);
                })
        .Method("Upload",
                [](DefaultHttp& m, const std::string& url, const std::string& fromPath) {
                    RequireWebUrl(url, "MirelHttp.Upload");
                    return m.Upload(url, fromPath);
                })
        .Method("CancelAll", [](DefaultHttp& m) { m.CancelAll(); });
}

// Script access to the SDK facade, the event-argument classes the SDK manager hands to scripts and
// the request records scripts fill. Records are bound field by field from their field tables; a
// nested record reads as a copy (null when absent).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/engine/record.h"
#include "platform/script/binding.h"
#include "sdk/api/constants/wy_permissions.h"
#include "sdk/api/sdk_client.h"

namespace WySdk::Api {

namespace {

// The primary template is the "no" answer and has no Value; only the specialisation for
// std::optional names the inner type. Code that asks for Value must therefore sit behind a check
// of value, or a plain field type fails to compile.
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type { using Value = T; };
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type { using Value = T; };

// Binds one field of a record's field table.
template <class T, class M> void BindField(script::Class<T>& cls, const engine::RecordField<T, M>& field) {
    // Takes an owned string from the table's name, which both kinds of binding call below receive.
    const std::string name(field.name);
    // Copies the pointer to member into a local so that the lambdas capture it by value. Capturing
    // the field reference instead would tie every later property read to the lifetime of the field
    // table.
    M T::*member = field.member;
    // The shape of the field is chosen at compile time. A branch that does not fit M is discarded
    // without being instantiated, which is what lets the optional branch name IsOptional<M>::Value
    // although plain types have none.
    if constexpr (IsOptional<M>::value) {
        using V = typename IsOptional<M>::Value;
        // An optional list is tested before the single optional record, because the other branch
        // would also accept it and hand out the whole vector behind one pointer.
        if constexpr (IsVector<V>::value) {
            using E = typename IsVector<V>::Value;
            // Only a getter is given here, so a script can read an optional list through this
            // property but has no setter to replace it.
            cls.Property(name, [member](T& self) {
                std::vector<std::shared_ptr<E>> out;
                // An absent list and a present but empty one both leave the loop without output,
                // so the script gets an empty list either way and cannot tell them apart.
                if (const auto& items = self.*member) {
                    for (const auto& item : *items) {
                        // Each element is copied into its own shared object. With two items the
                        // script gets two fresh pointers, and a change made through them does not
                        // reach the record; a second read builds new copies.
                        out.push_back(std::make_shared<E>(item));
                    }
                }
                return out;
            });
        } else {
            // Getter and setter both copy. A script that reads the nested record, changes a field
            // and stops there leaves the owner unchanged; it has to assign the edited copy back to
            // the property.
            cls.Property(
                name,
                [member](T& self) {
                    const auto& value = self.*member;
                    return value ? std::make_shared<V>(*value) : std::shared_ptr<V>();
                },
                [member](T& self, const std::shared_ptr<V>& value) {
                    // Assigning null clears the optional, so the next read gives null again. Any
                    // other value is copied in, and later edits to the script's object do not
                    // follow it into the record.
                    self.*member = value ? std::optional<V>(*value) : std::nullopt;
                });
        }
    } else {
        // Every type that is not std::optional lands here, including a plain std::vector, and is
        // bound directly by its member pointer.
        cls.Field(name, member);
    }
}

// Binds a record type with a constructor and every field of its field table.
template <class T> script::Class<T> BindRecord(const std::string& name) {
    script::Class<T> cls(name);
    cls.template Constructor<>();
    // std::apply unpacks the field table and the comma fold binds the entries from left to right,
    // in table order. The null pointer only carries the type T that selects the right
    // NibRecordFields overload, so that function must not dereference it. An empty table is valid
    // and binds nothing.
    std::apply([&cls](const auto&... field) { (BindField(cls, field), ...); },
               NibRecordFields(static_cast<const T*>(nullptr)));
    return cls;
}

// A record argument from a script; null reads as the empty record.
template <class T> const T& Or(const std::shared_ptr<T>& value) {
    // One constant per T, built on first use and shared by later calls. The returned reference
    // points either at it or into the caller's shared pointer, so it should be used within the
    // same call and not kept.
    static const T empty{};
    return value ? *value : empty;
}

using Text = const std::string&;
using Texts = const std::vector<std::string>&;

} // namespace
} // namespace WySdk::Api

// A field added to a record's field table becomes visible to scripts without a change here,
// whereas a new record type needs its own line. The quoted name is what gets registered,
// independent of the C++ name, so renaming a class does not rename it for scripts.
NIB_SCRIPT_BINDINGS(RegisterSdkTypeBindings) {
    using namespace WySdk::Api;
    BindRecord<ABBatchTestEventArgs>("WySdk.Api.ABBatchTestEventArgs");
    BindRecord<AccountEventArgs>("WySdk.Api.AccountEventArgs");
    BindRecord<AgeLimitEventArgs>("WySdk.Api.AgeLimitEventArgs");
    BindRecord<AuthEventArgs>("WySdk.Api.AuthEventArgs");
    BindRecord<AuthPopUpEventArgs>("WySdk.Api.AuthPopUpEventArgs");
    BindRecord<BindAccountEventArgs>("WySdk.Api.BindAccountEventArgs");
    BindRecord<LimitNotifyEventArgs>("WySdk.Api.LimitNotifyEventArgs");
    BindRecord<OpenWebEventArgs>("WySdk.Api.OpenWebEventArgs");
    BindRecord<PermissionEventArgs>("WySdk.Api.PermissionEventArgs");
    BindRecord<UserRegionInfoEventArgs>("WySdk.Api.UserRegionInfoEventArgs");
    BindRecord<VerifiedEventArgs>("WySdk.Api.VerifiedEventArgs");
    BindRecord<WyBatteryEntityEventArgs>("WySdk.Api.WyBatteryEntityEventArgs");
    BindRecord<WyABBatchTestResult>("WySdk.Api.WyABBatchTestResult");
    BindRecord<WyABTestResultInfo>("WySdk.Api.WyABTestResultInfo");
    BindRecord<WyAuthPopUpInfo>("WySdk.Api.WyAuthPopUpInfo");
    BindRecord<WyCommunityInfo>("WySdk.Api.WyCommunityInfo");
    BindRecord<WyLimitNotifyInfo>("WySdk.Api.WyLimitNotifyInfo");
    BindRecord<WySubmitUserInfo>("WySdk.Api.WySubmitUserInfo");
    BindRecord<WyUserInfo>("WySdk.Api.WyUserInfo");
    BindRecord<WyWebPageInfo>("WySdk.Api.WyWebPageInfo");

    // The batch request keeps its attributes in an ordered text map, which scripts fill entry by entry.
    using Batch = WyABBatchTestRequest;
    // Bound by hand, so a new member of the request needs its own entry in this chain.
    // SetAttribute overwrites: setting the same key twice keeps the second value. The JSON call
    // passes the request both as the object and as its argument.
    script::Class<Batch>("WySdk.Api.WyABBatchTestRequest")
        .Constructor<>()
        .Field("gameUserId", &Batch::gameUserId)
        .Field("paramKeys", &Batch::paramKeys)
        .Field("defaultValue", &Batch::defaultValue)
        .Field("requestId", &Batch::requestId)
        .Method("SetAttribute", [](Batch& r, Text key, Text value) { r.attributes[key] = value; })
        .Method("GetAttribute",
                [](Batch& r, Text key) {
                    // Looks the key up with find because operator[] would insert an empty entry
                    // for an unknown key, and a mere read would then change the request.
                    const auto it = r.attributes.find(key);
                    // A missing key reads as an empty string, the same as a key stored with empty
                    // text.
                    return it == r.attributes.end() ? std::string() : it->second;
                })
        .Method("toJsonString", [](Batch& r) { return r.toJsonString(r); });

    using P = Wypermissions;
    // Turns a constant into a getter that makes a new string on each read. The inner lambda keeps
    // only the view, not the characters, so the text passed in must outlive the binding.
    const auto text = [](std::string_view v) { return [v] { return std::string(v); }; };
    // No constructor and no setters are registered: the class serves scripts purely as a holder of
    // named constants.
    script::Class<P>("WySdk.Api.Wypermissions")
        .StaticProperty("CAMERA", text(P::CAMERA))
        .StaticProperty("ACCESS_FINE_LOCATION", text(P::ACCESS_FINE_LOCATION))
        .StaticProperty("ACCESS_COARSE_LOCATION", text(P::ACCESS_COARSE_LOCATION))
        .StaticProperty("RECORD_AUDIO", text(P::RECORD_AUDIO))
        .StaticProperty("READ_PHONE_STATE", text(P::READ_PHONE_STATE))
        .StaticProperty("BODY_SENSORS", text(P::BODY_SENSORS))
        .StaticProperty("POST_NOTIFICATIONS", text(P::POST_NOTIFICATIONS))
        .StaticProperty("HARMONY_POST_NOTIFICATIONS", text(P::HARMONY_POST_NOTIFICATIONS))
        .StaticProperty("READ_EXTERNAL_STORAGE", text(P::READ_EXTERNAL_STORAGE))
        .StaticProperty("WRITE_EXTERNAL_STORAGE", text(P::WRITE_EXTERNAL_STORAGE))
        .StaticProperty("BLUETOOTH_CONNECT", text(P::BLUETOOTH_CONNECT))
        .StaticProperty("iOS_IDFA_STATUS", text(P::iOS_IDFA_STATUS))
        .StaticProperty("iOS_PHOTOSALBUM_STATUS", text(P::iOS_PHOTOSALBUM_STATUS))
        .StaticProperty("iOS_NOTIFICATION_AUTH_STATUS", text(P::iOS_NOTIFICATION_AUTH_STATUS));
}

// Thin forwarding to the facade. Lambdas are used because a plain member pointer to an overloaded
// name such as Logout would be ambiguous; each one fixes the argument list, so the three Logout
// entries take zero, one and two script arguments.
NIB_SCRIPT_BINDINGS(RegisterSdkClientBindings) {
    using namespace WySdk::Api;
    using C = SdkClient;
    using I32 = std::int32_t;
    // The facade is fetched when a script reads Instance, not while the bindings are registered.
    // Scripts receive a plain pointer to the shared object, without ownership, and no constructor
    // is bound for making another.
    script::Class<C>("WySdk.Api.SdkClient")
        .StaticProperty("Instance", [] { return &SdkClient::Instance(); })
        .Method("SaveCrashInfo",
                [](C& c, Text msg, Text stack, Text type) { c.SaveCrashInfo(msg, stack, type); })
        .Method("Login", [](C& c, Text channel) { c.Login(channel); })
        .Method("Logout", [](C& c) { c.Logout(); })
        .Method("Logout", [](C& c, Text channel) { c.Logout(channel); })
        .Method("Logout", [](C& c, Text channel, bool clear) { c.Logout(channel, clear); })
        .Method("ReportAntiAddict",
                [](C& c, const std::shared_ptr<WyLimitNotifyInfo>& info) { c.ReportAntiAddict(Or(info)); })
        .Method("GetVerifiedInfo", [](C& c) { c.GetVerifiedInfo(); })
        .Method("SubmitRoleData",
                [](C& c, const std::shared_ptr<WySubmitUserInfo>& info) { c.SubmitRoleData(Or(info)); })
        .Method("RequestPermissions", [](C& c, Texts permissions) { c.RequestPermissions(permissions); })
        .Method("RequestPermissions",
                [](C& c, Texts permissions, Text content) { c.RequestPermissions(permissions, content); })
        .Method("HasPermissions", [](C& c, Texts permissions) { return c.HasPermissions(permissions); })
        .Method("GetDcPlatform", [](C& c) { return c.GetDcPlatform(); })
        .Method("SetConsent", [](C& c, bool agree, bool showPanel) { c.SetConsent(agree, showPanel); })
        .Method("GetDcCommonInfo", [](C& c) { return c.GetDcCommonInfo(); })
        .Method("GetCPUInfo", [](C& c) { return c.GetCPUInfo(); })
        .Method("ShowCommunity",
                [](C& c, const std::shared_ptr<WyCommunityInfo>& info) { c.ShowCommunity(Or(info)); })
        .Method("OpenStoreReview", [](C& c) { c.OpenStoreReview(); })
        .Method("GameUpdate", [](C& c, bool openStore, Text appUrl,
                                 bool showNotify) { c.GameUpdate(openStore, appUrl, showNotify); })
        .Method("BindAccount", [](C& c, Text channel) { c.BindAccount(channel); })
        .Method("ShowWebPage", [](C& c, Text url, Text orientation) { c.ShowWebPage(url, orientation); })
        .Method("ShowWebPage",
                [](C& c, Text url, Text orientation, I32 left, I32 right, I32 top, I32 bottom, Text closePath,
                   Text backPath) {
                    // The four margins share one type, so a swapped pair would compile unnoticed;
                    // the order is left, right, top, bottom, in the lambda and in the call alike.
                    c.ShowWebPage(url, orientation, left, right, top, bottom, closePath, backPath);
                })
        .Method("ShowWebPage",
                [](C& c, const std::shared_ptr<WyWebPageInfo>& info) { c.ShowWebPage(Or(info)); })
        .Method("ShowAuthDialog",
                [](C& c, const std::shared_ptr<WyAuthPopUpInfo>& info) { c.ShowAuthDialog(Or(info)); })
        .Method("CreateOneShot", [](C& c, I32 amplitude) { c.CreateOneShot(amplitude); })
        .Method("CreateOneShot", [](C& c, I32 amplitude, I32 ms) { c.CreateOneShot(amplitude, ms); })
        .Method("CreateWaveform", [](C& c, const std::vector<std::int64_t>& timings,
                                     I32 repeat) { c.CreateWaveform(timings, repeat); })
        .Method("IsNotificationEnabled", [](C& c) { return c.IsNotificationEnabled(); })
        .Method("GotoNotificationSet", [](C& c) { c.GotoNotificationSet(); })
        .Method("GetABBatchTestInfo",
                [](C& c, const std::shared_ptr<WyABBatchTestRequest>& request) {
                    // A null request does not skip the call: Or supplies a default-constructed
                    // request and the facade is still asked.
                    c.GetABBatchTestInfo(Or(request));
                })
        .Method("ForceNativeCrash", [](C& c) { c.ForceNativeCrash(); })
        .Method("SetHotFixedVersion", [](C& c, Text version) { c.SetHotFixedVersion(version); })
        .Method("GetDcSeqId", [](C& c) { return c.GetDcSeqId(); })
        .Method("IsHapticFeedbackEnabled", [](C& c) { return c.IsHapticFeedbackEnabled(); })
        .Method("ReportUserAge", [](C& c, I32 age) { c.ReportUserAge(age); })
        .Method("FetchUserRegionInfo", [](C& c, bool isRemote) { c.FetchUserRegionInfo(isRemote); });
}

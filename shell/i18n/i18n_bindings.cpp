// Script access to localization: the manager, its two events, the language codes and the text
// components.

#include <string>
#include <utility>
#include <vector>

#include "platform/script/binding.h"
#include "shell/i18n/i18n_manager.h"
#include "shell/i18n/i18n_text.h"
#include "shell/mirel_nib.h"

namespace NibGame::I18n {
namespace {

// Script subscribers of one manager event (whose listeners take EventArg); a script function is
// found again by the script object it is.
template <class EventArg, class ScriptArg> class ScriptSubscribers {
public:
    using Event = I18nEvent<EventArg>;
    using Callback = script::Function<void(ScriptArg)>;

    // Takes the accessor function and not the event itself, so the event is looked up at the
    // moment of each Add or Remove.
    explicit ScriptSubscribers(Event& (*event)()) : event_(event) {}

    void Add(Callback callback) {
        // An empty function is dropped here, since the entry built below would call it when the
        // event fires.
        if (!callback) {
            return;
        }
        // The lambda takes its own copy of the callback, which leaves the original free to be
        // moved into the list. The key is read before the entry is moved into the event, and it is
        // the only handle by which Remove can find that entry again.
        engine::Delegate<void(EventArg)> entry([callback](EventArg arg) { callback(arg); });
        list_.push_back({std::move(callback), entry.Key()});
        event_().Add(std::move(entry));
    }
    // Removes one subscription per call, the most recent one first: after adding A, B, A, removing
    // A leaves A, B. A function that was never added changes nothing.
    void Remove(const Callback& callback) {
        for (auto it = list_.rbegin(); it != list_.rend(); ++it) {
            // Each call from script arrives with its own wrapper, so the underlying script objects
            // are compared. A script must therefore pass the same function object it subscribed
            // with; a new closure with the same body does not match.
            if (it->first.Raw() == callback.Raw()) {
                event_().Remove(it->second);
                // A reverse iterator's base() lies one past its element, so the next one's base()
                // is the element itself. In a list of three with a match at index 2, it.base() is
                // the end and std::next(it).base() is index 2. The erase invalidates the
                // iterators, hence the immediate return.
                list_.erase(std::next(it).base());
                return;
            }
        }
    }

private:
    Event& (*event_)();
    // One pair for each entry added to the event through this object, in order of subscription.
    // The stored callback identifies the script function and the key identifies its entry in the
    // event.
    std::vector<std::pair<Callback, engine::DelegateKey>> list_;
};

// The add and remove bindings must share one list, or a removal would not find what was added; the
// function-local static provides it and is created on first use. The event passes a string
// reference, while script functions take the string by value.
ScriptSubscribers<const std::string&, std::string>& ChangeSubscribers() {
    static ScriptSubscribers<const std::string&, std::string> subscribers(&I18nManager::changeEvent);
    return subscribers;
}

ScriptSubscribers<LangCode, LangCode>& PreferredSubscribers() {
    static ScriptSubscribers<LangCode, LangCode> subscribers(&I18nManager::preferredLanguageChangeEvent);
    return subscribers;
}

} // namespace
} // namespace NibGame::I18n

// The quoted names are what scripts use, so renaming one here breaks its callers even though the
// C++ still compiles.
NIB_SCRIPT_BINDINGS(RegisterI18nBindings) {
    using namespace NibGame::I18n;
    script::Enum<LangCode> langCode("NibGame.I18n.LangCode");
    // Values are taken from kAllLangCodes, so a language code missing from that list is not
    // visible to scripts.
    for (const LangCode language : kAllLangCodes) {
        langCode.Value(std::string(engine::EnumName(language)), language);
    }
    script::Class<LangItem>("NibGame.I18n.LangItem")
        .Constructor<std::string, std::string>()
        .Field("key", &LangItem::key)
        .Field("val", &LangItem::val);
    // Properties given only a getter are read-only for scripts.
    // GetSupportedLanguageShortMappingName is registered twice under one name, and the lambdas
    // select the C++ overload by parameter type, from a language code or from a string. The event
    // accessors are exposed as add_ and remove_ pairs that go through the subscriber lists above,
    // not straight to the events.
    script::Class<I18nManager>("NibGame.I18n.I18nManager")
        .StaticProperty("IsLanguageSwitchSupportedInNative",
                        [] { return I18nManager::IsLanguageSwitchSupportedInNative; })
        .StaticProperty("DisplayRawKeyForDebug", &I18nManager::DisplayRawKeyForDebug,
                        &I18nManager::SetDisplayRawKeyForDebug)
        .StaticProperty("IsLoaded", &I18nManager::IsLoaded, &I18nManager::SetIsLoaded)
        .StaticProperty("IsLanguageSwitchSupported", &I18nManager::IsLanguageSwitchSupported)
        .StaticMethod("Initialize", &I18nManager::Initialize)
        .StaticMethod("GetPreferredLanguage", &I18nManager::GetPreferredLanguage)
        .StaticMethod("GetChannelDefaultLanguage", &I18nManager::GetChannelDefaultLanguage)
        .StaticMethod("SetPreferLanguage", &I18nManager::SetPreferLanguage)
        .StaticMethod("Get", &I18nManager::Get)
        .StaticMethod("GetFormat", &I18nManager::GetFormat)
        .StaticMethod("LazyLoaded", &I18nManager::LazyLoaded)
        .StaticMethod("Reset", &I18nManager::Reset)
        .StaticMethod("GetValidSupportedLanguages", [] { return I18nManager::GetValidSupportedLanguages(); })
        .StaticMethod("GetPrivacyUrl", &I18nManager::GetPrivacyUrl)
        .StaticMethod("GetAgreementUrl", &I18nManager::GetAgreementUrl)
        .StaticMethod(
            "GetSupportedLanguageShortMappingName",
            [](LangCode language) { return I18nManager::GetSupportedLanguageShortMappingName(language); })
        .StaticMethod(
            "GetSupportedLanguageShortMappingName",
            [](const std::string& name) { return I18nManager::GetSupportedLanguageShortMappingName(name); })
        .StaticMethod("GetSupportedLanguageFromShortMappingName",
                      &I18nManager::GetSupportedLanguageFromShortMappingName)
        .StaticMethod("add_changeEvent",
                      [](script::Function<void(std::string)> fn) { ChangeSubscribers().Add(std::move(fn)); })
        .StaticMethod("remove_changeEvent",
                      [](script::Function<void(std::string)> fn) { ChangeSubscribers().Remove(fn); })
        .StaticMethod("add_preferredLanguageChangeEvent",
                      [](script::Function<void(LangCode)> fn) { PreferredSubscribers().Add(std::move(fn)); })
        .StaticMethod("remove_preferredLanguageChangeEvent",
                      [](script::Function<void(LangCode)> fn) { PreferredSubscribers().Remove(fn); });
    // The casts pick one SetParam overload each, for one, two or three strings, because the
    // address of an overloaded method is ambiguous on its own. Writing Key runs SetKey, whereas
    // param is exposed as a plain field and no setter runs when a script assigns it.
    script::Class<BaseI18NText>("NibGame.I18n.BaseI18NText")
        .Property("Key", &BaseI18NText::Key, &BaseI18NText::SetKey)
        .Field("param", &BaseI18NText::param)
        .Method("SetParam", static_cast<void (BaseI18NText::*)(const std::string&)>(&BaseI18NText::SetParam))
        .Method("SetParam", static_cast<void (BaseI18NText::*)(const std::string&, const std::string&)>(
                                &BaseI18NText::SetParam))
        .Method(
            "SetParam",
            static_cast<void (BaseI18NText::*)(const std::string&, const std::string&, const std::string&)>(
                &BaseI18NText::SetParam))
        .Method("Flush", &BaseI18NText::Flush)
        .Method("ClearContent", &BaseI18NText::ClearContent)
        .Method("SetText", &BaseI18NText::SetText)
        .Method("SetTextDirectly", &BaseI18NText::SetTextDirectly)
        .StaticProperty("EditorKey", [] { return std::string(BaseI18NText::EditorKey); });
    // Both text classes add no script members of their own and rely on the base registered just
    // above.
    script::Class<LegacyII18NText>("NibGame.I18n.LegacyII18NText").Base<BaseI18NText>();
    script::Class<TMProI18nText>("NibGame.I18n.TMProI18nText").Base<BaseI18NText>();
}

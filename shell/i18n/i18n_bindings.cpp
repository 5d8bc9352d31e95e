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

    explicit ScriptSubscribers(Event& (*event)()) : event_(event) {}

    void Add(Callback callback) {
        if (!callback) {
            return;
        }
        engine::Delegate<void(EventArg)> entry([callback](EventArg arg) { callback(arg); });
        list_.push_back({std::move(callback), entry.Key()});
        event_().Add(std::move(entry));
    }
    void Remove(const Callback& callback) {
        for (auto it = list_.rbegin(); it != list_.rend(); ++it) {
            if (it->first.Raw() == callback.Raw()) {
                event_().Remove(it->second);
                list_.erase(std::next(it).base());
                return;
            }
        }
    }

private:
    Event& (*event_)();
    std::vector<std::pair<Callback, engine::DelegateKey>> list_;
};

ScriptSubscribers<const std::string&, std::string>& ChangeSubscribers() {
    static ScriptSubscribers<const std::string&, std::string> subscribers(&I18nManager::changeEvent);
    return subscribers;
}

ScriptSubscribers<LangCode, LangCode>& PreferredSubscribers() {
    static ScriptSubscribers<LangCode, LangCode> subscribers(&I18nManager::preferredLanguageChangeEvent);
    return subscribers;
}

template <class T> script::Class<T>& BindText(script::Class<T>& c) {
    c.Property(
         "Key", [](T& t) { return t.Key(); }, [](T& t, const std::string& key) { t.SetKey(key); })
        .Property(
            "param", [](T& t) { return t.param; },
            [](T& t, const std::vector<std::string>& param) { t.param = param; })
        .Method("SetParam", [](T& t, const std::string& p1) { t.SetParam(p1); })
        .Method("SetParam", [](T& t, const std::string& p1, const std::string& p2) { t.SetParam(p1, p2); })
        .Method("SetParam", [](T& t, const std::string& p1, const std::string& p2,
                               const std::string& p3) { t.SetParam(p1, p2, p3); })
        .Method("Flush", [](T& t) { t.Flush(); })
        .Method("ClearContent", [](T& t) { t.ClearContent(); })
        .Method("SetText", [](T& t, const std::string& text) { t.SetText(text); })
        .Method("SetTextDirectly", [](T& t, const std::string& text) { t.SetTextDirectly(text); })
        .StaticProperty("EditorKey", [] { return std::string(BaseI18NText::EditorKey); });
    return c;
}

} // namespace
} // namespace NibGame::I18n

NIB_SCRIPT_BINDINGS(RegisterI18nBindings) {
    using namespace NibGame::I18n;
    script::Enum<LangCode> langCode("NibGame.I18n.LangCode");
    for (const LangCode language : kAllLangCodes) {
        langCode.Value(std::string(engine::EnumName(language)), language);
    }
    script::Class<LangItem>("NibGame.I18n.LangItem")
        .Constructor<std::string, std::string>()
        .Field("key", &LangItem::key)
        .Field("val", &LangItem::val);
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
    script::Class<LegacyII18NText> legacy("NibGame.I18n.LegacyII18NText");
    BindText(legacy);
    script::Class<TMProI18nText> tmpro("NibGame.I18n.TMProI18nText");
    BindText(tmpro);
}

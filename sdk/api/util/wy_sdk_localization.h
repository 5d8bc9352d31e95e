/*
 * Names the dialog texts by string key and declares the lookups that turn a key into wording. A
 * key goes either to LocalizationValueWithKey, which answers from the fixed English table, or into
 * a table that StringsForLanguage picks by language code; GetSystemLang reports names in the form
 * that StringsForLanguage accepts. The keys are compile-time views of string literals, so they
 * stay valid for the whole process and need no owner. The only mutable state here is
 * isEndableBindMobile, which is shared by the whole process and changes the wording behind four
 * mobile keys, not the keys themselves.
 */
#pragma once

#include <string_view>

#include "sdk/api/text_map.h"

namespace WySdk::Api {

// The texts of the SDK's own login and account-binding dialogs in four languages.
struct WySDKLocalization {
    // Keys of the dialog texts; each text equals its own name.
    static constexpr std::string_view WySDKLocalizationMobileTitleKey = "WySDKLocalizationMobileTitleKey";
    // Keys are plain string views, so the compiler cannot tell one from another or catch a
    // mistyped literal; an unknown one surfaces only at run time, as the ArgumentError of
    // LocalizationValueWithKey. Passing these constants instead of literals turns a misspelling
    // into a compile error.
    static constexpr std::string_view WySDKLocalizationMobileNumberPlaceholderKey =
        "WySDKLocalizationMobileNumberPlaceholderKey";
    static constexpr std::string_view WySDKLocalizationMobileEnterCodeKey =
        "WySDKLocalizationMobileEnterCodeKey";
    static constexpr std::string_view WySDKLocalizationMobileGetCodeKey = "WySDKLocalizationMobileGetCodeKey";
    // The confirm button's key stays the same in login and binding mode; isEndableBindMobile
    // decides which wording it stands for, so callers need no second key for binding.
    static constexpr std::string_view WySDKLocalizationMobileLoginKey = "WySDKLocalizationMobileLoginKey";
    static constexpr std::string_view WySDKLocalizationMobileTipContentIsNullKey =
        "WySDKLocalizationMobileTipContentIsNullKey";
    // The failure and success tips are separate entries with no fallback from one to the other, so
    // the caller has to choose by the outcome of the send.
    static constexpr std::string_view WySDKLocalizationMobileTipSendVerificationCodeFailKey =
        "WySDKLocalizationMobileTipSendVerificationCodeFailKey";
    static constexpr std::string_view WySDKLocalizationMobileTipSendVerificationCodeSuccessKey =
        "WySDKLocalizationMobileTipSendVerificationCodeSuccessKey";
    static constexpr std::string_view WySDKLocalizationMobileTipMobileNumberInvalidKey =
        "WySDKLocalizationMobileTipMobileNumberInvalidKey";
    // The spelling "Faild" is part of the key's text as well as of its name. Correcting one
    // without the other breaks the rule that both are equal, and a lookup with the corrected text
    // would no longer match an entry stored under this one.
    static constexpr std::string_view WySDKLocalizationMobileTipLoginFaildKey =
        "WySDKLocalizationMobileTipLoginFaildKey";
    static constexpr std::string_view WySDKLocalizationMobileLoadingKey = "WySDKLocalizationMobileLoadingKey";
    static constexpr std::string_view WySDKLocalizationMobileSendCodeTipKey =
        "WySDKLocalizationMobileSendCodeTipKey";
    static constexpr std::string_view WySDKLocalizationMobileBackGetCodeTipKey =
        "WySDKLocalizationMobileBackGetCodeTipKey";
    // One of the four keys whose wording follows isEndableBindMobile.
    static constexpr std::string_view WySDKLocalizationMobileDefaultTipKey =
        "WySDKLocalizationMobileDefaultTipKey";
    static constexpr std::string_view WySDKLocalizationMobileVerCodeNotNumberKey =
        "WySDKLocalizationMobileVerCodeNotNumberKey";
    static constexpr std::string_view WySDKLocalizationMobileVerCodeLengthErrorKey =
        "WySDKLocalizationMobileVerCodeLengthErrorKey";
    // From here the keys carry "WyLogin" instead of "Mobile". The flag isEndableBindMobile
    // concerns the mobile dialog only, so these texts do not switch between login and binding
    // wording.
    static constexpr std::string_view WySDKLocalizationWyLoginForgetKey = "WySDKLocalizationWyLoginForgetKey";
    static constexpr std::string_view WySDKLocalizationWyLoginRegistKey = "WySDKLocalizationWyLoginRegistKey";
    static constexpr std::string_view WySDKLocalizationWyLoginNoAccountKey =
        "WySDKLocalizationWyLoginNoAccountKey";
    // "Confrim" is spelled the same way in the name and in the text; a rename has to change both
    // together, along with whatever looks the text up.
    static constexpr std::string_view WySDKLocalizationWyLoginConfrimKey =
        "WySDKLocalizationWyLoginConfrimKey";
    static constexpr std::string_view WySDKLocalizationWyLoginIssueKey = "WySDKLocalizationWyLoginIssueKey";
    static constexpr std::string_view WySDKLocalizationWyLoginInputPwdKey =
        "WySDKLocalizationWyLoginInputPwdKey";
    static constexpr std::string_view WySDKLocalizationWyLoginEmailInputTipsKey =
        "WySDKLocalizationWyLoginEmailInputTipsKey";
    static constexpr std::string_view WySDKLocalizationWyLoginEmailInputCodeKey =
        "WySDKLocalizationWyLoginEmailInputCodeKey";
    static constexpr std::string_view WySDKLocalizationWyLoginEmailSendToKey =
        "WySDKLocalizationWyLoginEmailSendToKey";
    static constexpr std::string_view WySDKLocalizationWyLoginEmailAccountKey =
        "WySDKLocalizationWyLoginEmailAccountKey";
    static constexpr std::string_view WySDKLocalizationWyLoginEmailRegistKey =
        "WySDKLocalizationWyLoginEmailRegistKey";
    static constexpr std::string_view WySDKLocalizationWyLoginNextKey = "WySDKLocalizationWyLoginNextKey";
    // An empty code and an invalid code have separate keys, so a caller has to test for empty
    // input first if it wants to show the more specific text.
    static constexpr std::string_view WySDKLocalizationWyLoginErrorCodeEmptyKey =
        "WySDKLocalizationWyLoginErrorCodeEmptyKey";
    static constexpr std::string_view WySDKLocalizationWyLoginErrorCodeInvalidKey =
        "WySDKLocalizationWyLoginErrorCodeInvalidKey";
    static constexpr std::string_view WySDKLocalizationWyLoginErrorRegistInvalidKey =
        "WySDKLocalizationWyLoginErrorRegistInvalidKey";
    // This key and the EmailNoExist key below differ in one word and have the same type, so
    // swapping them compiles and simply shows the other message.
    static constexpr std::string_view WySDKLocalizationWyLoginErrorAccountNoExistKey =
        "WySDKLocalizationWyLoginErrorAccountNoExistKey";
    static constexpr std::string_view WySDKLocalizationWyLoginErrorEmailNoExistKey =
        "WySDKLocalizationWyLoginErrorEmailNoExistKey";
    static constexpr std::string_view WySDKLocalizationWyLoginErrorAccountInvalidKey =
        "WySDKLocalizationWyLoginErrorAccountInvalidKey";
    static constexpr std::string_view WySDKLocalizationWyLoginErrorSendLimitKey =
        "WySDKLocalizationWyLoginErrorSendLimitKey";
    static constexpr std::string_view WySDKLocalizationWyLoginErrorEmailConfigNotFoundKey =
        "WySDKLocalizationWyLoginErrorEmailConfigNotFoundKey";
    static constexpr std::string_view WySDKLocalizationWyLoginErrorEmailSendErrorKey =
        "WySDKLocalizationWyLoginErrorEmailSendErrorKey";
    static constexpr std::string_view WySDKLocalizationWyLoginErrorAccountPsdErrorKey =
        "WySDKLocalizationWyLoginErrorAccountPsdErrorKey";
    static constexpr std::string_view WySDKLocalizationWyLoginErrorEmailFormatErrorKey =
        "WySDKLocalizationWyLoginErrorEmailFormatErrorKey";
    static constexpr std::string_view WySDKLocalizationWyLoginErrorEmailPsdFormatErrorKey =
        "WySDKLocalizationWyLoginErrorEmailPsdFormatErrorKey";
    static constexpr std::string_view WySDKLocalizationWyLoginErrorSDKKey =
        "WySDKLocalizationWyLoginErrorSDKKey";
    static constexpr std::string_view WySDKLocalizationWyLoginErrorCommonKey =
        "WySDKLocalizationWyLoginErrorCommonKey";
    static constexpr std::string_view WySDKLocalizationWyLoginErrorDuplicateRegisteredKey =
        "WySDKLocalizationWyLoginErrorDuplicateRegisteredKey";
    static constexpr std::string_view WySDKLocalizationWyLoginRetryKey = "WySDKLocalizationWyLoginRetryKey";
    static constexpr std::string_view WySDKLocalizationWyLoginHelpKey = "WySDKLocalizationWyLoginHelpKey";
    // This key and the next lack the "Login" part of the prefix, so a search for "WyLogin" does
    // not find them.
    static constexpr std::string_view WySDKLocalizationWyCancelKey = "WySDKLocalizationWyCancelKey";
    static constexpr std::string_view WySDKLocalizationWyExitGameKey = "WySDKLocalizationWyExitGameKey";

    // Chooses the binding wording over the login wording for the mobile dialog's title, its confirm
    // button, the login-failed tip and the default tip.
    static inline bool isEndableBindMobile = false;

    // The device's user-interface culture name (for instance "zh-CN").
    static std::string GetSystemLang();
    // The text under key in the table of the fixed language "en". Throws engine::ArgumentError for an
    // unknown key.
    static std::string LocalizationValueWithKey(std::string_view key);
    // The table for a language code: "zh-Hans"/"zh-CN" simplified Chinese, other "zh-" traditional
    // Chinese, "en" English, "ko" Korean (by prefix); English when nothing matches.
    static TextMap StringsForLanguage(std::string_view code);

    // New tables from every key to its text in one language.
    static TextMap ChineseSimplifiedStrings();
    // Takes the "zh-" codes left over after "zh-Hans" and "zh-CN"; "zh-TW", for instance, ends up
    // here.
    static TextMap ChineseTraditionalStrings();
    // This table has two roles: it answers LocalizationValueWithKey whatever the device language
    // is, and it is the fallback of StringsForLanguage, so a code such as "fr" gets English.
    static TextMap EnglishStrings();
    // Chosen by prefix, so "ko-KR" matches as well as "ko". As with the other builders, each call
    // makes a new table; code that looks up several texts can keep the result instead of calling
    // again.
    static TextMap KoreanStrings();
};

} // namespace WySdk::Api

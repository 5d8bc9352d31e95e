/*
 * Supplies the login and binding dialog texts in four languages from static tables. A language
 * code is mapped to a language, Strings copies that column of the login rows into a new map, and
 * the binding rows then replace some entries when isEndableBindMobile is set. The flag is the only
 * mutable state here and is read each time a table is built, so it must be set before the texts
 * are fetched. Single lookups go through the same path but are fixed to English.
 */
#include "sdk/api/util/wy_sdk_localization.h"

#include <string>

#include "platform/engine/device.h"
#include "platform/engine/errors.h"
#include "platform/engine/process_state.h"

namespace WySdk::Api {

namespace {

using L = WySDKLocalization;

// One dialog text in each language: simplified Chinese, traditional Chinese, English, Korean.
struct Row {
    // Rows are filled by position and all five members have the same type, so two swapped columns
    // would compile and show the wrong language. The members are views that own nothing; their
    // text must outlive the tables, as string literals do.
    std::string_view key;
    std::string_view zhHans;
    std::string_view zhHant;
    std::string_view en;
    std::string_view ko;
};

enum class Language { ChineseSimplified, ChineseTraditional, English, Korean };

// Returns a view into the row's text, without copying it.
std::string_view Pick(const Row& row, Language language) {
    switch (language) {
    case Language::ChineseSimplified:
        return row.zhHans;
    case Language::ChineseTraditional:
        return row.zhHant;
    case Language::Korean:
        return row.ko;
    // English leaves the switch and shares the final return, which also covers a value outside the
    // enumeration. With no default label, compilers can still warn when a new language is not
    // handled.
    case Language::English:
        break;
    }
    return row.en;
}

// The login wording; the four keys of kBindRows are replaced when binding is chosen.
const Row kRows[] = {
    {L::WySDKLocalizationMobileTitleKey, "手机号登录", "手機號登入", "Mobile Login", "휴대폰 로그인"},
    {L::WySDKLocalizationMobileNumberPlaceholderKey, "请输入手机号", "請輸入手機號碼",
     "Enter your mobile number", "휴대폰 번호를 입력하세요"},
    {L::WySDKLocalizationMobileEnterCodeKey, "请输入验证码", "請輸入驗證碼", "Enter the verification code",
     "인증번호를 입력하세요"},
    {L::WySDKLocalizationMobileGetCodeKey, "获取验证码", "獲取驗證碼", "Get Code", "인증번호 받기"},
    {L::WySDKLocalizationMobileLoginKey, "登录", "登入", "Log In", "로그인"},
    {L::WySDKLocalizationMobileTipContentIsNullKey, "输入内容不能为空", "輸入內容不能為空",
     "The input cannot be empty", "입력 내용이 비어 있습니다"},
    {L::WySDKLocalizationMobileTipSendVerificationCodeFailKey, "验证码发送失败", "驗證碼發送失敗",
     "Failed to send the verification code", "인증번호 전송에 실패했습니다"},
    {L::WySDKLocalizationMobileTipSendVerificationCodeSuccessKey, "验证码已发送", "驗證碼已發送",
     "The verification code has been sent", "인증번호가 전송되었습니다"},
    {L::WySDKLocalizationMobileTipMobileNumberInvalidKey, "手机号格式不正确", "手機號碼格式不正確",
     "The mobile number is invalid", "휴대폰 번호가 올바르지 않습니다"},
    {L::WySDKLocalizationMobileTipLoginFaildKey, "登录失败，请重试", "登入失敗，請重試",
     "Login failed, please try again", "로그인에 실패했습니다. 다시 시도하세요"},
    {L::WySDKLocalizationMobileLoadingKey, "加载中...", "載入中...", "Loading...", "로딩 중..."},
    {L::WySDKLocalizationMobileSendCodeTipKey, "验证码已发送至您的手机", "驗證碼已發送至您的手機",
     "A verification code has been sent to your phone", "인증번호가 휴대폰으로 전송되었습니다"},
    {L::WySDKLocalizationMobileBackGetCodeTipKey, "请稍后再重新获取验证码", "請稍後再重新獲取驗證碼",
     "Please wait before requesting a new code", "잠시 후 인증번호를 다시 요청하세요"},
    {L::WySDKLocalizationMobileDefaultTipKey, "未注册的手机号登录时将自动注册",
     "未註冊的手機號碼登入時將自動註冊", "An unregistered number is registered when it logs in",
     "가입하지 않은 번호는 로그인 시 자동으로 가입됩니다"},
    {L::WySDKLocalizationMobileVerCodeNotNumberKey, "验证码只能是数字", "驗證碼只能是數字",
     "The verification code must be digits", "인증번호는 숫자만 입력할 수 있습니다"},
    {L::WySDKLocalizationMobileVerCodeLengthErrorKey, "验证码长度不正确", "驗證碼長度不正確",
     "The verification code has the wrong length", "인증번호 길이가 올바르지 않습니다"},
    {L::WySDKLocalizationWyLoginForgetKey, "忘记密码", "忘記密碼", "Forgot password?", "비밀번호 찾기"},
    {L::WySDKLocalizationWyLoginRegistKey, "注册", "註冊", "Register", "회원가입"},
    {L::WySDKLocalizationWyLoginNoAccountKey, "还没有账号？", "還沒有帳號？", "No account yet?",
     "계정이 없으신가요?"},
    {L::WySDKLocalizationWyLoginConfrimKey, "确定", "確定", "Confirm", "확인"},
    {L::WySDKLocalizationWyLoginIssueKey, "登录遇到问题？", "登入遇到問題？", "Trouble logging in?",
     "로그인에 문제가 있나요?"},
    {L::WySDKLocalizationWyLoginInputPwdKey, "请输入密码", "請輸入密碼", "Enter your password",
     "비밀번호를 입력하세요"},
    {L::WySDKLocalizationWyLoginEmailInputTipsKey, "请输入邮箱地址", "請輸入電子郵件地址",
     "Enter your e-mail address", "이메일 주소를 입력하세요"},
    {L::WySDKLocalizationWyLoginEmailInputCodeKey, "请输入邮件中的验证码", "請輸入郵件中的驗證碼",
     "Enter the code from the e-mail", "이메일로 받은 인증번호를 입력하세요"},
    {L::WySDKLocalizationWyLoginEmailSendToKey, "验证码已发送至", "驗證碼已發送至",
     "A verification code was sent to", "인증번호가 다음 주소로 전송되었습니다"},
    {L::WySDKLocalizationWyLoginEmailAccountKey, "邮箱账号", "電子郵件帳號", "E-mail account", "이메일 계정"},
    {L::WySDKLocalizationWyLoginEmailRegistKey, "邮箱注册", "電子郵件註冊", "Register with e-mail",
     "이메일로 가입"},
    {L::WySDKLocalizationWyLoginNextKey, "下一步", "下一步", "Next", "다음"},
    {L::WySDKLocalizationWyLoginErrorCodeEmptyKey, "验证码不能为空", "驗證碼不能為空",
     "The verification code cannot be empty", "인증번호를 입력하세요"},
    {L::WySDKLocalizationWyLoginErrorCodeInvalidKey, "验证码无效或已过期", "驗證碼無效或已過期",
     "The verification code is invalid or has expired", "인증번호가 유효하지 않거나 만료되었습니다"},
    {L::WySDKLocalizationWyLoginErrorRegistInvalidKey, "注册失败", "註冊失敗", "Registration failed",
     "가입에 실패했습니다"},
    {L::WySDKLocalizationWyLoginErrorAccountNoExistKey, "账号不存在", "帳號不存在",
     "The account does not exist", "계정이 존재하지 않습니다"},
    {L::WySDKLocalizationWyLoginErrorEmailNoExistKey, "邮箱未注册", "電子郵件未註冊",
     "The e-mail address is not registered", "등록되지 않은 이메일입니다"},
    {L::WySDKLocalizationWyLoginErrorAccountInvalidKey, "账号无效", "帳號無效", "The account is invalid",
     "유효하지 않은 계정입니다"},
    {L::WySDKLocalizationWyLoginErrorSendLimitKey, "发送次数过多，请稍后再试", "發送次數過多，請稍後再試",
     "Too many requests, please try again later", "요청이 너무 많습니다. 잠시 후 다시 시도하세요"},
    {L::WySDKLocalizationWyLoginErrorEmailConfigNotFoundKey, "邮件服务未配置", "郵件服務未配置",
     "The e-mail service is not configured", "이메일 서비스가 설정되지 않았습니다"},
    {L::WySDKLocalizationWyLoginErrorEmailSendErrorKey, "邮件发送失败", "郵件發送失敗",
     "Failed to send the e-mail", "이메일 전송에 실패했습니다"},
    {L::WySDKLocalizationWyLoginErrorAccountPsdErrorKey, "账号或密码错误", "帳號或密碼錯誤",
     "Wrong account or password", "계정 또는 비밀번호가 올바르지 않습니다"},
    {L::WySDKLocalizationWyLoginErrorEmailFormatErrorKey, "邮箱格式不正确", "電子郵件格式不正確",
     "The e-mail address is malformed", "이메일 형식이 올바르지 않습니다"},
    {L::WySDKLocalizationWyLoginErrorEmailPsdFormatErrorKey, "密码须为6至16位字母或数字",
     "密碼須為6至16位字母或數字", "The password must be 6 to 16 letters or digits",
     "비밀번호는 6~16자의 영문 또는 숫자여야 합니다"},
    {L::WySDKLocalizationWyLoginErrorSDKKey, "SDK异常，请稍后再试", "SDK異常，請稍後再試",
     "SDK error, please try again later", "SDK 오류입니다. 잠시 후 다시 시도하세요"},
    {L::WySDKLocalizationWyLoginErrorCommonKey, "出错了，请稍后再试", "出錯了，請稍後再試",
     "Something went wrong, please try again later", "오류가 발생했습니다. 잠시 후 다시 시도하세요"},
    {L::WySDKLocalizationWyLoginErrorDuplicateRegisteredKey, "该账号已注册", "該帳號已註冊",
     "This account is already registered", "이미 가입된 계정입니다"},
    {L::WySDKLocalizationWyLoginRetryKey, "重试", "重試", "Retry", "다시 시도"},
    {L::WySDKLocalizationWyLoginHelpKey, "帮助", "幫助", "Help", "도움말"},
    {L::WySDKLocalizationWyCancelKey, "取消", "取消", "Cancel", "취소"},
    {L::WySDKLocalizationWyExitGameKey, "退出游戏", "退出遊戲", "Exit Game", "게임 종료"},
};

// The binding wording of the four texts that isEndableBindMobile switches.
const Row kBindRows[] = {
    {L::WySDKLocalizationMobileTitleKey, "绑定手机号", "綁定手機號碼", "Bind Mobile", "휴대폰 연동"},
    {L::WySDKLocalizationMobileLoginKey, "绑定", "綁定", "Bind", "연동"},
    {L::WySDKLocalizationMobileTipLoginFaildKey, "绑定失败，请重试", "綁定失敗，請重試",
     "Binding failed, please try again", "연동에 실패했습니다. 다시 시도하세요"},
    {L::WySDKLocalizationMobileDefaultTipKey, "绑定手机号，保护账号安全", "綁定手機號碼，保護帳號安全",
     "Bind a mobile number to keep your account safe", "휴대폰 번호를 연동하여 계정을 보호하세요"},
};

// Builds a new map on each call, so a table handed out earlier does not change when
// isEndableBindMobile does.
TextMap Strings(Language language) {
    TextMap table;
    for (const Row& row : kRows) {
        // emplace does not overwrite: if a key occurred twice in kRows, the first row would win.
        // The strings are copies, so the map does not depend on the views.
        table.emplace(std::string(row.key), std::string(Pick(row, language)));
    }
    if (WySDKLocalization::isEndableBindMobile) {
        for (const Row& row : kBindRows) {
            // Indexing replaces the value and keeps the key's place in the order. This has to run
            // after the login rows are in, because emplace would not overwrite. In English, the
            // WySDKLocalizationMobileLoginKey entry changes from "Log In" to "Bind". A binding key
            // absent from kRows would be appended as an extra entry.
            table[std::string(row.key)] = std::string(Pick(row, language));
        }
    }
    return table;
}

} // namespace

std::string WySDKLocalization::GetSystemLang() {
    // The name is only reported; the lookups below do not read it, so a caller who wants the
    // device's language must pass it to StringsForLanguage.
    return engine::Device::UiCultureName();
}

// Builds the full English table for each lookup, including the binding wording if it is switched
// on. A caller fetching many texts does less work by taking one table and reading from it.
std::string WySDKLocalization::LocalizationValueWithKey(std::string_view key) {
    // The device culture is deliberately not consulted: the dialogs always speak English.
    const TextMap table = StringsForLanguage("en");
    const auto found = table.find(std::string(key));
    if (found == table.end()) {
        // An unknown key throws instead of returning an empty or placeholder text, so a new key
        // needs its row in kRows before anything looks it up.
        throw engine::ArgumentError("unknown localization key: " + std::string(key));
    }
    // The table is local, so the text is returned as a copy, not as a reference into it.
    return found->second;
}

TextMap WySDKLocalization::StringsForLanguage(std::string_view code) {
    // These two prefixes must be tested before the general "zh-" below, which would otherwise
    // claim "zh-CN" and "zh-Hans" for the traditional table. The comparison is case-sensitive.
    if (code.starts_with("zh-Hans") || code.starts_with("zh-CN")) {
        return ChineseSimplifiedStrings();
    }
    // Takes the remaining codes with a hyphen, such as "zh-TW" or "zh-Hant". A plain "zh" does not
    // match and ends up with English.
    if (code.starts_with("zh-")) {
        return ChineseTraditionalStrings();
    }
    // The prefix covers both "ko" and regional forms such as "ko-KR".
    if (code.starts_with("ko")) {
        return KoreanStrings();
    }
    // The fallback for every other code, including an empty one, so this method never fails for an
    // unsupported language.
    return EnglishStrings();
}

// Like its three siblings below, it only fixes the language and leaves the rest to Strings, so the
// binding switch applies in each of them and the caller owns the returned table.
TextMap WySDKLocalization::ChineseSimplifiedStrings() {
    return Strings(Language::ChineseSimplified);
}
TextMap WySDKLocalization::ChineseTraditionalStrings() {
    return Strings(Language::ChineseTraditional);
}
TextMap WySDKLocalization::EnglishStrings() {
    return Strings(Language::English);
}
TextMap WySDKLocalization::KoreanStrings() {
    return Strings(Language::Korean);
}

// Puts the flag back to its login setting at the State stage of a process reset, so a binding
// choice does not carry over. Tables built afterwards hold the login wording, while those already
// returned keep their texts.
NIB_PROCESS_RESET(engine::ResetStage::State, [] { WySDKLocalization::isEndableBindMobile = false; })

} // namespace WySdk::Api

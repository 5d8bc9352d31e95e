/*
 * Collects the permission names of several platforms in one list: the Android names start with
 * "android.permission.", the HarmonyOS one with "ohos.permission.", and the last three are for
 * iOS.
 */
#pragma once

#include <string_view>

namespace WySdk::Api {

// Permission names for RequestPermissions and HasPermissions.
struct Wypermissions {
    static constexpr std::string_view CAMERA = "android.permission.CAMERA";
    // Apps that target Android 12 or later must ask for the coarse location in the same request as
    // the fine one.
    static constexpr std::string_view ACCESS_FINE_LOCATION = "android.permission.ACCESS_FINE_LOCATION";
    static constexpr std::string_view ACCESS_COARSE_LOCATION = "android.permission.ACCESS_COARSE_LOCATION";
    static constexpr std::string_view RECORD_AUDIO = "android.permission.RECORD_AUDIO";
    static constexpr std::string_view READ_PHONE_STATE = "android.permission.READ_PHONE_STATE";
    static constexpr std::string_view BODY_SENSORS = "android.permission.BODY_SENSORS";
    static constexpr std::string_view POST_NOTIFICATIONS = "android.permission.POST_NOTIFICATIONS";
    // Ends like the Android name above and differs only in its prefix, so the two strings never
    // compare equal.
    static constexpr std::string_view HARMONY_POST_NOTIFICATIONS = "ohos.permission.POST_NOTIFICATIONS";
    static constexpr std::string_view READ_EXTERNAL_STORAGE = "android.permission.READ_EXTERNAL_STORAGE";
    static constexpr std::string_view WRITE_EXTERNAL_STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr std::string_view BLUETOOTH_CONNECT = "android.permission.BLUETOOTH_CONNECT";
    // This name and the next are keys of usage texts in an iOS app's Info.plist, used here as
    // permission names.
    static constexpr std::string_view iOS_IDFA_STATUS = "NSUserTrackingUsageDescription";
    static constexpr std::string_view iOS_PHOTOSALBUM_STATUS = "NSPhotoLibraryUsageDescription";
    static constexpr std::string_view iOS_NOTIFICATION_AUTH_STATUS = "UNNotificationStatusAuthorized";
};

} // namespace WySdk::Api

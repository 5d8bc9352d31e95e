/*
 * Abstract contract between the SDK and the device's hardware and system state. Some facts are
 * returned at once, such as the network type, while requests such as the location or IP lookup
 * return void and leave the answer to the events. Monitoring and vibration are started and stopped
 * by separate calls, so the caller keeps track of what it has switched on.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/api/event_args/gps_info_event_args.h"
#include "sdk/api/event_args/ip_info_event_args.h"
#include "sdk/api/event_args/network_event_args.h"
#include "sdk/api/event_args/nfc_info_event_args.h"
#include "sdk/api/event_args/screen_recording_event_args.h"
#include "sdk/api/event_args/window_size_event_args.h"
#include "sdk/api/event_args/wy_battery_entity_event_args.h"
#include "sdk/api/event_args/wy_headphones_event_args.h"
#include "sdk/api/event_args/wy_sdk_screenshot_event_args.h"
#include "sdk/api/events/result_event_table.h"
#include "sdk/api/events/sdk_event.h"
#include "sdk/api/records/wy_cpu_frequency_info.h"

namespace WySdk::Api {

// Device facts and hardware: location, NFC, network, vibration, battery, CPU.
class IDeviceService {
public:
    virtual ~IDeviceService() = default;

    WYSDK_DEVICE_SERVICE_EVENTS(WYSDK_PURE_EVENT_ACCESSOR)

    virtual std::string GetDeviceUdid() = 0;
    virtual std::string GetCPUInfo() = 0;
    virtual void GDPRSetting() = 0;
    virtual void GetNfcInfo(const std::string& title, const std::string& message) = 0;
    virtual void GetGpsInfo() = 0;
    virtual std::string GetNetworkType() = 0;
    virtual std::int32_t CurrentHeadphonesStatus() = 0;
    // Overloads share this name. An implementation that overrides only one of them hides the other
    // from callers that use the implementing class directly.
    virtual void CreateOneShot(std::int32_t amplitude) = 0;
    virtual void CreateOneShot(std::int32_t amplitude, std::int32_t milliseconds) = 0;
    // The timings are 64-bit while the repeat argument is 32-bit, so the two need different types
    // when a script or platform call is bridged.
    virtual void CreateWaveform(const std::vector<std::int64_t>& timings, std::int32_t repeat) = 0;
    virtual void VibrateCancel() = 0;
    virtual void UpdateGestureExclusion() = 0;
    virtual void RemoveGestureExclusion() = 0;
    // Three floats in a row: intensity, sharpness, then the duration, which unlike in
    // CreateOneShot is a float.
    virtual void CreateHapticEvent(float intensity, float sharpness, float milliseconds) = 0;
    virtual void ScreenRecording(const std::string& channelName, const std::string& feature) = 0;
    virtual void StartUserScreenshotMonitor() = 0;
    virtual bool IsHapticFeedbackEnabled() = 0;
    virtual std::string GetBatteryState() = 0;
    // Paired with RemoveBatteryObserver, which takes no handle, so an observer cannot be singled
    // out for removal.
    virtual void AddBatteryObserver() = 0;
    virtual void RemoveBatteryObserver() = 0;
    virtual std::string GetCPUThermalState() = 0;
    // Temperatures and the battery level are returned as text, so a caller that wants to compare
    // them must parse them and cope with an empty string, which the type allows.
    virtual std::string GetCPUTemperature() = 0;
    virtual std::string GetBatteryTemperature() = 0;
    virtual std::string GetBatteryLevel() = 0;
    virtual WyCpuFrequencyInfo GetCpuFrequencyInfo() = 0;
    virtual void GetIpInfo() = 0;
    virtual void SetPasteboardText(const std::string& textContent) = 0;
    virtual void SetWindowKeepScreenOn(bool isKeepScreenOn) = 0;
};

} // namespace WySdk::Api

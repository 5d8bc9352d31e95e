/*
 * Builds the player's class table, whose one static field hands out the activity object wrapped at
 * that time.
 */
#include "platform/android/player_class.h"

namespace android {

std::shared_ptr<NativeClass> MakePlayerClass() {
    auto table = std::make_shared<NativeClassTable>();
    const JavaObject activity = JavaObject::Wrap(kActivityClass, nullptr);
    table->AddField("currentActivity", JavaType::Object, [activity] { return JavaValue(activity); });
    return table;
}

} // namespace android

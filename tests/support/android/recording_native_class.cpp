/*
 * One mutex guards the answers, fields and records, so a test can prepare and read them while
 * other threads call in. Answers are looked up by method or field name alone, and a miss falls
 * through to DefaultOf, which goes by the declared type. The recorded lists are handed out as
 * copies, so a list already taken does not change as later calls arrive.
 */
#include "tests/support/android/recording_native_class.h"

#include <utility>

namespace android {
namespace {

JavaValue DefaultOf(JavaType type) {
    switch (type) {
    case JavaType::Boolean:
        return false;
    case JavaType::Int:
        // The width is written out so that the value holds the integer type asked for, 32 bits
        // here and 64 for Long.
        return std::int32_t{0};
    case JavaType::Long:
        return std::int64_t{0};
    case JavaType::StringArray:
        return std::vector<std::string>{};
    default:
        return std::monostate{}; // void, a null String, a null object
    }
}

} // namespace

void RecordingNativeClass::Answer(const std::string& method, JavaValue value) {
    std::lock_guard lock(mutex_);
    answers_[method] = std::move(value);
}

void RecordingNativeClass::SetField(const std::string& field, JavaValue value) {
    std::lock_guard lock(mutex_);
    fields_[field] = std::move(value);
}

std::vector<JavaCall> RecordingNativeClass::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::vector<JavaValue>> RecordingNativeClass::Constructions() const {
    std::lock_guard lock(mutex_);
    return constructions_;
}

void RecordingNativeClass::Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
    constructions_.clear();
}

JavaValue RecordingNativeClass::CallStatic(const JavaCall& call) {
    std::lock_guard lock(mutex_);
    // Recorded before the lookup, so a call without a prepared answer is in the list too.
    calls_.push_back(call);
    const auto it = answers_.find(call.method);
    return it == answers_.end() ? DefaultOf(call.result) : it->second;
}

// The class name is ignored, so fields of the same name in two classes share one value. Reads are
// not recorded.
JavaValue RecordingNativeClass::GetStatic(const std::string&, const std::string& field, JavaType type) {
    std::lock_guard lock(mutex_);
    const auto it = fields_.find(field);
    return it == fields_.end() ? DefaultOf(type) : it->second;
}

std::shared_ptr<void> RecordingNativeClass::Construct(const std::string&,
                                                      const std::vector<JavaValue>& args) {
    std::lock_guard lock(mutex_);
    constructions_.push_back(args);
    return nullptr;
}

} // namespace android

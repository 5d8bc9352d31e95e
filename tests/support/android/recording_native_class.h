#pragma once
// A recording stand-in for any Java class, for tests: it accepts every static method, field and
// constructor, records each call in order, and answers from a table (the default of the return type
// where the table has nothing: null/"" , false, 0, an empty array, a null object).

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/android/native_class.h"

namespace android {

class RecordingNativeClass : public NativeClass {
public:
    // The answer to every call of method, whatever its parameters; a value of the wrong type for the
    // call's return type makes the caller's typed read fail.
    void Answer(const std::string& method, JavaValue value);
    // The value of a static field.
    void SetField(const std::string& field, JavaValue value);

    // The static method calls so far, in call order (any thread).
    std::vector<JavaCall> Calls() const;
    // The argument lists of the constructions so far.
    std::vector<std::vector<JavaValue>> Constructions() const;
    // Forgets the recorded calls and constructions (the answers stay).
    void Clear();

    JavaValue CallStatic(const JavaCall& call) override;
    JavaValue GetStatic(const std::string& className, const std::string& field, JavaType type) override;
    std::shared_ptr<void> Construct(const std::string& className,
                                    const std::vector<JavaValue>& args) override;

private:
    mutable std::mutex mutex_;
    std::map<std::string, JavaValue> answers_;
    std::map<std::string, JavaValue> fields_;
    std::vector<JavaCall> calls_;
    std::vector<std::vector<JavaValue>> constructions_;
};

} // namespace android

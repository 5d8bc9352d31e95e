#pragma once
// The records the annotation scans of MirelExtension return.

#include <memory>
#include <vector>

namespace engine {
class TypeInfo;
}

namespace MirelFramework {

// A registered type with its annotations of one kind.
template <class TAttrType> struct AttributeTypeInfo {
    std::vector<std::shared_ptr<const TAttrType>> attrs;
    const engine::TypeInfo* type = nullptr;
};

// A new instance of an annotated type with the type's annotations of one kind.
template <class TAttrType, class TType> struct AttributeInstanceInfo {
    std::vector<std::shared_ptr<const TAttrType>> attrs;
    std::unique_ptr<TType> inst;
};

} // namespace MirelFramework

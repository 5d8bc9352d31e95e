#pragma once
// The marker base of the framework's annotations of types and methods (see
// framework/extension/type_annotations.h).

namespace MirelFramework {

// Base of every annotation the framework attaches to a registered type or method.
class MirelAttribute {
public:
    virtual ~MirelAttribute() = default;
};

} // namespace MirelFramework

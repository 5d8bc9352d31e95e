#pragma once
// Annotations ("attributes") of registered types and of their methods, which the type registry
// itself does not carry. Add them at start-up next to the type's registration:
//
//     engine::TypeRegistry::Register<LzCompress, ICompress>("LzCompress");
//     MirelFramework::TypeAnnotations::Annotate<LzCompress>(CodecName{"lz"});
//     MirelFramework::TypeAnnotations::AnnotateMethod<LzCompress>("Reset", CodecHook{});
//
// An annotation is a MirelAttribute subclass. A type's annotations include those of the types it
// was registered as implementing (its bases), looked up through the registry. Main thread only.

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "framework/util/mirel_attribute.h"

namespace MirelFramework {

// A method known to the annotation table: its name and the type that declares it.
struct MethodInfo {
    std::string name;
    std::type_index declaringType = typeid(void);
};

// The process-wide annotation table; all members are static.
class TypeAnnotations {
public:
    using Attr = std::shared_ptr<const MirelAttribute>;

    // Attaches attr to the type T.
    template <class T, class A> static void Annotate(A attr) {
        static_assert(std::is_base_of_v<MirelAttribute, A>, "an annotation derives from MirelAttribute");
        AddToType(typeid(T), std::make_shared<const A>(std::move(attr)));
    }
    // Attaches attr to the method name declared by T.
    template <class T, class A> static void AnnotateMethod(std::string name, A attr) {
        static_assert(std::is_base_of_v<MirelAttribute, A>, "an annotation derives from MirelAttribute");
        AddToMethod(typeid(T), std::move(name), std::make_shared<const A>(std::move(attr)));
    }
    static void AddToType(std::type_index type, Attr attr);
    static void AddToMethod(std::type_index type, std::string name, Attr attr);

    // The annotations of type and then of its bases (transitively, each base once), in the order added.
    static std::vector<Attr> OfType(std::type_index type);
    // The annotations of type that are an A.
    template <class A> static std::vector<std::shared_ptr<const A>> OfType(std::type_index type) {
        std::vector<std::shared_ptr<const A>> out;
        for (const Attr& attr : OfType(type)) {
            if (auto typed = std::dynamic_pointer_cast<const A>(attr)) {
                out.push_back(std::move(typed));
            }
        }
        return out;
    }

    // One annotated method with its annotations.
    struct Method {
        MethodInfo info;
        std::vector<Attr> attrs;
    };
    // The annotated methods of type and then of its bases; a base's method hidden by a method of the
    // same name nearer to type is left out.
    static std::vector<Method> MethodsOf(std::type_index type);
};

} // namespace MirelFramework

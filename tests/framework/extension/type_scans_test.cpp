/*
 * Registers a small family of shapes and one abstract class, annotates some types and methods, and
 * checks what the extension scans return for them. The fixture sets up the process-wide registry
 * and annotations before a test body runs, and the scans read that shared state. Expected lists
 * are compared in order, so the sequence of registrations and annotations is part of what is
 * tested. Adding or moving a registration can therefore change several results at once.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/extension/mirel_extension.h"
#include "framework/extension/type_annotations.h"
#include "platform/engine/errors.h"
#include "platform/engine/process_state.h"
#include "platform/engine/type_registry.h"

namespace scantest {

using MirelFramework::MirelExtension;
using MirelFramework::TypeAnnotations;

struct Tag : MirelFramework::MirelAttribute {
    explicit Tag(std::string v) : value(std::move(v)) {}
    std::string value;
};
struct Hook : MirelFramework::MirelAttribute {
    explicit Hook(std::string v) : value(std::move(v)) {}
    std::string value;
};

class IShape {
public:
    virtual ~IShape() = default;
    virtual std::string Name() const = 0;
};
class Circle : public IShape {
public:
    std::string Name() const override { return "circle"; }
};
class Square : public IShape {
public:
    std::string Name() const override { return "square"; }
};
class Ring : public Circle {
public:
    std::string Name() const override { return "ring"; }
};

class IBroken {
public:
    virtual ~IBroken() = default;
};
// Stays abstract because Missing is pure, so it is a registered implementation that cannot be
// constructed.
class AbstractBroken : public IBroken {
public:
    virtual void Missing() = 0;
};

class TypeScans : public ::testing::Test {
protected:
    TypeScans() {
        // The fixture is built anew for each test, so in one run these registrations repeat. The
        // expected lists name a type once, so a repeat must not add a second entry.
        engine::TypeRegistry::Register<IShape>("scantest::IShape");
        engine::TypeRegistry::Register<Circle, IShape>("scantest::Circle");
        engine::TypeRegistry::Register<Square, IShape>("scantest::Square");
        engine::TypeRegistry::Register<Ring, Circle, IShape>("scantest::Ring");
        engine::TypeRegistry::Register<AbstractBroken, IBroken>("scantest::AbstractBroken");

        // The reset has to come before the annotations, which would otherwise pile up from test to
        // test. The registrations above are still found after it.
        engine::ResetProcessState();
        TypeAnnotations::Annotate<Circle>(Tag("round"));
        TypeAnnotations::Annotate<Ring>(Tag("hollow"));
        TypeAnnotations::Annotate<Ring>(Hook("not a tag"));
        TypeAnnotations::AnnotateMethod<Circle>("Draw", Hook("circle"));
        TypeAnnotations::AnnotateMethod<Circle>("Measure", Hook("measure"));
        // Draw on Ring carries a Tag before its Hook, and Fill has no Hook at all, so a scan for
        // Hook must pick by attribute type and not by position.
        TypeAnnotations::AnnotateMethod<Ring>("Draw", Tag("ignored"));
        TypeAnnotations::AnnotateMethod<Ring>("Draw", Hook("ring"));
        TypeAnnotations::AnnotateMethod<Ring>("Fill", Tag("no hook"));
    }
    ~TypeScans() override { engine::ResetProcessState(); }

    static std::vector<std::string> Names(const MirelExtension::Types& types) {
        std::vector<std::string> out;
        for (const engine::TypeInfo* info : types) {
            out.push_back(info->Name());
        }
        return out;
    }
};

TEST_F(TypeScans, InterfaceScanMakesOneInstanceOfEachImplementation) {
    std::vector<std::string> made;
    for (const auto& shape : MirelExtension::GetInstanceOfInterface<IShape>()) {
        made.push_back(shape->Name());
    }
    // Follows registration order. IShape matches as a type but is abstract and yields no instance.
    EXPECT_EQ(made, (std::vector<std::string>{"circle", "square", "ring"}));
    // The queried type counts as its own match when it is concrete.
    EXPECT_EQ(Names(MirelExtension::GetNonAbstractTypes<Circle>()),
              (std::vector<std::string>{"scantest::Circle", "scantest::Ring"}));
    EXPECT_EQ(MirelExtension::GetInstancesOf<IShape>().size(), 3u);
}

TEST_F(TypeScans, AbstractImplementationsAreNotFilteredOut) {
    // The same unconstructible class makes one scan throw and the other return an empty list.
    EXPECT_THROW(MirelExtension::GetInstanceOfInterface<IBroken>(), engine::InvalidOperationError);
    EXPECT_TRUE(MirelExtension::GetInstancesOf<IBroken>().empty());
}

TEST_F(TypeScans, AnnotationsOfBasesCount) {
    const auto found = MirelExtension::GetTypesOfAttr<Tag, IShape>();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].type->Name(), "scantest::Circle");
    EXPECT_EQ(found[1].type->Name(), "scantest::Ring");
    // Ring's own annotation comes first and the one inherited from Circle second: "hollow", then
    // "round". Square has no Tag and is absent.
    ASSERT_EQ(found[1].attrs.size(), 2u);
    EXPECT_EQ(found[1].attrs[0]->value, "hollow");
    EXPECT_EQ(found[1].attrs[1]->value, "round");

    const auto made = MirelExtension::GetInstancesOfAttr<Tag, IShape>();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1].inst->Name(), "ring");

    // Circle has Hook on its methods but not on the type itself, so it does not qualify.
    EXPECT_EQ(Names(MirelExtension::GetTypeWithAttr<Hook>(MirelExtension::GetAllTypes())),
              (std::vector<std::string>{"scantest::Ring"}));
}

TEST_F(TypeScans, ExtendsOfSkipsExceptionsAndDuplicates) {
    auto types = MirelExtension::GetAllTypes();
    types.insert(types.end(), types.begin(), types.end());
    // The base type itself belongs to the result, while Square is left out as a listed exception.
    EXPECT_EQ(Names(MirelExtension::GetAllExtendsOf(types, typeid(IShape), {typeid(Square)})),
              (std::vector<std::string>{"scantest::IShape", "scantest::Circle", "scantest::Ring"}));
}

TEST_F(TypeScans, MethodScanFindsInheritedMethodsOnceWithTheirFirstAnnotation) {
    // Ring's Draw hides the Draw of Circle, so "ring" is reported and "circle" is not. Measure
    // comes from Circle and keeps Circle as its declaring type.
    const auto methods = MirelExtension::GetMethodsWithAttribute<Hook>(typeid(Ring));
    ASSERT_EQ(methods.size(), 2u);
    EXPECT_EQ(methods[0].methodInfo.name, "Draw");
    EXPECT_EQ(methods[0].methodInfo.declaringType, std::type_index(typeid(Ring)));
    EXPECT_EQ(methods[0].methodAttr->value, "ring");
    EXPECT_EQ(methods[1].methodInfo.name, "Measure");
    EXPECT_EQ(methods[1].methodInfo.declaringType, std::type_index(typeid(Circle)));
}

} // namespace scantest

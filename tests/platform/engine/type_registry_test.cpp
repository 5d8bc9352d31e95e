/*
 * Tests a process-wide registry that maps names and C++ types to records able to create instances
 * through an interface. Four sample types are registered by macro at namespace scope, before any
 * test runs, and a fifth is registered by hand inside the last test. Registrations are not undone,
 * so checks over the whole registry must allow for types registered elsewhere, and the order of
 * the tests matters for lists of IDrawable.
 */
#include "platform/engine/type_registry.h"

#include "platform/engine/errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace reg_test {

struct IShape {
    virtual ~IShape() = default;
    virtual std::string Kind() const = 0;
};
struct IDrawable {
    virtual ~IDrawable() = default;
    virtual int Layer() const = 0;
};

struct Square : IShape {
    std::string Kind() const override { return "square"; }
};
// Has two polymorphic bases, so a pointer to IDrawable differs from one to IShape, and it can hand
// out shared pointers to itself. The creation tests rely on both.
struct Circle : IShape, IDrawable, std::enable_shared_from_this<Circle> {
    std::string Kind() const override { return "circle"; }
    int Layer() const override { return 2; }
};
// Leaves Kind and Area unimplemented, so it can be registered and listed but never created.
struct AbstractShape : IShape {
    virtual double Area() const = 0;
};
// Left out of the macros below so that the last test can register it by hand.
struct Sprite : IDrawable {
    int Layer() const override { return 9; }
};

// The order of these four lines is the order the listing test expects. The names are stored
// without the namespace, as in Find("Circle").
NIB_REGISTER_TYPE(IShape);
NIB_REGISTER_TYPE(Square, IShape);
NIB_REGISTER_TYPE(Circle, IShape, IDrawable);
NIB_REGISTER_TYPE(AbstractShape, IShape);

} // namespace reg_test

namespace {

using engine::TypeInfo;
using engine::TypeRegistry;
using namespace reg_test;

std::vector<std::string> Names(const std::vector<const TypeInfo*>& infos) {
    std::vector<std::string> names;
    for (const TypeInfo* info : infos) {
        names.push_back(info->Name());
    }
    return names;
}

TEST(TypeRegistry, FindsStaticRegistrationsByNameAndType) {
    const TypeInfo* circle = TypeRegistry::Find("Circle");
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Type(), std::type_index(typeid(Circle)));
    // Compares addresses: lookup by name and by type must lead to the same record, not to equal
    // copies.
    EXPECT_EQ(TypeRegistry::Find(std::type_index(typeid(Circle))), circle);
    EXPECT_FALSE(circle->IsAbstract());
    EXPECT_EQ(circle->Interfaces(), (std::vector<std::type_index>{std::type_index(typeid(IShape)),
                                                                  std::type_index(typeid(IDrawable))}));
    // A type counts as implementing itself as well as its listed interfaces.
    EXPECT_TRUE(circle->Implements<Circle>());
    EXPECT_TRUE(circle->Implements<IDrawable>());
    EXPECT_FALSE(circle->Implements<Square>());
    EXPECT_TRUE(TypeRegistry::Find("IShape")->IsAbstract());
    EXPECT_EQ(TypeRegistry::Find("Nope"), nullptr);
}

TEST(TypeRegistry, ListsInRegistrationOrder) {
    std::vector<std::string> ours;
    for (const std::string& name : Names(TypeRegistry::AllTypes())) {
        // Other code in the same program may register types too, so only this file's names are
        // kept before comparing the order.
        if (name == "IShape" || name == "Square" || name == "Circle" || name == "AbstractShape") {
            ours.push_back(name);
        }
    }
    EXPECT_EQ(ours, (std::vector<std::string>{"IShape", "Square", "Circle", "AbstractShape"}));
    // The interface's own record is included, as are types that can't be created.
    EXPECT_EQ(Names(TypeRegistry::ImplementationsOf<IShape>()),
              (std::vector<std::string>{"IShape", "Square", "Circle", "AbstractShape"}));
}

TEST(TypeRegistry, CreatesInstancesThroughEachInterface) {
    std::vector<std::string> kinds;
    for (const auto& shape : TypeRegistry::CreateInstancesOf<IShape>()) {
        ASSERT_NE(shape, nullptr);
        kinds.push_back(shape->Kind());
    }
    // IShape and AbstractShape are skipped instead of giving null entries, so only the two
    // concrete types remain.
    EXPECT_EQ(kinds, (std::vector<std::string>{"square", "circle"}));

    const TypeInfo* circle = TypeRegistry::Find("Circle");
    EXPECT_EQ(circle->CreateAs<IDrawable>()->Layer(), 2); // pointer adjusted to the second base
    EXPECT_EQ(circle->CreateAs<Circle>()->Kind(), "circle");
    // Null covers both failures: here the type lacks the interface, and on the next line it is
    // abstract.
    EXPECT_EQ(TypeRegistry::Find("Square")->CreateAs<IDrawable>(), nullptr);
    EXPECT_EQ(TypeRegistry::Find("AbstractShape")->CreateAs<IShape>(), nullptr);

    // Shared instances are made whole, so a type that shares itself can.
    const std::shared_ptr<IDrawable> shared = circle->CreateSharedAs<IDrawable>();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->Layer(), 2);
    // The reference form of dynamic_cast throws if the object isn't really a Circle.
    Circle& whole = dynamic_cast<Circle&>(*shared);
    // This works only if the shared pointer was first made as a Circle. Wrapping a bare IDrawable
    // pointer would leave the self-reference unset, and shared_from_this would throw.
    EXPECT_EQ(whole.shared_from_this().get(), &whole);
    EXPECT_EQ(TypeRegistry::Find("AbstractShape")->CreateSharedAs<IShape>(), nullptr);
    EXPECT_EQ(TypeRegistry::Find("Square")->CreateSharedAs<IDrawable>(), nullptr);
}

TEST(TypeRegistry, ExplicitRegistrationIsIdempotentAndRejectsClashes) {
    const TypeInfo& sprite = TypeRegistry::Register<Sprite, IDrawable>("reg_test.Sprite");
    const TypeInfo& again = TypeRegistry::Register<Sprite, IDrawable>("reg_test.Sprite");
    // Repeating the same registration returns the existing record, so pointers to it stay good.
    EXPECT_EQ(&again, &sprite);
    // IDrawable was never registered itself, so unlike IShape it is missing from its own list.
    EXPECT_EQ(Names(TypeRegistry::ImplementationsOf<IDrawable>()),
              (std::vector<std::string>{"Circle", "reg_test.Sprite"}));
    EXPECT_EQ(TypeRegistry::CreateInstancesOf<IDrawable>().size(), 2u);

    // The name is already taken by another type; the next line tries a second name for a type that
    // has one.
    EXPECT_THROW(TypeRegistry::Register<Square>("reg_test.Sprite"), engine::ArgumentError);
    EXPECT_THROW(TypeRegistry::Register<Sprite>("reg_test.OtherName"), engine::ArgumentError);
    // The rejected call must not leave its name behind.
    EXPECT_EQ(TypeRegistry::Find("reg_test.OtherName"), nullptr);
}

} // namespace

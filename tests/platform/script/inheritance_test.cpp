// Bound classes with bound bases, and methods with default arguments, through the real bridge.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/process_state.h"
#include "platform/script/binding.h"
#include "tests/platform/script/script_fixture.h"

namespace {

// A three-level hierarchy: Node is a virtual base with state of its own, so every class sees it
// at another offset, and Square has two bases.
class Node {
public:
    // The virtual destructor makes every class derived from Node polymorphic, so the dynamic type
    // of an object can be found from a plain Node*.
    virtual ~Node() = default;
    std::string Name() const { return name; }
    std::string name = "node";
};

// Virtual inheritance means a Square holds one Node shared by its Shape and Labelled parts, so
// there is a single name whichever base it is reached through.
class Shape : public virtual Node {
public:
    virtual double Area() const { return 0; }
    int sides = 0;
};

class Labelled : public virtual Node {
public:
    // Reads one field of its own and one of the virtual base, so a pointer not adjusted for either
    // part would show up in the text.
    std::string Label() const { return label + "@" + name; }
    std::string label = "plain";
};

class Square : public Shape, public Labelled {
public:
    // sides belongs to Shape, so it is set in the body; a member initializer can only name
    // Square's own members and its bases.
    explicit Square(double s) : side(s) { sides = 4; }
    double Area() const override { return side * side; }
    // Stores to * scale as the new side and returns it cut to a whole number: Resize(2, 3, "cm")
    // leaves side at 6 and gives "6cm".
    std::string Resize(double to, double scale, const std::string& unit) {
        side = to * scale;
        return std::to_string(static_cast<int>(side)) + unit;
    }
    double side;
};

// Not bound: scripts see it as the nearest bound class it derives from.
class TinySquare : public Square {
public:
    TinySquare() : Square(0.5) {}
};

// Defaults belong to the last parameters: Resize gets them for scale and unit, so to must be
// passed, and the second Grow gets one for times. The two Grow overloads are told apart by their
// first argument, text or number.
void RegisterGeometry() {
    // Named before its bases are registered: bases are linked by type once all are known.
    script::Class<Square>("Geo.Square")
        .Base<Shape>()
        .Base<Labelled>()
        .Constructor<double>()
        .Method("Resize", &Square::Resize, script::Defaults(1.0, std::string("cm")))
        .Method("Grow", [](Square&, const std::string& what) { return "text " + what; })
        .Method(
            "Grow", [](Square& s, double by, double times) { return s.side += by * times; },
            script::Defaults(2.0))
        .Method("Rename", [](Square& s, const std::string& name) { s.name = name; });
    // NameOf takes a Node*, so an object of a derived class is converted to its Node part before
    // the call, and a null pointer is answered with "none".
    script::Class<Node>("Geo.Node").Property("Name", &Node::Name).StaticMethod("NameOf", [](Node* n) {
        return n != nullptr ? n->Name() : std::string("none");
    });
    // Area is bound through a pointer to a virtual member, which still dispatches on the object: a
    // Square of side 3 answers 9, not Shape's 0.
    script::Class<Shape>("Geo.Shape")
        .Base<Node>()
        .Constructor<>()
        .Property("Area", &Shape::Area)
        .Field("sides", &Shape::sides);
    script::Class<Labelled>("Geo.Labelled")
        .Base<Node>()
        .Method("Label", &Labelled::Label)
        .Field("label", &Labelled::label);
}

class InheritanceTest : public scripttest::ScriptTest {
protected:
    // The classes are registered after the reset and before the base SetUp creates the runtime, so
    // they are in place when it starts.
    void SetUp() override {
        engine::ResetProcessState();
        RegisterGeometry();
        ScriptTest::SetUp();
    }
    // Each test also fails on a script error it did not expect. The message after << is evaluated
    // only on failure, so errors[0] is not touched while the list is empty. The runtime is
    // destroyed before the process state is reset.
    void TearDown() override {
        EXPECT_TRUE(errors.empty()) << errors[0];
        runtime.reset();
        engine::ResetProcessState();
    }

    template <class T> T Eval(const std::string& code) { return runtime->Eval<T>(code, "geo.js"); }
};

// Each value read comes from a different part of the Square: Area and sides through Shape, Label
// through Labelled and Name through the virtual Node. The writes from script must then land in the
// same C++ object.
TEST_F(InheritanceTest, BaseMembersReachTheRightPartOfADerivedObject) {
    auto square = std::make_shared<Square>(3);
    square->name = "sq";
    square->label = "red";
    auto give = Eval<script::Function<void(std::shared_ptr<Square>)>>("s => { globalThis.sq = s; }");
    give(square);
    EXPECT_EQ(Eval<std::string>("[sq.Area, sq.sides, sq.Name, sq.Label(), Geo.Square.NameOf(sq)].join(',')"),
              "9,4,sq,red@sq,sq");
    runtime->Eval("sq.sides = 5; sq.label = 'blue'", "set.js");
    EXPECT_EQ(square->sides, 5);
    EXPECT_EQ(square->label, "blue");
    // The base's members live on the base's prototype, which the derived prototype chains to.
    EXPECT_TRUE(Eval<bool>("Object.getPrototypeOf(Geo.Square.prototype) === Geo.Shape.prototype && "
                           "!Geo.Square.prototype.hasOwnProperty('Area')"));
}

// Square's prototype continues to Shape's, so a plain walk up that chain would not meet Labelled,
// yet the third answer must be true. The last case has no native object behind it and still
// counts, by its prototype alone.
TEST_F(InheritanceTest, InstanceofHoldsForEveryBaseAndOnlyForThem) {
    EXPECT_EQ(Eval<std::string>(R"(
        const s = new Geo.Square(2), shape = new Geo.Shape();
        [s instanceof Geo.Square, s instanceof Geo.Shape, s instanceof Geo.Labelled, s instanceof Geo.Node,
         shape instanceof Geo.Node, shape instanceof Geo.Square, shape instanceof Geo.Labelled,
         ({}) instanceof Geo.Node, Object.create(Geo.Node.prototype) instanceof Geo.Node].join(',')
    )"),
              "true,true,true,true,true,false,false,false,true");
}

TEST_F(InheritanceTest, DerivedObjectIsTakenWhereABaseIsAskedFor) {
    auto square = std::make_shared<Square>(2);
    auto asLabelled = Eval<script::Function<Labelled*(std::shared_ptr<Square>)>>("s => s");
    auto asNode = Eval<script::Function<std::shared_ptr<Node>(Square*)>>("s => s");
    // The cast lets the compiler work out the address of the Labelled part, which is what the
    // script must hand back instead of the address the Square went in with.
    EXPECT_EQ(asLabelled(square), static_cast<Labelled*>(square.get()));
    std::shared_ptr<Node> node = asNode(square.get());
    EXPECT_EQ(node.get(), static_cast<Node*>(square.get()));
    EXPECT_GT(node.use_count(), 1); // shares the script side's ownership

    auto shape = std::make_shared<Shape>();
    auto wrong = Eval<script::Function<void(std::shared_ptr<Shape>)>>("s => { globalThis.shape = s; }");
    wrong(shape);
    // Borrowing Label for a Shape has to fail with a readable message, since a Shape has no
    // Labelled part to read from. The catch block's last expression becomes the value of the
    // evaluated code.
    EXPECT_EQ(Eval<std::string>("try { Geo.Labelled.prototype.Label.call(shape); } catch (e) { e.message }"),
              "expected a Geo.Labelled, got a Geo.Shape");
}

// All three go in as Node*, so the wrapper class has to come from the object itself. TinySquare
// falls back to Square, its nearest bound base, and the plain Shape gets no label suffix because
// it is not a Labelled.
TEST_F(InheritanceTest, BasePointerIsWrappedAsTheMostDerivedBoundClass) {
    auto square = std::make_shared<Square>(2);
    TinySquare tiny;
    Shape shape;
    auto describe = Eval<script::Function<std::string(Node*)>>(
        "n => n.constructor.name + (n instanceof Geo.Labelled ? ':' + n.Label() : '')");
    EXPECT_EQ(describe(square.get()), "Square:plain@node");
    EXPECT_EQ(describe(&tiny), "Square:plain@node");
    EXPECT_EQ(describe(&shape), "Shape");
}

// The four parameters may hold different addresses within one Square, so === holds only if the
// wrapper is looked up by the whole object and not by the pointer passed.
TEST_F(InheritanceTest, SameObjectIsOneScriptObjectWhicheverPointerItCrossedAs) {
    auto square = std::make_shared<Square>(2);
    auto same = Eval<script::Function<bool(Square*, Labelled*, Node*, std::shared_ptr<Shape>)>>(
        "(a, b, c, d) => a === b && b === c && c === d");
    EXPECT_TRUE(same(square.get(), square.get(), square.get(), square));
}

// The calls share one Square, so the numbers build on each other: the last Resize leaves side at
// 6, Grow(1) adds 1 * 2 for 8, and Grow(1, 5) adds 5 for 13.
TEST_F(InheritanceTest, DefaultsFillMissingAndUndefinedTrailingArguments) {
    // A text parameter given undefined or null takes its default, or the empty text without one.
    EXPECT_EQ(Eval<std::string>(R"(
        const s = new Geo.Square(1);
        const r = [s.Resize(2), s.Resize(2, 3), s.Resize(2, undefined, 'mm'), s.Resize(2, 3, null),
                   s.Grow('x'), s.Grow(1), s.Grow(1, 5)];
        s.Rename(undefined);
        r.push('[' + s.Name + ']');
        s.Rename(null);
        s.label = undefined;
        r.push('[' + s.Name + s.label + ']');
        r.join(',');
    )"),
              "2cm,6cm,2mm,6cm,text x,8,13,[],[]");
}

} // namespace

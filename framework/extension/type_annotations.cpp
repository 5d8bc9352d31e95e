/*
 * Keeps process-wide annotation lists keyed by type and gathers them along the registered
 * inheritance graph. The Add functions append to the table; OfType and MethodsOf ask SelfAndBases
 * for the visiting order, then join what each type in it holds. Results are not cached, so a later
 * annotation or registration shows in the next lookup. Callers get copies of the lists, but the
 * attributes in them stay shared.
 */
#include "framework/extension/type_annotations.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/process_state.h"
#include "platform/engine/type_registry.h"

namespace MirelFramework {
namespace {

struct Table {
    std::unordered_map<std::type_index, std::vector<TypeAnnotations::Attr>> types;
    std::unordered_map<std::type_index, std::vector<TypeAnnotations::Method>> methods;
};

Table& GetTable() {
    static Table table;
    return table;
}

// type, then its registered bases depth first, each once.
std::vector<std::type_index> SelfAndBases(std::type_index type) {
    std::vector<std::type_index> order{type};
    // Walks by index because push_back may reallocate order. Bases queue behind those already
    // waiting: if D lists B and C, and B lists A, the result is D, B, C, A.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const engine::TypeInfo* info = engine::TypeRegistry::Find(order[i]);
        if (info == nullptr) {
            continue;
        }
        for (std::type_index base : info->Interfaces()) {
            // Keeps a base reached by two routes from appearing twice, and also ends the walk if
            // registrations form a cycle.
            if (std::find(order.begin(), order.end(), base) == order.end()) {
                order.push_back(base);
            }
        }
    }
    return order;
}

} // namespace

void TypeAnnotations::AddToType(std::type_index type, Attr attr) {
    GetTable().types[type].push_back(std::move(attr));
}

void TypeAnnotations::AddToMethod(std::type_index type, std::string name, Attr attr) {
    auto& methods = GetTable().methods[type];
    auto it =
        std::find_if(methods.begin(), methods.end(), [&](const Method& m) { return m.info.name == name; });
    if (it == methods.end()) {
        methods.push_back({MethodInfo{name, type}, {}});
        // push_back may have moved the elements, so the iterator is taken again.
        it = methods.end() - 1;
    }
    it->attrs.push_back(std::move(attr));
}

std::vector<TypeAnnotations::Attr> TypeAnnotations::OfType(std::type_index type) {
    const Table& table = GetTable();
    std::vector<Attr> out;
    for (std::type_index t : SelfAndBases(type)) {
        if (auto it = table.types.find(t); it != table.types.end()) {
            out.insert(out.end(), it->second.begin(), it->second.end());
        }
    }
    return out;
}

std::vector<TypeAnnotations::Method> TypeAnnotations::MethodsOf(std::type_index type) {
    const Table& table = GetTable();
    std::vector<Method> out;
    for (std::type_index t : SelfAndBases(type)) {
        auto it = table.methods.find(t);
        if (it == table.methods.end()) {
            continue;
        }
        for (const Method& method : it->second) {
            // The nearer method wins whole: the attributes of the hidden one are dropped, not
            // merged.
            const bool hidden = std::any_of(out.begin(), out.end(),
                                            [&](const Method& m) { return m.info.name == method.info.name; });
            if (!hidden) {
                out.push_back(method);
            }
        }
    }
    return out;
}

NIB_PROCESS_RESET(engine::ResetStage::State, [] { GetTable() = Table{}; })

} // namespace MirelFramework

#pragma once
// ActionCatalogs: the catalog number carried in an action's tag.

namespace MirelFramework {

// Tags that carry a catalog.
class ActionCatalogs {
public:
    // The catalog in the bits above 16, the low 16 bits of tag below; a default tag of -1 with
    // catalog 0 gives 0xFFFF. Applying it again with the same catalog changes nothing.
    static constexpr int Tag(int catalog, int tag) {
        return static_cast<int>((static_cast<unsigned>(catalog) << 16) |
                                (static_cast<unsigned>(tag) & 0xFFFFu));
    }
    // The catalog of a tag made by Tag.
    static constexpr int CatalogOf(int tag) { return static_cast<int>(static_cast<unsigned>(tag) >> 16); }
};

} // namespace MirelFramework

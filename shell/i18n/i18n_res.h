#pragma once
// Where localization loads its assets from.

namespace MirelFramework {
class IMirelRes;
}

namespace NibGame {
class MirelNib;
}

namespace NibGame::I18n {

// The resource module of context, or of the default host when context is null; null when neither
// has one.
MirelFramework::IMirelRes* ResModuleOf(MirelNib* context);

} // namespace NibGame::I18n

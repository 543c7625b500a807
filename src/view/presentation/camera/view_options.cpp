#include "presentation/camera/view_options.hpp"

#include "core/singletons/engine_setting.hpp"

namespace {
// The running engine's: those set while no engine runs (the shell's, at start)
// until the engine is given its own.
EngineSetting<ViewOptions::Source>& TheSource() {
    static EngineSetting<ViewOptions::Source> source{nullptr};
    return source;
}
EngineSetting<ViewOptions::PostFXStore>& TheStore() {
    static EngineSetting<ViewOptions::PostFXStore> store{nullptr};
    return store;
}
}  // namespace

ViewOptions ViewOptions::Current() {
    const Source source = TheSource();
    return source ? source() : ViewOptions{};
}

void ViewOptions::SetSource(Source source) {
    TheSource() = source;
}

void ViewOptions::SetPostFXStore(PostFXStore store) {
    TheStore() = store;
}

void ViewOptions::StorePostFXLevel(std::int32_t level) {
    if (PostFXStore store = TheStore()) store(level);
}

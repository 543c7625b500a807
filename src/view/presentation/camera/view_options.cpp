#include "presentation/camera/view_options.hpp"

namespace {
ViewOptions::Source& TheSource() {
    static ViewOptions::Source source = nullptr;
    return source;
}
ViewOptions::PostFXStore& TheStore() {
    static ViewOptions::PostFXStore store = nullptr;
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

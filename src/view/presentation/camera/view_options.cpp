#include "presentation/camera/view_options.hpp"

namespace {
ViewOptions::Source& TheSource() {
    static ViewOptions::Source source = nullptr;
    return source;
}
}  // namespace

ViewOptions ViewOptions::Current() {
    const Source source = TheSource();
    return source ? source() : ViewOptions{};
}

void ViewOptions::SetSource(Source source) {
    TheSource() = source;
}

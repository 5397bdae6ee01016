// The names by which a timeline key in a layout file picks its easing ("ease": "backOut").
//
// The curves themselves are the actions' (actions/Easing.h); this only maps the file's
// names onto them, plus a step that holds a key's value until the next key.
#pragma once

#include <optional>
#include <string_view>

#include "actions/Easing.h"

namespace k2d {

struct KeyEase {
    Easing kind = Easing::Linear;
    float parameter = 0.f;
    bool step = false;

    [[nodiscard]] float apply(float t) const { return step ? 0.f : applyEasing(kind, t, parameter); }
    constexpr bool operator==(const KeyEase&) const = default;

    static constexpr KeyEase hold() { return {Easing::Linear, 0.f, true}; }
};

// The easing of a name as a layout file spells it; none for an unknown name.
std::optional<KeyEase> easeByName(std::string_view name);

} // namespace k2d

/*
 * Finds a timeline key's easing by scanning a fixed table for its name. The match is exact and
 * case-sensitive, and an unknown name gives nullopt, so the caller picks the fallback.
 */
#include "layout/Easing.h"

#include <array>
#include <utility>

namespace k2d {

namespace {

// Quad and cubic share the kinds In, Out and InOut and differ only in the parameter, 2 or 3. The
// size 16 must follow the number of rows.
constexpr std::array<std::pair<std::string_view, KeyEase>, 16> kNames{{
    {"linear", {Easing::Linear, 0.f, false}},
    {"step", KeyEase::hold()},
    {"sineIn", {Easing::SineIn, 0.f, false}},
    {"sineOut", {Easing::SineOut, 0.f, false}},
    {"sineInOut", {Easing::SineInOut, 0.f, false}},
    {"quadIn", {Easing::In, 2.f, false}},
    {"quadOut", {Easing::Out, 2.f, false}},
    {"quadInOut", {Easing::InOut, 2.f, false}},
    {"cubicIn", {Easing::In, 3.f, false}},
    {"cubicOut", {Easing::Out, 3.f, false}},
    {"cubicInOut", {Easing::InOut, 3.f, false}},
    {"backIn", {Easing::BackIn, 0.f, false}},
    {"backOut", {Easing::BackOut, 0.f, false}},
    {"backInOut", {Easing::BackInOut, 0.f, false}},
    {"elasticOut", {Easing::ElasticOut, 0.3f, false}},
    {"bounceOut", {Easing::BounceOut, 0.f, false}},
}};

} // namespace

std::optional<KeyEase> easeByName(std::string_view name)
{
    for (const auto& [key, ease] : kNames) {
        if (key == name)
            return ease;
    }
    return std::nullopt;
}

} // namespace k2d

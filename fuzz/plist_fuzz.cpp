// Property-list XML, the text of sprite sheets and particle files: the parse, every
// conversion over the tree it gives, and the brace notation of each string in it.
#include <string>

#include "FuzzSupport.h"
#include "core/Geometry.h"
#include "render/PropertyList.h"

namespace {

void walk(const k2d::PlistValue& value, int depth)
{
    (void)value.asInt();
    (void)value.asFloat();
    (void)value.asBool();
    const std::string text = value.asString();
    k2d::Vec2 point;
    k2d::Size size;
    k2d::Rect rect;
    (void)k2d::parsePlistVec2(text, point);
    (void)k2d::parsePlistSize(text, size);
    (void)k2d::parsePlistRect(text, rect);
    if (value.kind() == k2d::PlistValue::Kind::Dict) {
        for (const auto& [key, member] : value.dict()) {
            (void)value[key];
            walk(member, depth + 1);
        }
    } else if (value.kind() == k2d::PlistValue::Kind::Array) {
        for (const k2d::PlistValue& item : value.array())
            walk(item, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    walk(k2d::PlistValue::parse(fuzz::text(data, size), error), 0);
    return 0;
}

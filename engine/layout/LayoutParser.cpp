/*
 * Turns layout JSON into a LayoutSpec and stops at the first fault. parseLayout parses the text
 * and measures its nesting, IncludeExpander splices included pieces into the JSON tree in place,
 * then NodeReader copies the merged tree into NodeSpecs and TimelineReader fills the timeline. The
 * order matters: the depth check must precede the recursive walks, and merging must precede
 * reading, because NodeReader skips the "include" key. The helpers share one error string owned by
 * parseLayout, in which the first reason stays. Merged nodes are allocated from the main document
 * and live as long as it does; the spec holds its own copies.
 */
#include "layout/LayoutParser.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace k2d {

namespace {

using rapidjson::Document;
using rapidjson::Value;
using Allocator = Document::AllocatorType;

// Deeper include chains than this are taken for a cycle the name check missed.
constexpr int kMaxIncludeDepth = 16;

// JSON nesting allowed in one file: an object and a "children" list per node level, and a
// few more for the document, the timeline and a key's value.
constexpr int kMaxJsonDepth = 2 * kMaxLayoutDepth + 8;

// The iterative parser keeps its state on the heap, so a hostile file cannot exhaust the stack.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag;

const std::string kTooDeep = "the nodes nest deeper than " + std::to_string(kMaxLayoutDepth) + " levels";

// Whether `root` nests arrays and objects deeper than `limit`, found without recursion.
bool nestsDeeperThan(const Value& root, int limit)
{
    // Explicit stack of values still to visit, each with its depth; the root counts as depth 1.
    // The pointers stay valid because nothing changes the document during the walk.
    std::vector<std::pair<const Value*, int>> pending{{&root, 1}};
    while (!pending.empty()) {
        // Copied, not referenced: pop_back destroys the entry this came from.
        const auto [value, depth] = pending.back();
        pending.pop_back();
        // Scalars add no depth. With limit 2, {"a":[1]} passes (object 1, list 2, the number is
        // skipped), while {"a":[[]]} is refused for its inner list at depth 3.
        if (!value->IsObject() && !value->IsArray())
            continue;
        if (depth > limit)
            return true;
        if (value->IsObject()) {
            for (auto it = value->MemberBegin(); it != value->MemberEnd(); ++it)
                pending.emplace_back(&it->value, depth + 1);
        } else {
            for (const Value& item : value->GetArray())
                pending.emplace_back(&item, depth + 1);
        }
    }
    return false;
}

// The match is exact, case included. A new LayoutNodeType can be named in a file only after it
// gets an entry here and the array count is raised with it.
constexpr std::array<std::pair<std::string_view, LayoutNodeType>, 11> kNodeTypes{{
    {"Node", LayoutNodeType::Node},
    {"Sprite", LayoutNodeType::Sprite},
    {"Particle", LayoutNodeType::Particle},
    {"Button", LayoutNodeType::Button},
    {"Text", LayoutNodeType::Text},
    {"TextBMFont", LayoutNodeType::TextBMFont},
    {"ImageView", LayoutNodeType::ImageView},
    {"Panel", LayoutNodeType::Panel},
    {"LoadingBar", LayoutNodeType::LoadingBar},
    {"ScrollView", LayoutNodeType::ScrollView},
    {"PageView", LayoutNodeType::PageView},
}};

// A property added here also needs a case in TimelineReader::keyValue, which decides which field
// of the Keyframe its value fills.
constexpr std::array<std::pair<std::string_view, TimelineProperty>, 6> kProperties{{
    {"position", TimelineProperty::Position},
    {"scale", TimelineProperty::Scale},
    {"rotation", TimelineProperty::Rotation},
    {"opacity", TimelineProperty::Opacity},
    {"visible", TimelineProperty::Visible},
    {"frame", TimelineProperty::Frame},
}};

template <typename E, size_t N>
std::optional<E> lookUp(const std::array<std::pair<std::string_view, E>, N>& table, std::string_view name)
{
    for (const auto& [key, value] : table) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

// The view points into the JSON value, so it must not outlive that value. The value must be a
// string: callers check IsString first or pass a member name, which in JSON is always one.
std::string_view str(const Value& v)
{
    return {v.GetString(), v.GetStringLength()};
}

// Reads one node object into a NodeSpec. The first fault wins; later reads become no-ops.
class NodeReader {
public:
    explicit NodeReader(std::string& error) : error_(error) {}

    // Reads a node's own members first and its children after. path_ is overwritten by each nested
    // call, so a fault of this node has to be reported before the loop over the children starts.
    bool read(const Value& object, NodeSpec& out, const std::string& path, int level = 1)
    {
        path_ = path.empty() ? std::string("the root") : "\"" + path + "\"";
        // The JSON depth limit alone is looser than this one. A node at level n sits at JSON depth
        // 2n, so level 65 is at depth 130, passes the limit of 136 and is caught here.
        if (level > kMaxLayoutDepth)
            return fail(kTooDeep);
        if (!object.IsObject())
            return fail("a node is not an object");
        // member() returns nothing, so the loop watches error_ to stop at the first fault.
        for (auto it = object.MemberBegin(); it != object.MemberEnd() && error_.empty(); ++it)
            member(str(it->name), it->value, out);
        if (!error_.empty())
            return false;
        if (const auto children = object.FindMember("children"); children != object.MemberEnd()) {
            if (!children->value.IsArray())
                return fail("\"children\" is not a list");
            for (const Value& child : children->value.GetArray()) {
                NodeSpec spec;
                // The child's name is looked up ahead of its read because the path must be ready
                // before its first member can fail. A name that is missing or not a text leaves
                // this empty; a wrong type is reported by the child's own read.
                std::string childName;
                if (child.IsObject()) {
                    if (const auto n = child.FindMember("name");
                        n != child.MemberEnd() && n->value.IsString())
                        childName = n->value.GetString();
                }
                if (!read(child, spec, path.empty() ? childName : path + "/" + childName, level + 1))
                    return false;
                out.children.push_back(std::move(spec));
            }
        }
        return true;
    }

private:
    // Always returns false, so a caller can record the reason and leave in one statement.
    bool fail(const std::string& reason)
    {
        if (error_.empty())
            error_ = path_ + ": " + reason;
        return false;
    }

    // Accepts whole numbers as well as fractions. On failure `out` keeps its earlier value, which
    // is the NodeSpec default when the key has not been read before.
    bool number(const Value& v, std::string_view key, float& out)
    {
        if (!v.IsNumber())
            return fail("\"" + std::string(key) + "\" is not a number");
        out = v.GetFloat();
        return true;
    }

    bool pair(const Value& v, std::string_view key, float& a, float& b)
    {
        // The size is tested before the elements, since indexing past the end of a RapidJSON array
        // is not allowed.
        if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber())
            return fail("\"" + std::string(key) + "\" is not a pair of numbers");
        a = v[0].GetFloat();
        b = v[1].GetFloat();
        return true;
    }

    // Appends to `out`, so callers pass an empty vector. On success it holds between minCount and
    // 4 channels, which lets color3 and color4 index the first three.
    bool byteList(const Value& v, std::string_view key, std::vector<uint8_t>& out, size_t minCount)
    {
        if (!v.IsArray() || v.Size() < minCount || v.Size() > 4)
            return fail("\"" + std::string(key) + "\" is not a colour");
        for (const Value& c : v.GetArray()) {
            // A channel must be written as a whole number: 128 is accepted, but 128.0 is parsed as
            // a double and fails IsInt.
            if (!c.IsInt() || c.GetInt() < 0 || c.GetInt() > 255)
                return fail("\"" + std::string(key) + "\" has a channel outside 0 to 255");
            out.push_back(static_cast<uint8_t>(c.GetInt()));
        }
        return true;
    }

    bool color3(const Value& v, std::string_view key, Color3B& out)
    {
        std::vector<uint8_t> c;
        if (!byteList(v, key, c, 3))
            return false;
        out = {c[0], c[1], c[2]};
        return true;
    }

    bool color4(const Value& v, std::string_view key, std::optional<Color4B>& out)
    {
        std::vector<uint8_t> c;
        if (!byteList(v, key, c, 3))
            return false;
        // Three channels mean an opaque colour: [255, 0, 0] becomes 255, 0, 0 with alpha 255.
        out = Color4B(c[0], c[1], c[2], c.size() == 4 ? c[3] : 255);
        return true;
    }

    bool text(const Value& v, std::string_view key, std::string& out)
    {
        if (!v.IsString())
            return fail("\"" + std::string(key) + "\" is not a text");
        out = v.GetString();
        return true;
    }

    bool flag(const Value& v, std::string_view key, bool& out)
    {
        if (!v.IsBool())
            return fail("\"" + std::string(key) + "\" is not true or false");
        out = v.GetBool();
        return true;
    }

    bool integer(const Value& v, std::string_view key, int& out)
    {
        if (!v.IsInt())
            return fail("\"" + std::string(key) + "\" is not a whole number");
        out = v.GetInt();
        return true;
    }

    bool placement(const Value& v, Placement& out)
    {
        if (!v.IsObject())
            return fail("\"place\" is not an object");
        // Pairs each key with the address of its field in `out`, so the table is built anew on
        // each call. Fields the file leaves out stay empty, which differs from 0: {"left": 0} is a
        // margin, and Placement::empty() is then false.
        const std::array<std::pair<std::string_view, std::optional<float>*>, 8> fields{{
            {"percentX", &out.percentX},
            {"percentY", &out.percentY},
            {"percentWidth", &out.percentWidth},
            {"percentHeight", &out.percentHeight},
            {"left", &out.left},
            {"right", &out.right},
            {"top", &out.top},
            {"bottom", &out.bottom},
        }};
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            const auto field = std::find_if(fields.begin(), fields.end(),
                                            [&](const auto& f) { return f.first == str(it->name); });
            if (field == fields.end())
                return fail("\"place\" has the unknown key \"" + std::string(str(it->name)) + "\"");
            float value = 0.f;
            if (!number(it->value, field->first, value))
                return false;
            *field->second = value;
        }
        return true;
    }

    // Handles one key of a node. The results of the helpers are mostly ignored because a fault is
    // already in error_, where the loop in read() sees it. A new key needs a branch here,
    // otherwise layouts that use it are refused by the last branch.
    void member(std::string_view key, const Value& v, NodeSpec& out)
    {
        float a = 0.f;
        float b = 0.f;
        int i = 0;
        if (key == "children" || key == "include") {
            return; // children are read by the caller, includes were merged before
        } else if (key == "type") {
            if (!v.IsString())
                fail("\"type\" is not a text");
            else if (const auto type = lookUp(kNodeTypes, str(v)))
                out.type = *type;
            else
                fail("unknown node type \"" + std::string(str(v)) + "\"");
        } else if (key == "name") {
            text(v, key, out.name);
        } else if (key == "tag") {
            integer(v, key, out.tag);
        } else if (key == "position") {
            if (pair(v, key, a, b))
                out.position = {a, b};
        } else if (key == "anchor") {
            if (pair(v, key, a, b))
                out.anchor = Vec2(a, b);
        } else if (key == "size") {
            if (pair(v, key, a, b))
                out.size = Size(a, b);
        } else if (key == "scale") {
            // A single number scales both axes: 0.5 gives (0.5, 0.5).
            if (v.IsNumber())
                out.scale = {v.GetFloat(), v.GetFloat()};
            else if (pair(v, key, a, b))
                out.scale = {a, b};
        } else if (key == "rotation") {
            number(v, key, out.rotation);
        } else if (key == "visible") {
            flag(v, key, out.visible);
        } else if (key == "opacity") {
            if (!v.IsInt() || v.GetInt() < 0 || v.GetInt() > 255)
                fail("\"opacity\" is not a whole number from 0 to 255");
            else
                out.opacity = static_cast<uint8_t>(v.GetInt());
        } else if (key == "color") {
            color3(v, key, out.color);
        } else if (key == "z") {
            integer(v, key, out.z);
        } else if (key == "touch") {
            // Goes through a local so that the optional is set only by a valid value; left empty,
            // it means the node kind's own default.
            bool on = false;
            if (flag(v, key, on))
                out.touch = on;
        } else if (key == "place") {
            placement(v, out.place);
        } else if (key == "key") {
            text(v, key, out.key);
        } else if (key == "frame") {
            text(v, key, out.frame);
        } else if (key == "pressed") {
            text(v, key, out.pressedFrame);
        } else if (key == "disabled") {
            text(v, key, out.disabledFrame);
        } else if (key == "capInsets") {
            // The size and the element types are checked before any element is read, as GetFloat
            // requires a number.
            if (!v.IsArray() || v.Size() != 4 ||
                !std::all_of(v.Begin(), v.End(), [](const Value& n) { return n.IsNumber(); }))
                fail("\"capInsets\" is not four numbers");
            else
                out.capInsets = Rect(v[0].GetFloat(), v[1].GetFloat(), v[2].GetFloat(), v[3].GetFloat());
        } else if (key == "font") {
            text(v, key, out.font);
        } else if (key == "fontSize") {
            number(v, key, out.fontSize);
        } else if (key == "text") {
            text(v, key, out.text);
        } else if (key == "textColor") {
            color3(v, key, out.textColor);
        } else if (key == "outline") {
            color4(v, key, out.outline);
        } else if (key == "outlineWidth") {
            number(v, key, out.outlineWidth);
        } else if (key == "pressedZoom") {
            flag(v, key, out.pressedZoom);
        } else if (key == "zoomScale") {
            number(v, key, out.zoomScale);
        } else if (key == "background") {
            color4(v, key, out.background);
        } else if (key == "clip") {
            flag(v, key, out.clip);
        } else if (key == "direction") {
            // If the value is not a whole number, `i` is still 0 and the range test is skipped. A
            // number out of range is stored below all the same, but the recorded fault makes
            // parseLayout drop the whole spec.
            if (integer(v, key, i) && (i < 0 || i > 3))
                fail("\"direction\" is not 0 to 3");
            out.direction = i;
        } else if (key == "percent") {
            number(v, key, out.percent);
        } else if (key == "scrollDirection") {
            if (integer(v, key, i) && (i < 0 || i > 3))
                fail("\"scrollDirection\" is not 0 to 3");
            out.scrollDirection = i;
        } else if (key == "innerSize") {
            if (pair(v, key, a, b))
                out.innerSize = Size(a, b);
        } else if (key == "bounce") {
            flag(v, key, out.bounce);
        } else if (key == "particle") {
            text(v, key, out.particleFile);
        } else {
            fail("unknown key \"" + std::string(key) + "\"");
        }
    }

    // Refers to the string in parseLayout, which must outlive the reader.
    std::string& error_;
    // The node being read, already worded for messages: either "the root" or its quoted path.
    std::string path_;
};

// Fills a TimelineSpec from the "timeline" object. Keys that are absent keep the defaults of
// TimelineSpec, and an unknown key is a fault, as it is for nodes.
class TimelineReader {
public:
    explicit TimelineReader(std::string& error) : error_(error) {}

    bool read(const Value& v, TimelineSpec& out)
    {
        if (!v.IsObject())
            return fail("\"timeline\" is not an object");
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            const std::string_view key = str(it->name);
            const Value& value = it->value;
            if (key == "fps") {
                // Zero is refused as well as negative rates.
                if (!value.IsNumber() || value.GetFloat() <= 0.f)
                    return fail("\"fps\" is not a positive number");
                out.fps = value.GetFloat();
            } else if (key == "duration") {
                if (!value.IsInt() || value.GetInt() < 0)
                    return fail("\"duration\" is not a frame number");
                out.duration = value.GetInt();
            } else if (key == "animations") {
                if (!animations(value, out))
                    return false;
            } else if (key == "tracks") {
                if (!tracks(value, out))
                    return false;
            } else {
                return fail("unknown key \"" + std::string(key) + "\"");
            }
        }
        return true;
    }

private:
    bool fail(const std::string& reason)
    {
        if (error_.empty())
            error_ = "timeline: " + reason;
        return false;
    }

    bool animations(const Value& v, TimelineSpec& out)
    {
        if (!v.IsObject())
            return fail("\"animations\" is not an object");
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            const Value& range = it->value;
            // Both ends are frame numbers with 0 <= start <= end, so [10, 10] is a valid range of
            // a single frame.
            if (!range.IsArray() || range.Size() != 2 || !range[0].IsInt() || !range[1].IsInt() ||
                range[0].GetInt() < 0 || range[1].GetInt() < range[0].GetInt())
                return fail("animation \"" + std::string(str(it->name)) + "\" is not a frame range");
            out.animations.push_back({it->name.GetString(), range[0].GetInt(), range[1].GetInt()});
        }
        return true;
    }

    // The property decides which field of the key is filled: `value` for the numeric ones, `flag`
    // for visibility, `name` for a frame swap. The other fields keep their defaults.
    bool keyValue(const Value& v, TimelineProperty property, Keyframe& key)
    {
        switch (property) {
        case TimelineProperty::Position:
        case TimelineProperty::Scale:
            // As for a node's scale, one number stands for both axes; a position must be a pair.
            if (property == TimelineProperty::Scale && v.IsNumber()) {
                key.value = {v.GetFloat(), v.GetFloat()};
                return true;
            }
            if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber())
                return fail("a key's value is not a pair of numbers");
            key.value = {v[0].GetFloat(), v[1].GetFloat()};
            return true;
        case TimelineProperty::Rotation:
        case TimelineProperty::Opacity:
            if (!v.IsNumber())
                return fail("a key's value is not a number");
            key.value = {v.GetFloat(), 0.f};
            return true;
        case TimelineProperty::Visible:
            if (!v.IsBool())
                return fail("a key's value is not true or false");
            key.flag = v.GetBool();
            return true;
        case TimelineProperty::Frame:
            if (!v.IsString())
                return fail("a key's value is not a frame name");
            key.name = v.GetString();
            return true;
        }
        return false;
    }

    bool tracks(const Value& v, TimelineSpec& out)
    {
        if (!v.IsArray())
            return fail("\"tracks\" is not a list");
        for (const Value& t : v.GetArray()) {
            // Presence is tested before type for each member, because operator[] on a missing
            // member is an error in RapidJSON.
            if (!t.IsObject() || !t.HasMember("node") || !t["node"].IsString() || !t.HasMember("property") ||
                !t["property"].IsString() || !t.HasMember("keys") || !t["keys"].IsArray())
                return fail("a track needs \"node\", \"property\" and \"keys\"");
            Track track;
            track.path = t["node"].GetString();
            const auto property = lookUp(kProperties, str(t["property"]));
            if (!property)
                return fail("unknown property \"" + std::string(str(t["property"])) + "\"");
            track.property = *property;
            for (const Value& k : t["keys"].GetArray()) {
                if (!k.IsObject() || !k.HasMember("frame") || !k["frame"].IsInt() ||
                    k["frame"].GetInt() < 0 || !k.HasMember("value"))
                    return fail("a key of \"" + track.path + "\" needs a frame and a value");
                Keyframe key;
                key.frame = k["frame"].GetInt();
                // Frames must strictly increase: 0, 10, 20 is accepted, while 0, 10, 10 is
                // refused. That gives at most one key per frame and makes the last key the latest
                // one.
                if (!track.keys.empty() && key.frame <= track.keys.back().frame)
                    return fail("the keys of \"" + track.path + "\" are not in frame order");
                if (!keyValue(k["value"], track.property, key))
                    return false;
                // Visibility and frame names have no in-between values, so they hold until the
                // next key. This is set before "ease" is read, so an ease named in the file
                // replaces it.
                if (track.property == TimelineProperty::Visible || track.property == TimelineProperty::Frame)
                    key.ease = KeyEase::hold();
                if (const auto ease = k.FindMember("ease"); ease != k.MemberEnd()) {
                    // An ease that is not a text is treated like an unknown name and gives the
                    // same fault.
                    const auto curve = ease->value.IsString() ? easeByName(str(ease->value)) : std::nullopt;
                    if (!curve)
                        return fail("a key of \"" + track.path + "\" names an unknown ease");
                    key.ease = *curve;
                }
                track.keys.push_back(std::move(key));
            }
            // Has to come before the duration is updated, since back() needs at least one key.
            if (track.keys.empty())
                return fail("the track of \"" + track.path + "\" has no key");
            // Extends the duration to the track's last key: with 0 so far and keys at 0, 12 and
            // 30, it becomes 30.
            out.duration = std::max(out.duration, track.keys.back().frame);
            out.tracks.push_back(std::move(track));
        }
        return true;
    }

    std::string& error_;
};

// Merges every include below `node` into the tree, in place.
class IncludeExpander {
public:
    IncludeExpander(const LayoutFileReader& readFile, Allocator& allocator, std::vector<std::string>& sheets,
                    std::string& error)
        : readFile_(readFile), allocator_(allocator), sheets_(sheets), error_(error)
    {
    }

    // `level` counts the node levels above and including `node`, pieces merged in counted.
    bool expand(Value& node, std::vector<std::string>& chain, int level = 1)
    {
        if (level > kMaxLayoutDepth)
            return fail(kTooDeep);
        if (!node.IsObject())
            return true; // the node reader reports it
        if (const auto children = node.FindMember("children");
            children != node.MemberEnd() && children->value.IsArray()) {
            // The node's own children are expanded before its include and under the current chain,
            // as they belong to the enclosing file and not to the piece. Each child is replaced in
            // place, so the list being walked does not change size.
            for (Value& child : children->value.GetArray()) {
                if (!expand(child, chain, level + 1))
                    return false;
            }
        }
        const auto include = node.FindMember("include");
        if (include == node.MemberEnd())
            return true;
        if (!include->value.IsString())
            return fail("\"include\" is not a file name");
        const std::string name = include->value.GetString();
        // `chain` holds the files currently being merged, the layout itself first, so two siblings
        // may include the same piece. Names are compared as written. The layout counts towards the
        // limit of 16, so 15 nested includes are allowed and the next is refused with the same
        // message.
        if (std::find(chain.begin(), chain.end(), name) != chain.end() || chain.size() >= kMaxIncludeDepth)
            return fail("\"" + name + "\" includes itself");
        // Calling an empty std::function would throw, so having no reader counts as a file that
        // cannot be read.
        const auto bytes = readFile_ ? readFile_(name) : std::nullopt;
        if (!bytes)
            return fail("the included \"" + name + "\" cannot be read");
        Document piece;
        piece.Parse<kParseFlags>(bytes->data(), bytes->size());
        if (piece.HasParseError())
            return fail("the included \"" + name +
                        "\" is not JSON: " + rapidjson::GetParseError_En(piece.GetParseError()));
        // Must run before the root is copied below, because RapidJSON copies nested values
        // recursively.
        if (nestsDeeperThan(piece, kMaxJsonDepth))
            return fail("the included \"" + name + "\": " + kTooDeep);
        if (!piece.IsObject() || !piece.HasMember("root"))
            return fail("the included \"" + name + "\" has no root");
        if (!addSheets(piece, name))
            return false;
        // `piece` has its own allocator and is destroyed on return, so its root is copied into the
        // layout document's memory. From the piece, only its sheets and this root are used.
        Value merged(piece["root"], allocator_);
        chain.push_back(name);
        // The piece's root takes the place of `node`, so it is expanded at the same level. This
        // also resolves an include on the root itself.
        const bool ok = expand(merged, chain, level);
        // Popped before the result is tested, so the chain is balanced on failure too.
        chain.pop_back();
        if (!ok)
            return false;
        // expand() accepts a value that is not an object, so it is ruled out here before members
        // are added to it.
        if (!merged.IsObject())
            return fail("the root of \"" + name + "\" is not an object");
        // Lays the node's own keys over the piece. A piece {"type": "Button", "text": "OK",
        // "children": [A]} under a node with "text": "Go" and "children": [B] gives a Button
        // reading "Go" with the children A, B.
        for (auto it = node.MemberBegin(); it != node.MemberEnd(); ++it) {
            const std::string_view key = str(it->name);
            if (key == "include")
                continue;
            if (key == "children") {
                if (!it->value.IsArray())
                    return fail("\"children\" is not a list");
                if (!merged.HasMember("children"))
                    merged.AddMember("children", Value(rapidjson::kArrayType), allocator_);
                if (!merged["children"].IsArray())
                    return fail("the children of \"" + name + "\" are not a list");
                for (Value& child : it->value.GetArray())
                    merged["children"].PushBack(Value(child, allocator_), allocator_);
                continue;
            }
            // AddMember does not look for an existing key, so the old one is removed first or both
            // would remain. The value is replaced whole: a node's "place" with only "left" drops
            // the piece's "right".
            merged.RemoveMember(it->name);
            merged.AddMember(Value(it->name, allocator_), Value(it->value, allocator_), allocator_);
        }
        // Moves the merged tree into the node's slot and discards the node's old members, so
        // iterators into them, such as `include`, must not be used after this.
        node = std::move(merged);
        return true;
    }

    // Public because parseLayout also calls it for the layout itself, before expanding, which puts
    // the layout's own sheets first. A file without "sheets" is fine.
    bool addSheets(const Value& doc, const std::string& file)
    {
        const auto sheets = doc.FindMember("sheets");
        if (sheets == doc.MemberEnd())
            return true;
        if (!sheets->value.IsArray())
            return fail("\"sheets\" of \"" + file + "\" is not a list");
        for (const Value& s : sheets->value.GetArray()) {
            if (!s.IsString())
                return fail("a sheet of \"" + file + "\" is not a file name");
            // A linear search keeps the order in which sheets were first named, which a set would
            // lose.
            if (std::find(sheets_.begin(), sheets_.end(), s.GetString()) == sheets_.end())
                sheets_.emplace_back(s.GetString());
        }
        return true;
    }

private:
    bool fail(const std::string& reason)
    {
        if (error_.empty())
            error_ = reason;
        return false;
    }

    const LayoutFileReader& readFile_;
    // The allocator of the layout's document; what is merged into the tree has to be allocated
    // from it.
    Allocator& allocator_;
    std::vector<std::string>& sheets_;
    std::string& error_;
};

} // namespace

LayoutParseResult parseLayout(std::string_view json, const std::string& fileName,
                              const LayoutFileReader& readFile)
{
    LayoutParseResult result;
    // Adds the file name in front of a reason that may already carry its place, as in: menu.csb:
    // "panel/btn": "size" is not a pair of numbers. The spec in the result is still null at this
    // point.
    auto failWith = [&](const std::string& reason) {
        result.error = fileName + ": " + reason;
        return result;
    };
    if (json.empty())
        return failWith("the file is empty");
    Document doc;
    doc.Parse<kParseFlags>(json.data(), json.size());
    if (doc.HasParseError())
        return failWith(std::string("not JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) +
                        " at byte " + std::to_string(doc.GetErrorOffset()));
    // The iterative parser accepts any nesting, so the depth is limited here, before the recursive
    // expander and readers run.
    if (nestsDeeperThan(doc, kMaxJsonDepth))
        return failWith(kTooDeep);
    if (!doc.IsObject())
        return failWith("the file is not a JSON object");
    if (!doc.HasMember("root"))
        return failWith("the file has no root");

    auto spec = std::make_shared<LayoutSpec>();
    spec->fileName = fileName;
    std::string error;
    // "version" is accepted, but its value is not looked at.
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        const std::string_view key = str(it->name);
        if (key != "root" && key != "sheets" && key != "timeline" && key != "version")
            return failWith("unknown key \"" + std::string(key) + "\"");
    }
    IncludeExpander expander(readFile, doc.GetAllocator(), spec->sheets, error);
    // Starts with the layout's own name, so a piece that includes the layout again is caught as a
    // cycle.
    std::vector<std::string> chain{fileName};
    if (!expander.addSheets(doc, fileName) || !expander.expand(doc["root"], chain))
        return failWith(error);
    // Reads the tree that expand() has just rewritten in place. The empty path marks the root.
    if (!NodeReader(error).read(doc["root"], spec->root, ""))
        return failWith(error);
    if (doc.HasMember("timeline") && !TimelineReader(error).read(doc["timeline"], spec->timeline))
        return failWith(error);
    // Set only after each step has succeeded; from here on the spec is shared as const.
    result.spec = std::move(spec);
    return result;
}

} // namespace k2d

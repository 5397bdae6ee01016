/*
 * Parses one layout and walks its node tree, collecting a sentence for each name that the resolver
 * cannot find. The checker first gathers the frame names of the layout's sheets, then the tree
 * walk tests nodes against them and records their paths, and the timeline check reads both sets,
 * so the steps must run in that order. The problems gather in one list that is handed over at the
 * end. A layout that does not parse yields its parse error alone.
 */
#include "layout/LayoutValidator.h"

#include <set>

namespace k2d {

namespace {

bool isFontFile(const std::string& font)
{
    // The size test keeps size() - 4 from wrapping on short names, and turns away a bare ".fnt".
    // The match is case-sensitive, so "a.FNT" is taken for a font family.
    return font.size() > 4 && font.compare(font.size() - 4, 4, ".fnt") == 0;
}

class Checker {
public:
    Checker(const LayoutSpec& spec, const LayoutResolver& resolver) : spec_(spec), resolver_(resolver)
    {
        for (const std::string& sheet : spec.sheets) {
            const auto frames = resolver.sheetFrames ? resolver.sheetFrames(sheet)
                                                     : std::optional<std::vector<std::string>>{};
            // An empty optional has two causes: no sheetFrames function, which is accepted, or a
            // function that did not find the sheet. Testing the function again tells them apart.
            if (resolver.sheetFrames && !frames)
                problem("names the missing sheet \"" + sheet + "\"");
            if (frames)
                frames_.insert(frames->begin(), frames->end());
        }
    }

    void node(const NodeSpec& n, const std::string& path)
    {
        // The root is recorded as the empty path, its child as "a" and a grandchild as "a/b".
        // timeline() looks tracks up by these strings.
        paths_.insert(path);
        for (const std::string* frame : {&n.frame, &n.pressedFrame, &n.disabledFrame})
            picture(*frame, path);
        if (!n.font.empty()) {
            if (isFontFile(n.font)) {
                if (resolver_.hasFile && !resolver_.hasFile(n.font))
                    problem("\"" + path + "\" names the missing font \"" + n.font + "\"");
            } else if (resolver_.hasFontFamily && !resolver_.hasFontFamily(n.font)) {
                problem("\"" + path + "\" names the missing font family \"" + n.font + "\"");
            }
        }
        // An empty font passes the block above but is reported here, because a bitmap-font text
        // cannot do without one.
        if (n.type == LayoutNodeType::TextBMFont && !isFontFile(n.font))
            problem("\"" + path + "\" is a bitmap-font text without a .fnt font");
        if (!n.key.empty() && resolver_.hasStringKey && !resolver_.hasStringKey(n.key))
            problem("\"" + path + "\" names the missing string key \"" + n.key + "\"");
        if (!n.particleFile.empty() && resolver_.hasFile && !resolver_.hasFile(n.particleFile))
            problem("\"" + path + "\" names the missing particle file \"" + n.particleFile + "\"");
        if (n.type == LayoutNodeType::Particle && n.particleFile.empty())
            problem("\"" + path + "\" is a particle system without a file");
        for (const NodeSpec& child : n.children)
            node(child, path.empty() ? child.name : path + "/" + child.name);
    }

    void timeline()
    {
        for (const Track& track : spec_.timeline.tracks) {
            if (!paths_.contains(track.path))
                problem("the timeline animates \"" + track.path + "\", which the layout lacks");
            if (track.property != TimelineProperty::Frame)
                continue;
            // For picture tracks the key's name is the frame, so it gets the same test as a node's
            // own frames; an empty name passes.
            for (const Keyframe& key : track.keys)
                picture(key.name, track.path);
        }
        for (const AnimationRange& range : spec_.timeline.animations) {
            if (range.end > spec_.timeline.duration)
                problem("the animation \"" + range.name + "\" ends after the timeline");
        }
    }

    // Moves the list out, so call it last.
    std::vector<LayoutProblem> take() { return std::move(problems_); }

private:
    // A picture is a frame of one of the layout's sheets or an image file of its own.
    void picture(const std::string& frame, const std::string& path)
    {
        if (frame.empty() || frames_.contains(frame))
            return;
        // Reached when no sheet holds the frame. With hasFile, a file of that name is enough;
        // without it, the name passes only if sheetFrames is absent too, since then there was
        // nothing to compare with.
        if (resolver_.hasFile ? resolver_.hasFile(frame) : !resolver_.sheetFrames)
            return;
        problem("\"" + path + "\" names the frame \"" + frame + "\", which none of its sheets holds");
    }

    void problem(std::string reason) { problems_.push_back({spec_.fileName, std::move(reason)}); }

    // Both are held by reference, so the checker must not outlive the spec or the resolver.
    const LayoutSpec& spec_;
    const LayoutResolver& resolver_;
    std::set<std::string> frames_;
    std::set<std::string> paths_;
    std::vector<LayoutProblem> problems_;
};

} // namespace

std::vector<LayoutProblem> validateLayout(std::string_view json, const std::string& fileName,
                                          const LayoutResolver& resolver)
{
    const LayoutParseResult parsed = parseLayout(json, fileName, resolver.readFile);
    if (!parsed.spec)
        return {{fileName, parsed.error}};
    Checker checker(*parsed.spec, resolver);
    checker.node(parsed.spec->root, "");
    checker.timeline();
    return checker.take();
}

} // namespace k2d

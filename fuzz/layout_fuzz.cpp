// `.csb` layouts: the input up to its first NUL is the layout, the rest the piece that
// every include names (itself including, so include cycles are tried too). A layout that
// parses is checked, built into a node tree and its timeline played over it.
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "core/Ref.h"
#include "core/RefPtr.h"
#include "layout/LayoutLoader.h"
#include "layout/LayoutParser.h"
#include "layout/LayoutValidator.h"
#include "layout/Timeline.h"
#include "scene/Node.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [layout, piece] = fuzz::splitAt(fuzz::text(data, size), '\0');
    const k2d::LayoutFileReader reader = [piece = std::string(piece)](const std::string&) {
        return std::optional<std::string>(piece);
    };
    const k2d::LayoutParseResult parsed = k2d::parseLayout(layout, "fuzz.csb", reader);
    k2d::LayoutResolver resolver;
    resolver.readFile = reader;
    (void)k2d::validateLayout(layout, "fuzz.csb", resolver);
    if (!parsed.spec)
        return 0;

    k2d::LayoutLoader::setFileReader(reader);
    {
        const k2d::RefPtr<k2d::Node> node = k2d::LayoutLoader::createNode(parsed.spec);
        const k2d::RefPtr<k2d::Timeline> timeline = k2d::LayoutLoader::createTimeline(parsed.spec);
        if (node && timeline) {
            timeline->startWithTarget(node.get());
            timeline->gotoFrameAndPlay(0, true);
            for (int i = 0; i < 8; ++i)
                timeline->step(0.25f);
            timeline->play("in", false);
            timeline->step(0.5f);
            timeline->stop();
        }
    }
    k2d::AutoreleasePool::current().drain();
    k2d::LayoutLoader::clearCache();
    return 0;
}

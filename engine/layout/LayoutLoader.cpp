/*
 * Turns layout bytes into a tree of nodes. The bytes are parsed into a shared spec, or taken from
 * a cache kept by file name; then the sheets are loaded, each spec node goes through the builder
 * for its type and the common properties, and relative placement runs last over the finished tree.
 * The file reader, the string lookup and the cache are process-wide, so a change to them affects
 * later calls and not nodes already built. Failures are logged and come back as null.
 */
#include "layout/LayoutLoader.h"

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "core/Log.h"
#include "layout/LayoutInfo.h"
#include "layout/RelativeLayout.h"
#include "layout/Timeline.h"
#include "render/AssetFile.h"
#include "render/ParticleSystemQuad.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "scene/Node.h"
#include "widgets/Button.h"
#include "widgets/ImageView.h"
#include "widgets/Layout.h"
#include "widgets/LoadingBar.h"
#include "widgets/PageView.h"
#include "widgets/ScrollView.h"
#include "widgets/Text.h"
#include "widgets/TextBMFont.h"

namespace k2d {

namespace {

constexpr const char* kTag = "layout";

std::optional<std::string> readThroughAssets(const std::string& name)
{
    std::vector<uint8_t> bytes;
    if (!readAssetFile(name, bytes))
        return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
}

// A function-local static, made on first use, so it is ready even for a call during static
// initialisation. The reference lets setFileReader replace the reader in place.
LayoutFileReader& fileReader()
{
    static LayoutFileReader reader = readThroughAssets;
    return reader;
}

// Empty until setStringLookup is called; buildText then shows the spec's own text.
LayoutStringLookup& stringLookup()
{
    static LayoutStringLookup lookup;
    return lookup;
}

// Hash and size together tell whether the bytes now given for a file name are the ones parsed
// before.
struct CachedLayout {
    size_t hash = 0;
    size_t size = 0;
    std::shared_ptr<const LayoutSpec> spec;
};

std::map<std::string, CachedLayout>& parsedLayouts()
{
    static std::map<std::string, CachedLayout> cache;
    return cache;
}

// A picture name is a frame of a loaded sheet, or else an image file.
Widget::TextureResType sourceOf(const std::string& name)
{
    // The answer depends on the sheets loaded at this moment, which is why createNode loads the
    // layout's sheets before it builds any node.
    return SpriteFrameCache::getInstance().getSpriteFrameByName(name) ? Widget::TextureResType::Plist
                                                                      : Widget::TextureResType::Local;
}

// Widgets that show a picture keep their own size when the file gives one.
template <typename W>
void sizeWidget(W& widget, const NodeSpec& spec)
{
    if (spec.capInsets) {
        widget.setCapInsets(*spec.capInsets);
        widget.setScale9Enabled(true);
    }
    if (spec.size) {
        widget.ignoreContentAdaptWithSize(false);
        widget.setContentSize(*spec.size);
    }
}

Node* buildPlain(const NodeSpec&)
{
    return Node::create();
}

Node* buildSprite(const NodeSpec& spec)
{
    // An empty name means a sprite without a picture, so no lookup is made.
    if (spec.frame.empty())
        return Sprite::create();
    Sprite* sprite = sourceOf(spec.frame) == Widget::TextureResType::Plist
                         ? Sprite::createWithSpriteFrameName(spec.frame)
                         : Sprite::create(spec.frame);
    // A missing picture leaves an empty sprite, so the rest of the screen still works.
    return sprite ? sprite : Sprite::create();
}

Node* buildButton(const NodeSpec& spec)
{
    Button* button = Button::create();
    if (!button)
        return nullptr;
    // One source serves all three pictures and is judged by the normal frame alone.
    button->loadTextures(spec.frame, spec.pressedFrame, spec.disabledFrame, sourceOf(spec.frame));
    button->setPressedActionEnabled(spec.pressedZoom);
    button->setZoomScale(spec.zoomScale);
    // Size and colour count only along with a text or a font; a button with neither keeps its
    // title untouched.
    if (!spec.text.empty() || !spec.font.empty()) {
        if (!spec.font.empty())
            button->setTitleFontName(spec.font);
        if (spec.fontSize > 0.f)
            button->setTitleFontSize(spec.fontSize);
        button->setTitleColor(spec.textColor);
        button->setTitleText(spec.text);
    }
    sizeWidget(*button, spec);
    return button;
}

Node* buildText(const NodeSpec& spec)
{
    const TextStyle defaults;
    const LayoutStringLookup& lookup = stringLookup();
    // With a key and a lookup set, the lookup's answer is shown as it comes, even if empty; the
    // spec's text serves only when either is missing.
    const std::string shown = spec.key.empty() || !lookup ? spec.text : lookup(spec.key);
    Text* text = Text::create(shown, spec.font.empty() ? defaults.fontName : spec.font,
                              spec.fontSize > 0.f ? spec.fontSize : defaults.fontSize);
    if (!text)
        return nullptr;
    text->setTextColor(Color4B(spec.textColor, 255));
    if (spec.outline)
        text->enableOutline(*spec.outline, spec.outlineWidth > 0.f ? spec.outlineWidth : 1.f);
    // For a text the size is the area it is laid out in, so it is set here and not through
    // sizeWidget.
    if (spec.size)
        text->setTextAreaSize(*spec.size);
    return text;
}

Node* buildBMFont(const NodeSpec& spec)
{
    return TextBMFont::create(spec.text, spec.font);
}

Node* buildImage(const NodeSpec& spec)
{
    ImageView* image = ImageView::create();
    if (!image)
        return nullptr;
    image->loadTexture(spec.frame, sourceOf(spec.frame));
    sizeWidget(*image, spec);
    return image;
}

// Shared by panels, scroll views and page views, the latter two through dressScroll.
void dressPanel(Layout& panel, const NodeSpec& spec)
{
    if (spec.background) {
        panel.setBackGroundColorType(Layout::BackGroundColorType::Solid);
        panel.setBackGroundColor({spec.background->r, spec.background->g, spec.background->b});
        panel.setBackGroundColorOpacity(spec.background->a);
    }
    if (!spec.frame.empty()) {
        if (spec.capInsets)
            panel.setBackGroundImageCapInsets(*spec.capInsets);
        // Set in both cases, so the cap insets alone decide whether the background picture is
        // stretched in nine parts.
        panel.setBackGroundImageScale9Enabled(spec.capInsets.has_value());
        panel.setBackGroundImage(spec.frame, sourceOf(spec.frame));
    }
    if (spec.size)
        panel.setContentSize(*spec.size);
}

Node* buildPanel(const NodeSpec& spec)
{
    Layout* panel = Layout::create();
    if (!panel)
        return nullptr;
    dressPanel(*panel, spec);
    panel->setClippingEnabled(spec.clip);
    return panel;
}

Node* buildBar(const NodeSpec& spec)
{
    LoadingBar* bar = LoadingBar::create();
    if (!bar)
        return nullptr;
    bar->loadTexture(spec.frame, sourceOf(spec.frame));
    // The spec's value is cast unchecked, so its numbering must match LoadingBar::Direction.
    bar->setDirection(static_cast<LoadingBar::Direction>(spec.direction));
    bar->setPercent(spec.percent);
    sizeWidget(*bar, spec);
    return bar;
}

void dressScroll(ScrollView& view, const NodeSpec& spec)
{
    dressPanel(view, spec);
    view.setBounceEnabled(spec.bounce);
    if (spec.innerSize)
        view.setInnerContainerSize(*spec.innerSize);
}

Node* buildScroll(const NodeSpec& spec)
{
    ScrollView* view = ScrollView::create();
    if (!view)
        return nullptr;
    // Cast unchecked as well: the spec's numbering must match ScrollView::Direction. Page views do
    // not read this field.
    view->setDirection(static_cast<ScrollView::Direction>(spec.scrollDirection));
    dressScroll(*view, spec);
    return view;
}

Node* buildPages(const NodeSpec& spec)
{
    PageView* view = PageView::create();
    if (!view)
        return nullptr;
    dressScroll(*view, spec);
    return view;
}

Node* buildParticle(const NodeSpec& spec)
{
    // A missing file leaves an empty node in its place, as a missing picture does.
    Node* particles = spec.particleFile.empty() ? nullptr : ParticleSystemQuad::create(spec.particleFile);
    return particles ? particles : Node::create();
}

using Builder = Node* (*)(const NodeSpec&);

// Indexed by LayoutNodeType.
constexpr std::array<Builder, 11> kBuilders{
    buildPlain, buildSprite, buildParticle, buildButton, buildText,  buildBMFont,
    buildImage, buildPanel,  buildBar,      buildScroll, buildPages,
};

// Runs after the type's builder, so what is set here overrides what the builder left.
void applyCommon(Node& node, const NodeSpec& spec)
{
    node.setName(spec.name);
    node.setTag(spec.tag);
    if (spec.anchor)
        node.setAnchorPoint(*spec.anchor);
    // A widget's builder has already dealt with the size in its own way, as an area for texts for
    // example; setting it again here would bypass that.
    if (spec.size && !dynamic_cast<Widget*>(&node))
        node.setContentSize(*spec.size);
    node.setPosition(spec.position);
    node.setScale(spec.scale.x, spec.scale.y);
    node.setRotation(spec.rotation);
    node.setVisible(spec.visible);
    node.setCascadeOpacityEnabled(true);
    node.setCascadeColorEnabled(true);
    node.setOpacity(spec.opacity);
    node.setColor(spec.color);
    // An unset touch leaves the widget type's own default in force.
    if (auto* widget = dynamic_cast<Widget*>(&node); widget && spec.touch)
        widget->setTouchEnabled(*spec.touch);
}

// Works depth first: a child's whole subtree is built before it is added to its parent. One node
// that cannot be built makes the entire tree null, and not just its branch.
Node* buildTree(const std::shared_ptr<const LayoutSpec>& layout, const NodeSpec& spec)
{
    Node* node = LayoutLoader::buildNode(layout, spec);
    if (!node)
        return nullptr;
    for (const NodeSpec& childSpec : spec.children) {
        Node* child = buildTree(layout, childSpec);
        if (!child)
            return nullptr;
        // The child's z is given here because applyCommon does not set it.
        node->addChild(child, childSpec.z);
    }
    return node;
}

} // namespace

// Returns the same spec object for repeated calls with the same name and bytes. A failed parse is
// not cached, so it is tried again on the next call, and an earlier entry under that name stays.
std::shared_ptr<const LayoutSpec> LayoutLoader::parse(std::string_view bytes, const std::string& fileName)
{
    const size_t hash = std::hash<std::string_view>{}(bytes);
    auto& cache = parsedLayouts();
    // Known name but different bytes: the layout is parsed again and the entry replaced. Nodes
    // built from the old spec keep it alive through their LayoutInfo.
    if (const auto it = cache.find(fileName);
        it != cache.end() && it->second.hash == hash && it->second.size == bytes.size())
        return it->second.spec;
    LayoutParseResult result = parseLayout(bytes, fileName, fileReader());
    if (!result.spec) {
        logError(kTag, "%s", result.error.c_str());
        return nullptr;
    }
    cache[fileName] = {hash, bytes.size(), result.spec};
    return result.spec;
}

// Builds a single node without its children; buildTree adds those, and LayoutInfo::cloneNode calls
// this directly. The layout must not be null, and `spec` must be part of it, because the node
// keeps the address of `spec` and relies on the layout to keep it alive.
Node* LayoutLoader::buildNode(const std::shared_ptr<const LayoutSpec>& layout, const NodeSpec& spec)
{
    // The type is used as an index without a check, so it must be below 11 and the table must
    // follow the order of LayoutNodeType.
    Node* node = kBuilders[static_cast<size_t>(spec.type)](spec);
    if (!node) {
        logError(kTag, "%s: \"%s\" cannot be built", layout->fileName.c_str(), spec.name.c_str());
        return nullptr;
    }
    applyCommon(*node, spec);
    node->setUserObject(LayoutInfo::create(layout, &spec));
    return node;
}

Node* LayoutLoader::createNode(const std::shared_ptr<const LayoutSpec>& layout)
{
    if (!layout)
        return nullptr;
    for (const std::string& sheet : layout->sheets)
        SpriteFrameCache::getInstance().ensureSpriteFramesWithFile(sheet);
    // Relative placement waits until the whole tree stands, and runs once from the root.
    Node* root = buildTree(layout, layout->root);
    if (root)
        doRelativeLayout(root);
    return root;
}

Node* LayoutLoader::createNode(std::string_view bytes, const std::string& fileName)
{
    // A failed parse passes null on, which the other overload answers with null.
    return createNode(parse(bytes, fileName));
}

Node* LayoutLoader::createNodeFromFile(const std::string& fileName)
{
    const auto bytes = fileReader() ? fileReader()(fileName) : std::nullopt;
    if (!bytes) {
        logError(kTag, "%s: the file cannot be read", fileName.c_str());
        return nullptr;
    }
    return createNode(*bytes, fileName);
}

Timeline* LayoutLoader::createTimeline(const std::shared_ptr<const LayoutSpec>& layout)
{
    // The timeline is made from the spec alone and needs no node here.
    return layout ? Timeline::create(layout) : nullptr;
}

Timeline* LayoutLoader::createTimeline(std::string_view bytes, const std::string& fileName)
{
    // Goes through the same cache, so nodes and timeline made from the same name and bytes share
    // one spec.
    return createTimeline(parse(bytes, fileName));
}

void LayoutLoader::setFileReader(LayoutFileReader reader)
{
    // An empty reader brings back the default one. The cache is not cleared, so layouts already
    // parsed remain in use while their bytes match.
    fileReader() = reader ? std::move(reader) : LayoutFileReader(readThroughAssets);
}

const LayoutFileReader& LayoutLoader::getFileReader()
{
    return fileReader();
}

void LayoutLoader::setStringLookup(LayoutStringLookup lookup)
{
    // An empty lookup switches back to the specs' own texts, for nodes built from then on.
    stringLookup() = std::move(lookup);
}

void LayoutLoader::clearCache()
{
    // Drops only the cache's own references; specs still held by nodes or callers live on.
    parsedLayouts().clear();
}

} // namespace k2d

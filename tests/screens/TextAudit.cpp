#include "TextAudit.h"

#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string_view>

#include "GameHarness.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "text/Label.h"
#include "widgets/Button.h"
#include "widgets/Text.h"

namespace korvane::test {

namespace {

// Texts that are English in every language: the game's name, and messages that stay
// as the game fixes them.
constexpr std::array<std::string_view, 3> kAlwaysEnglish{"Korvane", "KORVANE", "Data loading error!"};
// Rounding of layout and text sizes.
constexpr float kSlack = 1.f;
// A text box may touch an icon's transparent margin; more than this is on the icon itself.
constexpr float kOverlap = 6.f;

std::map<std::string, std::string> readTable(const std::string& word)
{
    std::map<std::string, std::string> table;
    tinyxml2::XMLDocument doc;
    const std::string path = GameHarness::packageDir() + "/db/language/" + word + ".xml";
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        ADD_FAILURE() << "no string table " << path;
        return table;
    }
    const tinyxml2::XMLElement* strings = doc.FirstChildElement("string");
    for (const tinyxml2::XMLElement* item = strings ? strings->FirstChildElement("item") : nullptr; item;
         item = item->NextSiblingElement()) {
        const char* key = item->Attribute("key");
        const char* value = item->Attribute("value");
        if (key && value)
            table[key] = value;
    }
    return table;
}

bool hasLetter(const std::string& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalpha(c) || c >= 0x80; });
}

struct Box {
    float minX, minY, maxX, maxY;
    [[nodiscard]] float width() const { return maxX - minX; }
};

// A node's box in design points; `space` is the node its position is given in.
Box worldBox(const k2d::Node& node, const k2d::Node& space)
{
    const k2d::Rect r = node.getBoundingBox();
    const k2d::Vec2 a = space.convertToWorldSpace({r.getMinX(), r.getMinY()});
    const k2d::Vec2 b = space.convertToWorldSpace({r.getMaxX(), r.getMaxY()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Box ownBox(const k2d::Node& node)
{
    const k2d::Size s = node.getContentSize();
    const k2d::Vec2 a = node.convertToWorldSpace({0.f, 0.f});
    const k2d::Vec2 b = node.convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::string stepName(const k2d::Node& node)
{
    return node.getName().empty() ? "[" + node.getDescription() + "]" : node.getName();
}

// The widget that frames a text: a button or a sized image or panel it sits on.
const k2d::Node* holderOf(const k2d::Node* widget)
{
    const k2d::Node* parent = widget ? widget->getParent() : nullptr;
    if (!parent)
        return nullptr;
    const std::string kind = parent->getDescription();
    if ((kind == "Button" || kind == "ImageView" || kind == "Layout") && parent->getContentSize().width > 0.f)
        return parent;
    return nullptr;
}

// The picture a text is laid on without being its child, as a title on its plate: the
// smallest image drawn before it among its siblings that holds the text's middle.
const k2d::Node* plateOf(const k2d::Node& text, const Box& box)
{
    const k2d::Node* parent = text.getParent();
    if (!parent)
        return nullptr;
    const k2d::Node* plate = nullptr;
    const float x = (box.minX + box.maxX) * 0.5f, y = (box.minY + box.maxY) * 0.5f;
    for (const k2d::RefPtr<k2d::Node>& sibling : parent->getChildren()) {
        if (sibling.get() == &text)
            break;
        if (!sibling->isVisible() || sibling->getDescription() != "ImageView")
            continue;
        const Box b = worldBox(*sibling, *parent);
        if (x > b.minX && x < b.maxX && y > b.minY && y < b.maxY &&
            (!plate || b.width() < worldBox(*plate, *parent).width()))
            plate = sibling.get();
    }
    return plate;
}

// A button drawn after the text, beside it in the same parent, that covers part of its box.
const k2d::Node* coverOf(const k2d::Node& text, const Box& box)
{
    const k2d::Node* parent = text.getParent();
    if (!parent)
        return nullptr;
    bool after = false;
    for (const k2d::RefPtr<k2d::Node>& sibling : parent->getChildren()) {
        if (sibling.get() == &text) {
            after = true;
            continue;
        }
        if (!after || !sibling->isVisible() || sibling->getDescription() != "Button")
            continue;
        const Box b = worldBox(*sibling, *parent);
        const float across = std::min(box.maxX, b.maxX) - std::max(box.minX, b.minX);
        const float up = std::min(box.maxY, b.maxY) - std::max(box.minY, b.minY);
        if (across > kOverlap && up > kSlack)
            return sibling.get();
    }
    return nullptr;
}

} // namespace

TextAudit::TextAudit(const std::string& languageWord)
    : isEnglish_(languageWord == "english"), english_(readTable("english"))
{
    for (const auto& [key, text] : english_)
        englishTexts_.insert(text);
    // A word the language writes as English does ("OK", "Level" in German) is its own.
    if (!isEnglish_)
        for (const auto& [key, text] : readTable(languageWord))
            ownTexts_.insert(text);
}

std::vector<TextFault> TextAudit::look(const std::string& screen, k2d::Node* root) const
{
    std::vector<TextFault> faults;
    if (root)
        lookAt(screen, root, "", k2d::Director::getInstance()->getWinSize().width, faults);
    return faults;
}

void TextAudit::lookAt(const std::string& screen, k2d::Node* node, const std::string& path, float screenWidth,
                       std::vector<TextFault>& faults) const
{
    if (!node->isVisible() || node->getDisplayedOpacity() == 0)
        return;
    const k2d::Label* label = nullptr;
    const k2d::Node* space = node->getParent();
    const k2d::Node* holder = nullptr;
    if (auto* text = dynamic_cast<k2d::Text*>(node)) {
        label = text->getVirtualRenderer(), space = node, holder = holderOf(node);
    } else if (auto* button = dynamic_cast<k2d::Button*>(node)) {
        label = button->getTitleRenderer(), space = node, holder = node;
    } else if (auto* plain = dynamic_cast<k2d::Label*>(node)) {
        label = plain;
    }
    if (label && space && !label->getString().empty()) {
        const std::string& text = label->getString();
        auto fault = [&](const std::string& what) { faults.push_back({screen, path, text, what}); };
        const k2d::TextMetrics& m = label->getMetrics();
        if (m.missingGlyphs > 0)
            fault(std::to_string(m.missingGlyphs) + " missing glyphs");
        if (const auto key = english_.find(text); key != english_.end() && key->second != text)
            fault("a string key shown as it stands");
        else if (!isEnglish_ && englishTexts_.count(text) && !ownTexts_.count(text) && hasLetter(text) &&
                 std::find(kAlwaysEnglish.begin(), kAlwaysEnglish.end(), text) == kAlwaysEnglish.end())
            fault("English left");
        const k2d::Size box = label->getContentSize();
        // A box the text sizes itself holds its ink by construction (accents may rise above
        // the line); a fixed one must hold it.
        const bool fixedHeight = label->getDimensions().height > 0.f;
        if (m.textSize.width > box.width + kSlack ||
            (fixedHeight && m.inkSize.height > box.height + kSlack)) {
            std::ostringstream what;
            what << "text " << m.textSize.width << " x " << m.inkSize.height << " spills out of its box "
                 << box.width << " x " << box.height;
            fault(what.str());
        }
        const Box world = worldBox(*label, *space);
        if (world.width() > screenWidth + kSlack)
            fault("wider than the screen (" + std::to_string(int(world.width())) + ")");
        // A title laid on a plate beside it stays on the plate; a button drawn later hides
        // whatever part of a text's box it covers.
        const bool standsAlone = holder != node; // a button's title belongs to the button
        if (const k2d::Node* plate = standsAlone ? plateOf(*node, world) : nullptr) {
            const Box b = worldBox(*plate, *plate->getParent());
            if (world.width() > b.width() + kSlack)
                fault("wider (" + std::to_string(int(world.width())) + ") than the picture " +
                      stepName(*plate) + " it lies on (" + std::to_string(int(b.width())) + ")");
        }
        if (const k2d::Node* cover = standsAlone ? coverOf(*node, world) : nullptr)
            fault("runs under the button " + stepName(*cover));
        // A caption under an icon button may be wider than it; a text drawn on it may not.
        const Box frame = holder ? ownBox(*holder) : Box{};
        const float middle = (world.minY + world.maxY) * 0.5f;
        if (holder && middle > frame.minY && middle < frame.maxY) {
            if (world.width() > frame.width() + kSlack)
                fault("wider (" + std::to_string(int(world.width())) + ") than its " +
                      holder->getDescription() + " (" + std::to_string(int(frame.width())) + ")");
            else if (world.minX < frame.minX - kSlack || world.maxX > frame.maxX + kSlack)
                fault("runs over the edge of its " + holder->getDescription());
            // An icon beside the text on the same button must stay clear of it; a picture
            // that the text sits on (a glow, a plate) holds the text's middle.
            const float centre = (world.minX + world.maxX) * 0.5f;
            for (const k2d::RefPtr<k2d::Node>& icon : holder->getChildren()) {
                if (icon.get() == node || !icon->isVisible() || icon->getDescription() != "Sprite" ||
                    holder->getDescription() != "Button")
                    continue;
                const Box other = worldBox(*icon, *holder);
                if (centre > other.minX && centre < other.maxX)
                    continue;
                const float across = std::min(world.maxX, other.maxX) - std::max(world.minX, other.minX);
                const float up = std::min(world.maxY, other.maxY) - std::max(world.minY, other.minY);
                if (across > kOverlap && up > kOverlap)
                    fault("overlaps the icon " + stepName(*icon));
            }
        }
    }
    for (const k2d::RefPtr<k2d::Node>& child : node->getChildren())
        lookAt(screen, child.get(), path.empty() ? stepName(*child) : path + "/" + stepName(*child),
               screenWidth, faults);
}

std::string describe(const std::string& language, const std::string& shape, const TextFault& fault)
{
    return language + " " + shape + " " + fault.screen + ": " + fault.path + " \"" + fault.text +
           "\": " + fault.what;
}

} // namespace korvane::test

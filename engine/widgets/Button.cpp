/*
 * Keeps up to three pictures and one title as renderers of the widget and switches between the
 * pictures as the press state changes. Pictures come in through loadState(), which also records
 * their name and type so that a clone can load them again; show() then picks the visible one and
 * its scale. The nine-slice flag and the insets are stored apart from the pictures, so they also
 * reach pictures loaded later. The title label is made on first use.
 */
#include "widgets/Button.h"

#include "text/Label.h"

namespace k2d {

namespace {

constexpr const char* kDefaultTitleFont = "Lato Black";
constexpr float kDefaultTitleSize = 32.f;

} // namespace

Button* Button::create()
{
    return makeNode<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type)
{
    return makeNode<Button>(normal, pressed, disabled, type);
}

bool Button::init()
{
    if (!Widget::init())
        return false;
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type)
{
    if (!init())
        return false;
    loadTextures(normal, pressed, disabled, type);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type)
{
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type)
{
    // The button's own size comes from the normal picture, so this loader measures again while the
    // other two do not. The explicit onSizeChanged() refits the pictures and the title whether or
    // not the size differs.
    loadState(kNormal, name, type);
    updateContentSizeFromRenderer();
    onSizeChanged();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type)
{
    loadState(kPressed, name, type);
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type)
{
    loadState(kDisabled, name, type);
}

void Button::loadState(State state, const std::string& name, TextureResType type)
{
    // An empty name keeps what the state already has; create() passes empty names for pictures the
    // caller left out.
    if (name.empty())
        return;
    Picture* picture = Picture::create(name, type);
    if (!picture)
        return;
    // The old picture goes only once the new one exists, so a failed load keeps the old look, name
    // and type.
    if (pictures_[state])
        removeRenderer(pictures_[state].get());
    pictures_[state] = picture;
    files_[state] = name;
    types_[state] = type;
    // The stored nine-slice settings and the present box are applied here, so a picture may be
    // loaded before or after they are set.
    picture->setNineSlice(scale9_, insets_);
    picture->fitTo(getContentSize());
    addRenderer(picture);
    // The title draws over every picture.
    if (title_) {
        removeRenderer(title_.get());
        addRenderer(title_.get());
    }
    onPressStateChangedToNormal();
}

void Button::setScale9Enabled(bool enabled)
{
    scale9_ = enabled;
    for (const auto& picture : pictures_) {
        if (picture)
            picture->setNineSlice(enabled, insets_);
    }
    // With nine-slice off the button follows its picture's size; with it on, it keeps the size it
    // was given and the pictures stretch to that.
    ignoreContentAdaptWithSize(!enabled);
}

void Button::setCapInsets(const Rect& insets)
{
    insets_ = insets;
    // Setting the same flag again pushes the new insets to the pictures already loaded.
    setScale9Enabled(scale9_);
}

void Button::setPressedActionEnabled(bool enabled)
{
    pressedZoom_ = enabled;
    // A button held down at this moment takes on or loses the zoom at once, not at the next press.
    if (isHighlighted())
        onPressStateChangedToPressed();
}

void Button::show(State state, float zoom)
{
    // The zoom goes to hidden pictures and to the title as well, so no scale is left over from an
    // earlier state.
    const State shown = pictures_[state] ? state : kNormal;
    for (size_t i = 0; i < kStateCount; ++i) {
        if (pictures_[i]) {
            pictures_[i]->setVisible(i == shown);
            pictures_[i]->setScale(zoom);
        }
    }
    if (title_)
        title_->setScale(zoom);
}

void Button::onPressStateChangedToNormal()
{
    show(kNormal, 1.f);
}

void Button::onPressStateChangedToPressed()
{
    // With the default zoom scale of 0.1 this gives 1.1: a picture 200 wide is drawn 220 wide,
    // while the content size is not touched.
    show(kPressed, pressedZoom_ ? 1.f + zoomScale_ : 1.f);
}

void Button::onPressStateChangedToDisabled()
{
    show(kDisabled, 1.f);
}

Size Button::getVirtualRendererSize() const
{
    // The title gives the size only when there is no normal picture; otherwise a long text does
    // not widen the button.
    if (pictures_[kNormal])
        return pictures_[kNormal]->getNaturalSize();
    return title_ ? title_->getContentSize() : Size::ZERO;
}

void Button::onSizeChanged()
{
    const Size& size = getContentSize();
    for (const auto& picture : pictures_) {
        if (picture)
            picture->fitTo(size);
    }
    if (title_)
        title_->setPosition(size.width * 0.5f, size.height * 0.5f);
}

// Returns the one title, making it at the first call. Null means the label could not be made, so
// callers test the result.
Label* Button::ensureTitle()
{
    if (!title_) {
        title_ = Label::createWithSystemFont("", kDefaultTitleFont, kDefaultTitleSize);
        if (!title_)
            return nullptr;
        title_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        addRenderer(title_.get());
        onSizeChanged();
    }
    return title_.get();
}

void Button::setTitleText(const std::string& text)
{
    if (Label* title = ensureTitle()) {
        title->setString(text);
        // Needed for a button without a normal picture, whose size is that of its title.
        updateContentSizeFromRenderer();
    }
}

std::string Button::getTitleText() const
{
    return title_ ? title_->getString() : std::string();
}

void Button::setTitleFontName(const std::string& font)
{
    if (Label* title = ensureTitle())
        title->setSystemFontName(font);
}

void Button::setTitleFontSize(float size)
{
    if (Label* title = ensureTitle())
        title->setSystemFontSize(size);
}

void Button::setTitleColor(const Color3B& color)
{
    if (Label* title = ensureTitle())
        title->setTextColor(Color4B(color, 255));
}

Widget* Button::createCloneInstance() const
{
    return Button::create();
}

void Button::copySpecialProperties(const Widget* model)
{
    const auto* button = dynamic_cast<const Button*>(model);
    if (!button)
        return;
    // These fields must be copied before the pictures load, because loadState() reads the
    // nine-slice flag and the insets.
    scale9_ = button->scale9_;
    insets_ = button->insets_;
    pressedZoom_ = button->pressedZoom_;
    zoomScale_ = button->zoomScale_;
    for (size_t i = 0; i < kStateCount; ++i)
        loadState(static_cast<State>(i), button->files_[i], button->types_[i]);
    if (button->title_) {
        // The clone gets a label of its own, filled with the model's style and text.
        Label* title = ensureTitle();
        if (title) {
            title->setStyle(button->title_->getStyle());
            title->setString(button->title_->getString());
        }
    }
    setScale9Enabled(scale9_);
}

} // namespace k2d

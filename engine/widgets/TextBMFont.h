// TextBMFont: a widget around a bitmap-font label ("TextBMFont" in a `.csb`), for the
// game's numbers and titles drawn from `.fnt` fonts. The binder leaves these texts as
// the layout wrote them. The font file can be switched at any time.
#pragma once

#include "widgets/LabelWidget.h"

namespace k2d {

class LabelBMFont;

class TextBMFont : public LabelWidget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    bool init();
    bool init(const std::string& text, const std::string& fntFile);

    [[nodiscard]] std::string getDescription() const override { return "TextBMFont"; }

    // False, keeping the current font, when the file cannot be read (logged).
    bool setFntFile(const std::string& fntFile);
    [[nodiscard]] const std::string& getFntFile() const;
    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const;

    [[nodiscard]] LabelBMFont* getVirtualRenderer() const { return label_.get(); }

protected:
    [[nodiscard]] Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    RefPtr<LabelBMFont> label_;
};

} // namespace k2d

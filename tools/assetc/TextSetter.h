// The Pango side of drawing type: one face at one pixel size on a private font map, so a
// result does not depend on what else the process drew, with hinted metrics so advances
// are whole pixels. Fonts and the layout check both ask it whether a family is installed.
#pragma once

#include <memory>
#include <pango/pangocairo.h>
#include <string>

namespace assetc {

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using Layout = std::unique_ptr<PangoLayout, ObjectUnref>;

class TextSetter {
public:
    // `face` is a family, optionally with its weight ("Lato Black"); a `weight` of 100 to
    // 1000 overrides the one in the name.
    TextSetter(const std::string& face, int weight, double pixelSize);
    ~TextSetter();
    TextSetter(const TextSetter&) = delete;
    TextSetter& operator=(const TextSetter&) = delete;

    [[nodiscard]] std::string requestedFamily() const;
    // The family that Pango really picked; it falls back silently to another one.
    [[nodiscard]] std::string loadedFamily() const;
    [[nodiscard]] bool installed() const;
    [[nodiscard]] Layout layout(const std::string& text) const;

private:
    PangoFontMap* fontMap_;
    PangoContext* context_;
    PangoFontDescription* description_;
};

} // namespace assetc

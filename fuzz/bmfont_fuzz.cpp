// BMFont `.fnt` text: the parse, and every glyph and kerning pair it gives looked up as a
// label would.
#include <string>

#include "FuzzSupport.h"
#include "text/BMFontConfiguration.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto font = k2d::BMFontConfiguration::parse(fuzz::text(data, size), "atlas/fuzz.fnt");
    if (!font)
        return 0;
    (void)font->lineHeight();
    (void)font->pages();
    for (char32_t code = 0; code < 128; ++code) {
        if (const k2d::BMFontGlyph* glyph = font->glyph(code))
            (void)glyph->page;
        (void)font->kerning(code, U'A');
    }
    return 0;
}

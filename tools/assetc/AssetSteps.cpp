// The compile steps: sources in, packaged files out.
#include "assetc/AssetSteps.h"

#include <cmath>
#include <cstdio>

#include "assetc/BitmapFont.h"
#include "assetc/FileIo.h"
#include "assetc/ImageFile.h"
#include "assetc/JsonFields.h"
#include "assetc/LayoutCheck.h"
#include "assetc/Mp3DecodeSdl.h"
#include "assetc/Mp3Encode.h"
#include "assetc/ParticleCheck.h"
#include "assetc/SheetSources.h"
#include "assetc/SoundSynth.h"
#include "assetc/StringTableCheck.h"
#include "assetc/SvgRender.h"

namespace assetc {

namespace {

constexpr int kJpegQuality = 90;

// Swaps the last extension and keeps the folder: out/ui.plist with .png gives out/ui.png.
fs::path besideWithExtension(const fs::path& path, const char* extension)
{
    fs::path page = path;
    page.replace_extension(extension);
    return page;
}

} // namespace

// Loads the frames, packs them, and saves the page ahead of the description, so a failed page
// never leaves a fresh plist naming it.
Failure compileSheet(const fs::path& folder, const fs::path& plist)
{
    auto frames = loadSheetFrames(folder);
    if (!frames)
        return frames.error();
    auto sheet = SpriteSheet::pack(std::move(*frames), folder.string());
    if (!sheet)
        return sheet.error();
    const fs::path page = besideWithExtension(plist, ".png");
    if (auto failure = savePng(sheet->page(), page))
        return failure;
    // The plist names its page by bare file name, not by path, so the pair can be moved together.
    return writeWholeFile(plist, writePlist(sheet->describe(page.filename().string())));
}

// The output's extension picks the format: exactly ".jpg" gives a JPEG, and other names give a
// PNG.
Failure compileImage(const fs::path& svg, const fs::path& out)
{
    auto image = renderSvgFile(svg);
    if (!image)
        return image.error();
    if (out.extension() == ".jpg") {
        // The reason is kept but the file replaced, so the message points to the SVG that has to
        // be changed instead of to the output.
        if (auto failure = saveJpeg(*image, out, kJpegQuality))
            return BuildError{svg.string(), failure->reason};
        return std::nullopt;
    }
    return savePng(*image, out);
}

// Follows the order of compileSheet: the page is saved first, then the .fnt text that refers to it
// by bare name.
Failure compileFont(const fs::path& recipe, const fs::path& fnt)
{
    auto parsed = readFontRecipe(recipe);
    if (!parsed)
        return parsed.error();
    auto font = BitmapFont::render(*parsed, recipe.string());
    if (!font)
        return font.error();
    const fs::path page = besideWithExtension(fnt, ".png");
    if (auto failure = savePng(font->page(), page))
        return failure;
    return writeWholeFile(fnt, font->describe(page.filename().string()));
}

// Nothing is written until the encoded bytes have been decoded again and have passed both the
// length and the peak test. Lossy coding can shift both, so checking the synthesized samples would
// not be enough.
Failure compileSound(const fs::path& recipe, const fs::path& mp3)
{
    const std::string file = recipe.string();
    auto parsed = readSoundRecipe(recipe);
    if (!parsed)
        return parsed.error();
    const std::vector<float> samples = synthesize(*parsed);
    auto encoded = encodeMp3(samples, parsed->sampleRate, file);
    if (!encoded)
        return encoded.error();
    auto decoded = decodeMp3(*encoded, parsed->sampleRate, file);
    if (!decoded)
        return decoded.error();
    const double length = parsed->length();
    // One sample of shortfall is allowed for rounding. For a sound of 0.66 s at 44100 Hz the
    // decoded length must lie between about 0.65998 and 0.69 s.
    if (decoded->seconds() < length - 1.0 / parsed->sampleRate ||
        decoded->seconds() > length + kSoundLengthSlackSeconds) {
        char reason[128];
        std::snprintf(reason, sizeof reason, "decodes to %.3f s where the notes last %.3f s",
                      decoded->seconds(), length);
        return BuildError{file, reason};
    }
    // 32767 is the largest 16-bit sample, so a peak that reaches it is taken as cut off.
    if (decoded->peak() >= 32767)
        return BuildError{file, "clips once encoded"};
    return writeWholeFile(mp3, *encoded);
}

// Parses and checks the particle file but writes the text as read, so the packaged copy keeps the
// source's exact bytes.
Failure compileParticle(const fs::path& source, const fs::path& out, const fs::path& packageRoot)
{
    const std::string file = source.string();
    auto text = readWholeFile(source);
    if (!text)
        return text.error();
    auto particle = parsePlist(*text, file);
    if (!particle)
        return particle.error();
    // A texture name is taken beside the particle file first, then from the package root.
    const fs::path folder = packageRoot / fs::relative(out.parent_path(), packageRoot);
    // Tests for regular files with an error code, so a path that cannot be examined counts as
    // absent instead of throwing. For fx/spark.plist in the package, "dot.png" is sought as
    // fx/dot.png and then as dot.png in the root.
    auto textureExists = [&](const std::string& name) {
        std::error_code ec;
        return fs::is_regular_file(folder / name, ec) || fs::is_regular_file(packageRoot / name, ec);
    };
    if (auto failure = checkParticle(*particle, file, textureExists))
        return failure;
    return writeWholeFile(out, *text);
}

// The includes come from the source tree but the assets from the package, so whatever a layout
// names has to be compiled before this step runs.
Failure compileLayout(const fs::path& source, const fs::path& out, const fs::path& sourceRoot,
                      const fs::path& packageRoot)
{
    auto text = readWholeFile(source);
    if (!text)
        return text.error();
    if (auto failure = checkLayout(*text, source, sourceRoot, packageRoot))
        return failure;
    return writeWholeFile(out, *text);
}

// The check is given the two paths, not the text; the text read here is what gets copied once the
// check passes.
Failure compileStringTable(const fs::path& source, const fs::path& out, const fs::path& english)
{
    auto text = readWholeFile(source);
    if (!text)
        return text.error();
    if (auto failure = checkStringTable(source, english))
        return failure;
    return writeWholeFile(out, *text);
}

// Hands over the text together with its path, which the check uses to name the list in a failure.
Failure compileLanguageList(const fs::path& source, const fs::path& out, const fs::path& tableFolder)
{
    auto text = readWholeFile(source);
    if (!text)
        return text.error();
    if (auto failure = checkLanguageList(*text, source, tableFolder))
        return failure;
    return writeWholeFile(out, *text);
}

} // namespace assetc

// Reading and checking a level recipe. Every refusal names the file and the field, as the
// asset compiler's do, so a bad motif fails the build with its name and row.
#include "levelgen/LevelRecipe.h"

#include <algorithm>

#include "assetc/FileIo.h"
#include "assetc/JsonFields.h"

namespace levelgen {
namespace {

using assetc::Failure;
using assetc::JsonFields;

// Two whole numbers [low, high] within [min, max], low <= high.
void readPair(JsonFields& fields, const rapidjson::Value& object, const char* key, int min, int max, int& low,
              int& high)
{
    // An absent key is a refusal, so readWeekday asks HasMember first for the pairs a recipe may
    // leave out. On this path low and high keep the values they had.
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd())
        return fields.fail(fields.fieldName(key), "is missing");
    const rapidjson::Value& v = it->value;
    if (!v.IsArray() || v.Size() != 2 || !v[0].IsInt() || !v[1].IsInt())
        return fields.fail(fields.fieldName(key), "must be two whole numbers [low, high]");
    // Both ends are written before the range check, so after a refusal they may hold values
    // outside it; readWeekday then returns the failure and parseLevelRecipe gives up the recipe.
    // Equal ends are allowed: [2, 2] means exactly 2.
    low = v[0].GetInt();
    high = v[1].GetInt();
    if (low > high || low < min || high > max)
        fields.fail(fields.fieldName(key),
                    "must run upward within " + std::to_string(min) + " to " + std::to_string(max));
}

// The value is read as a double so that a fraction can be told from a whole number: 12.5 is cut to
// 12, differs from what was read and is refused, while 12.0 passes.
int wholeNumber(JsonFields& fields, const char* key, int fallback, int low, int high)
{
    const double value = fields.number(key, fallback, low, high);
    if (value != static_cast<int>(value))
        fields.fail(fields.fieldName(key), "must be a whole number");
    return static_cast<int>(value);
}

// Appends the palettes in the order of the object's members. That position is the number readMotif
// stores for a palette, so the list must be complete before the first motif is read and must keep
// its order afterwards.
Failure readPalettes(const rapidjson::Value& object, const std::string& file, LevelRecipe& recipe)
{
    JsonFields fields(object, file, "palettes");
    for (auto it = object.MemberBegin(); it != object.MemberEnd() && fields.ok(); ++it) {
        Palette palette;
        palette.name = it->name.GetString();
        const rapidjson::Value& v = it->value;
        const std::string where = fields.fieldName(palette.name.c_str());
        if (!v.IsArray() || v.Size() != kRoles) {
            fields.fail(where, "must list four jewel colours, one for each role");
            break;
        }
        // Entry i belongs to role i + 1: [3, 5, 1, 7] gives letter a colour 3 and letter d colour
        // 7. The size check above keeps i inside the four-element array.
        for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
            if (!v[i].IsInt() || v[i].GetInt() < 1 || v[i].GetInt() > kColours) {
                fields.fail(where, "holds a colour that is not a jewel colour 1 to 7");
                break;
            }
            palette.colours[i] = static_cast<uint8_t>(v[i].GetInt());
        }
        // Also reached after a bad colour, since that break leaves only the inner loop. The
        // half-filled palette goes no further, because the failure ends the outer loop and the
        // caller then drops the recipe.
        recipe.palettes.push_back(palette);
    }
    if (fields.ok() && recipe.palettes.empty())
        fields.fail("palettes", "must hold at least one palette");
    return fields.failure();
}

// Fills one weekday's rule in place. Only name, cells and target have to be given; the other keys
// fall back to the defaults of WeekdayRule or to those passed here.
Failure readWeekday(const rapidjson::Value& object, const std::string& file, const std::string& where,
                    WeekdayRule& rule)
{
    static const char* const kKnown[] = {"name",      "cells",  "squares", "ice",
                                         "iceLayers", "target", "reach",   nullptr};
    JsonFields fields(object, file, where);
    fields.rejectUnknown(kKnown);
    rule.name = fields.requiredText("name");
    // A band may reach 99 squares but not 100, since a board with every square taken would consist
    // of full lines.
    readPair(fields, object, "cells", 1, kCells - 1, rule.minCells, rule.maxCells);
    // The board's band starts as a copy of the motif's, so this has to stay between the two reads.
    // With cells [20, 30] and no squares key the finished board is held to 20 to 30 as well;
    // squares [20, 36] would leave room for ornaments.
    rule.minSquares = rule.minCells, rule.maxSquares = rule.maxCells;
    if (object.HasMember("squares"))
        readPair(fields, object, "squares", 1, kCells - 1, rule.minSquares, rule.maxSquares);
    rule.icePercent = wholeNumber(fields, "ice", 0, 0, 100);
    // Without the key both ends stay at one layer. Eight is the most the last digit of a square's
    // byte can carry: colour 7 gives 7 * 10 + 8 + 1 = 79, and a ninth layer would make it 80,
    // which reads as colour 8.
    if (object.HasMember("iceLayers"))
        readPair(fields, object, "iceLayers", 1, kMaxIceLayers, rule.minIce, rule.maxIce);
    // The upper bound is the largest value the record's int16 target can hold.
    readPair(fields, object, "target", 10, 32767, rule.minTarget, rule.maxTarget);
    rule.reach = wholeNumber(fields, "reach", 50, 1, 100);
    return fields.failure();
}

// Rows are written top first, as the board is seen; the board counts row 0 at the bottom.
Failure readRows(const rapidjson::Value* rows, JsonFields& fields, const std::string& named, Motif& motif)
{
    // The pointer may be null: readMotif hands on what fields.array returned without looking at
    // it.
    if (!rows || rows->Size() != kSide) {
        fields.fail(named + ".rows", "must be ten rows of ten letters");
        return fields.failure();
    }
    for (rapidjson::SizeType r = 0; r < kSide; ++r) {
        const rapidjson::Value& line = (*rows)[r];
        const std::string rowName = named + ".rows[" + std::to_string(r) + "]";
        if (!line.IsString() || line.GetStringLength() != kSide) {
            fields.fail(rowName, "must be ten letters");
            return fields.failure();
        }
        const int boardRow = kSide - 1 - static_cast<int>(r);
        for (int c = 0; c < kSide; ++c) {
            const char ch = line.GetString()[c];
            if (ch == '.')
                continue;
            // Setting bit 0x20 turns an ASCII capital into its small letter and leaves a small
            // letter alone ('B', 0x42, becomes 'b', 0x62). One range test therefore serves both,
            // and ch != lower below picks out the capitals.
            const char lower = static_cast<char>(ch | 0x20);
            if (lower < 'a' || lower >= 'a' + kRoles) {
                fields.fail(rowName,
                            std::string("holds '") + ch + "': use '.' or the roles a to d, capitals for ice");
                return fields.failure();
            }
            // The top text row, r = 0, is board row 9, so a 'C' as its fourth letter lands at 9 *
            // 10 + 3 = 93 with role 3 and icy set.
            const int index = boardRow * kSide + c;
            motif.role[index] = static_cast<uint8_t>(lower - 'a' + 1);
            motif.icy[index] = ch != lower;
            // Dots never get here, so cells ends as the number of squares with a nonzero role.
            ++motif.cells;
        }
    }
    // A board must never open with a line that the first piece clears for nothing.
    for (int line = 0; line < kSide; ++line) {
        int inRow = 0, inCol = 0;
        for (int k = 0; k < kSide; ++k) {
            inRow += motif.role[line * kSide + k] != 0;
            inCol += motif.role[k * kSide + line] != 0;
        }
        // The board row is turned back into the text's row for the message, so a full board row 0
        // is reported as rows[9]. Columns run the same way in both and need no turning.
        if (inRow == kSide)
            fields.fail(named + ".rows[" + std::to_string(kSide - 1 - line) + "]", "is a full row");
        else if (inCol == kSide)
            fields.fail(named + ".rows", "fill column " + std::to_string(line) + " from top to bottom");
    }
    return fields.failure();
}

Failure readMotif(const rapidjson::Value& object, const std::string& file, const std::string& where,
                  LevelRecipe& recipe)
{
    static const char* const kKnown[] = {"name", "palettes", "upright", "rows", nullptr};
    JsonFields fields(object, file, where);
    fields.rejectUnknown(kKnown);
    Motif motif;
    motif.name = fields.requiredText("name");
    const std::string named = where + "(" + motif.name + ")";
    if (const auto it = object.FindMember("upright"); it != object.MemberEnd()) {
        if (it->value.IsBool())
            motif.upright = it->value.GetBool();
        else
            fields.fail(named + ".upright", "must be true or false");
    }
    if (const rapidjson::Value* names = fields.array("palettes"); names && fields.ok()) {
        for (const auto& n : names->GetArray()) {
            const std::string name = n.IsString() ? n.GetString() : "";
            // The first match wins, so of two palettes with the same name a motif could only ever
            // wear the earlier one.
            const auto found = std::find_if(recipe.palettes.begin(), recipe.palettes.end(),
                                            [&](const Palette& p) { return p.name == name; });
            if (found == recipe.palettes.end()) {
                fields.fail(named + ".palettes", "names '" + name + "', which is not a palette");
                break;
            }
            // A position stays right when the recipe is moved or copied to the caller, which a
            // pointer into the vector would not.
            motif.palettes.push_back(static_cast<int>(found - recipe.palettes.begin()));
        }
    }
    // Asked only while nothing has failed, because a missing list or an unknown name can also
    // leave this empty and already has its own message.
    if (fields.ok() && motif.palettes.empty())
        fields.fail(named + ".palettes", "must name at least one palette");
    // A set Failure means a refusal, so the ! reads as "no failure" and only a fully accepted
    // motif is stored. readRows reports through the same fields, which is how the return below
    // passes its refusal on.
    if (fields.ok() && !readRows(fields.array("rows"), fields, named, motif))
        recipe.motifs.push_back(std::move(motif));
    return fields.failure();
}

// Rows of up to four letters, top row first, as a motif's: '.' empty, a to d a role and a
// capital an icy square; a cut ornament marks the squares it cuts with 'x'.
Failure readOrnament(const rapidjson::Value& object, const std::string& file, const std::string& where,
                     LevelRecipe& recipe)
{
    static const char* const kKnown[] = {"name", "cut", "rows", nullptr};
    JsonFields fields(object, file, where);
    fields.rejectUnknown(kKnown);
    Ornament ornament;
    ornament.name = fields.requiredText("name");
    const std::string named = where + "(" + ornament.name + ")";
    if (const auto it = object.FindMember("cut"); it != object.MemberEnd()) {
        if (it->value.IsBool())
            ornament.cut = it->value.GetBool();
        else
            fields.fail(named + ".cut", "must be true or false");
    }
    const rapidjson::Value* rows = fields.array("rows");
    if (!fields.ok())
        return fields.failure();
    // The first row sets the width for the others. An empty list or a first row that is no string
    // gives 0, which the next test refuses; the Empty check keeps (*rows)[0] from being read on an
    // empty list.
    const auto width = rows && !rows->Empty() && (*rows)[0].IsString() ? (*rows)[0].GetStringLength() : 0u;
    if (!rows || rows->Empty() || rows->Size() > kMaxOrnamentSide || width < 1 || width > kMaxOrnamentSide) {
        fields.fail(named + ".rows", "must be one to four rows of one to four letters");
        return fields.failure();
    }
    const int height = static_cast<int>(rows->Size());
    for (int r = 0; r < height; ++r) {
        const rapidjson::Value& line = (*rows)[rapidjson::SizeType(r)];
        const std::string rowName = named + ".rows[" + std::to_string(r) + "]";
        if (!line.IsString() || line.GetStringLength() != width) {
            fields.fail(rowName, "must be as long as the first row");
            return fields.failure();
        }
        for (int c = 0; c < static_cast<int>(width); ++c) {
            const char ch = line.GetString()[c];
            const char lower = static_cast<char>(ch | 0x20);
            const bool role = lower >= 'a' && lower < 'a' + kRoles;
            if (ch == '.')
                continue;
            // The two kinds take different letters: a cut ornament accepts only a small 'x' and
            // refuses 'X' and the roles, while an added one accepts a to d in either case and
            // refuses 'x'.
            if (ornament.cut ? ch != 'x' : !role) {
                fields.fail(rowName, std::string("holds '") + ch + "': use '.' and " +
                                         (ornament.cut ? "'x' for a cut square" : "the roles a to d"));
                return fields.failure();
            }
            // Rows are turned over so that the last text row is row 0. The rows ".A" and "bb" are
            // stored as {1, 1, 1, true}, {0, 0, 2, false} and {0, 1, 2, false}; a cut square has
            // role 0 and no ice.
            ornament.squares.push_back(
                {height - 1 - r, c, ornament.cut ? 0 : lower - 'a' + 1, !ornament.cut && ch != lower});
        }
    }
    // Rows made of dots alone pass every check above and are caught here.
    if (ornament.squares.empty())
        fields.fail(named + ".rows", "must hold at least one square");
    if (fields.ok())
        recipe.ornaments.push_back(std::move(ornament));
    return fields.failure();
}

} // namespace

// The section pointers taken below refer into document, so it has to outlive the last reader; the
// recipe keeps its own copies of names and numbers and does not depend on it.
assetc::Result<LevelRecipe> parseLevelRecipe(std::string_view text, const std::filesystem::path& file)
{
    const std::string name = file.string();
    auto document = assetc::parseJson(text, name);
    if (!document)
        return document.error();
    const rapidjson::Value& root = *document;
    static const char* const kKnown[] = {"seed",     "trials", "targetStep", "pieces", "palettes",
                                         "weekdays", "motifs", "ornaments",  nullptr};
    JsonFields fields(root, name);
    fields.rejectUnknown(kKnown);
    LevelRecipe recipe;
    // The ceiling is the largest 32-bit int, as wholeNumber returns an int, and the floor of 0
    // keeps the cast to unsigned from wrapping.
    recipe.seed = static_cast<uint64_t>(wholeNumber(fields, "seed", 1, 0, 2147483647));
    recipe.trials = wholeNumber(fields, "trials", 12, 1, 1000);
    recipe.targetStep = wholeNumber(fields, "targetStep", 50, 1, 1000);
    // Resolved against the recipe's own folder, not the working directory: "p.json" in
    // assets/db/a.levels.json becomes assets/db/p.json. An absolute path replaces the folder, as
    // the path operator / does.
    if (const std::string pieces = fields.text("pieces", ""); !pieces.empty())
        recipe.pieces = file.parent_path() / pieces;
    const rapidjson::Value* palettes = fields.object("palettes");
    const rapidjson::Value* weekdays = fields.array("weekdays");
    const rapidjson::Value* motifs = fields.array("motifs");
    const rapidjson::Value* ornaments = fields.array("ornaments");
    if (fields.ok() && !palettes)
        fields.fail("palettes", "is missing");
    if (fields.ok() && (!weekdays || weekdays->Size() != kWeekdays))
        fields.fail("weekdays", "must hold seven days, Monday first");
    if (fields.ok() && (!motifs || motifs->Empty()))
        fields.fail("motifs", "must hold at least one motif");
    if (!fields.ok())
        return *fields.failure();
    if (const Failure failure = readPalettes(*palettes, name, recipe))
        return *failure;
    // The size check above makes the index valid on both sides: seven entries in the document and
    // seven rules in the recipe.
    for (rapidjson::SizeType i = 0; i < kWeekdays; ++i) {
        const std::string where = "weekdays[" + std::to_string(i) + "]";
        if (!(*weekdays)[i].IsObject())
            return assetc::BuildError{name, "'" + where + "' must be an object"};
        if (const Failure failure = readWeekday((*weekdays)[i], name, where, recipe.weekdays[i]))
            return *failure;
    }
    for (rapidjson::SizeType i = 0; i < motifs->Size(); ++i) {
        const std::string where = "motifs[" + std::to_string(i) + "]";
        if (!(*motifs)[i].IsObject())
            return assetc::BuildError{name, "'" + where + "' must be an object"};
        if (const Failure failure = readMotif((*motifs)[i], name, where, recipe))
            return *failure;
    }
    // Ornaments may be left out: a null pointer ends the loop before its first pass and the recipe
    // simply has none.
    for (rapidjson::SizeType i = 0; ornaments && i < ornaments->Size(); ++i) {
        const std::string where = "ornaments[" + std::to_string(i) + "]";
        if (!(*ornaments)[i].IsObject())
            return assetc::BuildError{name, "'" + where + "' must be an object"};
        if (const Failure failure = readOrnament((*ornaments)[i], name, where, recipe))
            return *failure;
    }
    return recipe;
}

// A failed read is returned as it came. The path goes along with the text because the parser names
// it in refusals and resolves pieces against its folder.
assetc::Result<LevelRecipe> readLevelRecipe(const std::filesystem::path& file)
{
    auto text = assetc::readWholeFile(file);
    if (!text)
        return text.error();
    return parseLevelRecipe(*text, file);
}

} // namespace levelgen

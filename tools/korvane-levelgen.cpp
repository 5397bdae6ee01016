// korvane-levelgen: makes the daily-challenge level files from their recipe, one file of
// 108-byte records for each year, as the build's custom command runs it
// (assets/CMakeLists.txt). On a refused recipe it prints "file: reason" and exits with 1.
// With --report it also prints what each weekday's boards are like.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "assetc/FileIo.h"
#include "levelgen/LevelDesigner.h"

namespace {

void report(const std::vector<levelgen::DailyLevel>& levels, const levelgen::LevelRecipe& recipe)
{
    struct Sums {
        // least starts at 1 << 30 so that the first day's target replaces it.
        int days = 0, squares = 0, iced = 0, target = 0, least = 1 << 30, most = 0;
    };
    std::array<Sums, levelgen::kWeekdays> sums;
    std::map<std::string, int> motifs;
    for (const auto& level : levels) {
        Sums& s = sums[size_t(level.weekday)];
        ++s.days;
        bool iced = false;
        for (const int8_t v : level.squares) {
            s.squares += v != 0;
            // A square's value is ten times its colour, plus its ice layers, plus one: 31 is
            // colour 3 without ice, 32 has one layer. The flag counts a board once, however many
            // of its squares are icy.
            iced = iced || (v && v % 10 > 1);
        }
        s.iced += iced;
        s.target += level.target;
        s.least = std::min(s.least, level.target);
        s.most = std::max(s.most, level.target);
        ++motifs[level.motif];
    }
    std::printf("%-10s %5s %8s %6s %8s %6s %6s\n", "weekday", "days", "squares", "iced", "target", "least",
                "most");
    for (int w = 0; w < levelgen::kWeekdays; ++w) {
        const Sums& s = sums[size_t(w)];
        // Skipping a weekday without days also keeps the averages below from dividing by zero.
        if (!s.days)
            continue;
        // The iced share and the mean target are integer divisions and round down, so 2 iced
        // boards of 3 print as 66%.
        std::printf("%-10s %5d %8.1f %5d%% %8d %6d %6d\n", recipe.weekdays[size_t(w)].name.c_str(), s.days,
                    double(s.squares) / s.days, s.iced * 100 / s.days, s.target / s.days, s.least, s.most);
    }
    std::printf("motifs shown:");
    for (const auto& [name, count] : motifs)
        std::printf(" %s %d", name.c_str(), count);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    // argc is tested first, so argv[5] is read only when it exists.
    const bool wantReport = argc == 6 && std::strcmp(argv[5], "--report") == 0;
    if (argc != 5 && !wantReport) {
        std::fprintf(stderr, "usage: korvane-levelgen <recipe.levels.json> <out-prefix> <first-year> "
                             "<last-year> [--report]\n");
        return 2;
    }
    const std::string recipeFile = argv[1];
    const int firstYear = std::atoi(argv[3]);
    const int lastYear = std::atoi(argv[4]);
    auto recipe = levelgen::readLevelRecipe(recipeFile);
    if (!recipe) {
        std::fprintf(stderr, "%s\n", recipe.error().text().c_str());
        return 1;
    }
    // A recipe that names no pieces file gets a default-built supply, wrapped as a Result so that
    // one check serves both cases.
    auto supply = recipe->pieces.empty() ? assetc::Result<levelgen::PieceSupply>(levelgen::PieceSupply())
                                         : levelgen::PieceSupply::fromFile(recipe->pieces);
    if (!supply) {
        std::fprintf(stderr, "%s\n", supply.error().text().c_str());
        return 1;
    }
    // All years are designed before the first file is written, so a refused recipe writes none,
    // and no board comes back in a later year of the range. The error names no file, so the
    // recipe's name is printed in front.
    auto levels = levelgen::designLevels(*recipe, *supply, firstYear, lastYear);
    if (!levels) {
        std::fprintf(stderr, "%s: %s\n", recipeFile.c_str(), levels.error().reason.c_str());
        return 1;
    }
    // Prefix daily- and year 2023 give daily-2023.bin. A failed write stops the run but leaves the
    // earlier years' files in place.
    for (int year = firstYear; year <= lastYear; ++year) {
        const auto bytes = levelgen::encodeYear(*levels, year);
        const std::string out = std::string(argv[2]) + std::to_string(year) + ".bin";
        if (const auto failure = assetc::writeWholeFile(
                out, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
            std::fprintf(stderr, "%s\n", failure->text().c_str());
            return 1;
        }
    }
    if (wantReport)
        report(*levels, *recipe);
    return 0;
}

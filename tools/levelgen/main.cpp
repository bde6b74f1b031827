// bricktrack-levels: the level tool.
//
//   bricktrack-levels build [--content DIR] [--check] [SOURCES...]
//       Turns level descriptions (default: every DIR/levels-src/*.json) into level templates
//       (DIR/Levels/<name>.json). With --check nothing is written; a template that differs
//       from what its description gives is reported as out of date.
//   bricktrack-levels validate [--content DIR] [--vehicle NAME] [FILES...]
//       Checks level templates (default: every DIR/Levels/*.json) against what the game
//       expects of a level; prints one line per problem (file, object path, what is wrong)
//       and one per warning ("warning: " before the file), which does not fail the check.
//   bricktrack-levels preview N --screenshot FILE [--content DIR] [--width W] [--height H]
//       Renders level N as the game spawns it into two PNGs: FILE-top (the whole level from
//       straight above) and FILE-start (the start camera with the interface), e.g.
//       --screenshot shots/l0.png writes shots/l0-top.png and shots/l0-start.png. Offscreen,
//       no display needed (SDL's offscreen driver through EGL).
//
// Exits 0 when everything is fine, 1 on any problem, 2 on a bad command line.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "LevelSource.h"
#include "LevelValidator.h"
#include "LevelWriter.h"
#include "Preview.h"
#include "game/GameContent.h"
#include "game/words/TemplateNames.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json")
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool ReadText(const fs::path& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream out;
    out << file.rdbuf();
    text = out.str();
    return true;
}

void Print(const levelgen::LevelProblems& problems) {
    for (const levelgen::LevelProblem& p : problems)
        std::cout << p.ToString() << "\n";
}

int Build(const fs::path& content, std::vector<std::string> sources, bool check) {
    if (sources.empty())
        sources = FilesIn(content / "levels-src");
    levelgen::LevelProblems problems;
    for (const std::string& source : sources) {
        std::string text;
        if (!ReadText(source, text)) {
            problems.push_back({source, "", "cannot read the file"});
            continue;
        }
        std::optional<levelgen::LevelSource> level =
            levelgen::ParseLevelSource(text, source, problems);
        if (!level)
            continue;
        const std::string written = levelgen::FormatLevel(levelgen::WriteLevel(*level));
        const fs::path target = content / "Levels" / (level->name + ".json");
        std::string current;
        if (check) {
            if (!ReadText(target, current) || current != written)
                problems.push_back(
                    {target.string(), "", "out of date: run bricktrack-levels build"});
            continue;
        }
        fs::create_directories(target.parent_path());
        std::ofstream out(target, std::ios::binary);
        out << written;
        if (!out)
            problems.push_back({target.string(), "", "cannot write the file"});
        else
            std::cout << "wrote " << target.string() << "\n";
    }
    Print(problems);
    return problems.empty() ? 0 : 1;
}

// "content/Levels/Level0.json" or "Levels/Level0" -> the asset name "Levels/Level0".
std::string AssetName(const fs::path& content, const std::string& file) {
    fs::path path(file);
    std::error_code ec;
    if (fs::exists(path, ec)) {
        const fs::path relative = fs::relative(fs::absolute(path), fs::absolute(content), ec);
        if (!ec && !relative.empty() && *relative.begin() != "..")
            path = relative;
    }
    if (path.extension() == ".json")
        path.replace_extension();
    return path.generic_string();
}

int Validate(const fs::path& content, const std::string& vehicle, std::vector<std::string> files) {
    if (files.empty())
        files = FilesIn(content / "Levels");
    if (files.empty()) {
        std::cout << (content / "Levels").string() << ": no level files\n";
        return 1;
    }
    game::GameContent session(content.string());
    levelgen::LevelValidator validator(session);
    validator.SetVehicle(vehicle);
    levelgen::LevelProblems problems;
    levelgen::LevelProblems warnings;
    for (const std::string& file : files)
        validator.Check(AssetName(content, file), problems, &warnings);
    for (const levelgen::LevelProblem& w : warnings)
        std::cout << "warning: " << w.ToString() << "\n";
    Print(problems);
    if (problems.empty())
        std::cout << files.size() << (files.size() == 1 ? " level" : " levels") << " valid"
                  << (warnings.empty() ? ""
                                       : ", " + std::to_string(warnings.size()) +
                                             (warnings.size() == 1 ? " warning" : " warnings"))
                  << "\n";
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Bricktrack level tool: build level templates from descriptions, check them."};
    cli.require_subcommand(1);
    std::string content = "content";
    std::vector<std::string> sources;
    std::vector<std::string> files;
    std::string vehicle(game::TemplateNames::kVehicle);
    bool check = false;
    levelgen::PreviewRequest preview;

    CLI::App* build = cli.add_subcommand("build", "Write Levels/<name>.json from descriptions");
    build->add_option("--content", content, "Content folder")->capture_default_str();
    build->add_flag("--check", check, "Compare with the written templates instead of writing");
    build->add_option("sources", sources, "Level descriptions (default: levels-src/*.json)");

    CLI::App* validate = cli.add_subcommand("validate", "Check level templates");
    validate->add_option("--content", content, "Content folder")->capture_default_str();
    validate->add_option("--vehicle", vehicle, "Vehicle template the levels are played with")
        ->capture_default_str();
    validate->add_option("files", files, "Level templates (default: Levels/*.json)");

    CLI::App* previewCommand =
        cli.add_subcommand("preview", "Render level N from above and from the start camera");
    previewCommand->add_option("level", preview.level, "Level index N (Levels/LevelN)")
        ->required()
        ->check(CLI::NonNegativeNumber);
    previewCommand
        ->add_option("--screenshot", preview.screenshot, "FILE: writes FILE-top, FILE-start")
        ->required();
    previewCommand->add_option("--content", preview.content, "Content folder")
        ->capture_default_str();
    previewCommand->add_option("--width", preview.width, "Picture width in pixels")
        ->capture_default_str()
        ->check(CLI::Range(16, 4096));
    previewCommand->add_option("--height", preview.height, "Picture height in pixels")
        ->capture_default_str()
        ->check(CLI::Range(16, 4096));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    if (*build)
        return Build(content, sources, check);
    if (*previewCommand)
        return levelgen::PreviewLevel(preview, std::cout, std::cerr);
    return Validate(content, vehicle, files);
}

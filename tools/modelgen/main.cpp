// tessera_modelgen <declarations> <output folder> [<expected file>...]
//
// Reads the component declarations and writes the generated model below the output folder. A file
// whose text is unchanged is left untouched, so that its dependants are not rebuilt. When expected
// files are given (paths relative to the output folder), the generated set must be exactly these.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "tools/modelgen/Declarations.h"
#include "tools/modelgen/Model.h"
#include "tools/modelgen/Writers.h"

namespace {

bool ReadFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

void WriteIfChanged(const std::filesystem::path& path, const std::string& text) {
    std::string present;
    if (ReadFile(path, present) && present == text) {
        return;
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();  // a failure to flush shows only here
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::string Difference(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::string text;
    for (const std::string& item : a) {
        if (!b.contains(item)) {
            text += " " + item;
        }
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: tessera_modelgen <declarations> <output folder> [<expected file>...]\n";
        return 2;
    }
    const std::filesystem::path declarationsPath = argv[1];
    const std::filesystem::path output = argv[2];
    std::string text;
    if (!ReadFile(declarationsPath, text)) {
        std::cerr << declarationsPath.string() << ": cannot be read\n";
        return 1;
    }
    try {
        const modelgen::Files files =
            modelgen::Generate(modelgen::BuildModel(modelgen::ParseDeclarations(text)));
        if (argc > 3) {
            const std::set<std::string> expected(argv + 3, argv + argc);
            std::set<std::string> generated;
            for (const auto& [path, content] : files) {
                generated.insert(path);
            }
            if (expected != generated) {
                std::cerr
                    << declarationsPath.string()
                    << ": the generated files differ from those the build lists; generated but not listed:"
                    << Difference(generated, expected)
                    << "; listed but not generated:" << Difference(expected, generated) << "\n";
                return 1;
            }
        }
        for (const auto& [path, content] : files) {
            WriteIfChanged(output / path, content);
        }
    } catch (const modelgen::DeclarationError& error) {
        std::cerr << declarationsPath.string() << ":" << error.line() << ": " << error.message() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << declarationsPath.string() << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}

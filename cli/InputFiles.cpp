/*
 * Expands command-line paths in argument order: a directory becomes the files app::FindPdfFiles
 * returns for it, and any other path stays as given.
 */
#include "cli/InputFiles.h"

#include <filesystem>

#include "app/PdfFiles.h"

namespace cli {

namespace fs = std::filesystem;

std::vector<std::string> ExpandPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> documents;
    for (const std::string& path : paths) {
        std::error_code error;
        // A path whose check fails is kept as a file.
        if (fs::is_directory(path, error)) {
            for (std::string& file : app::FindPdfFiles(path)) documents.push_back(std::move(file));
        } else {
            documents.push_back(path);
        }
    }
    return documents;
}

}  // namespace cli

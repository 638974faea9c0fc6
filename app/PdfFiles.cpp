/*
 * Decides by extension alone whether a path is a PDF, collects such files from a folder tree, and
 * turns a path into a normalized absolute one only when it names a regular file.
 */
#include "app/PdfFiles.h"

#include <algorithm>
#include <filesystem>

#include "platform/Ansi.h"

namespace app {

namespace fs = std::filesystem;

bool IsPdfName(const std::string& path) { return pw::AnsiLowerCase(fs::path(path).extension().string()) == ".pdf"; }

std::vector<std::string> FindPdfFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    // An error opening the folder or moving to the next entry ends the walk and keeps the files
    // found so far; permission-denied subfolders are skipped instead.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code kindError;
        // kindError is not checked: an entry whose kind cannot be read tests as not regular and is
        // left out.
        if (it->is_regular_file(kindError) && IsPdfName(it->path().string())) files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string ListablePath(const std::string& path) {
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(path, error)) return std::string();
    const fs::path absolute = fs::absolute(path, error);
    if (error) return std::string();
    // lexically_normal only rewrites the text, so "/home/u/./docs/../a.pdf" becomes
    // "/home/u/a.pdf" without touching the disk.
    return absolute.lexically_normal().string();
}

}  // namespace app

#pragma once
// Which names the program takes as PDF files, and the PDF files of a folder tree.

#include <string>
#include <vector>

namespace app {

// True when the file name's extension is ".pdf" in any letter case.
bool IsPdfName(const std::string& path);

// The regular files named *.pdf (any case) in folder and all its subfolders, hidden ones included, sorted by
// path. Symbolic links to folders are not followed (a link back up cannot loop); folders that cannot be read
// are passed over. A folder that does not exist gives nothing.
std::vector<std::string> FindPdfFiles(const std::string& folder);

// The path made absolute (against the current folder) when it names a regular file (a link to one counts);
// empty otherwise (a folder, even one named "x.pdf", a missing file, a device).
std::string ListablePath(const std::string& path);

}  // namespace app

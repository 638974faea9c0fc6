#pragma once
// The bytes of a classic PDF file for the fuzz targets' fixed documents: the bodies become objects 1, 2, ...
// in order, with a cross-reference table whose offsets are worked out as the objects are written, and a
// trailer naming object 1 as the catalog.

#include <cstdio>
#include <string>
#include <vector>

namespace kp::fuzz {

inline std::string ClassicPdf(const std::vector<std::string>& bodies) {
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < bodies.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f\r\n";
    for (const size_t offset : offsets) {
        char entry[21];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n\r\n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace kp::fuzz

// Fuzz target: a load with repair on, over bytes in memory. A file that the cross-reference data do not
// describe is read a second time from a scan of its bytes for object headers and trailers; both tries, and
// the scan on its own, must end in a document or an exception. Crashes, leaks, hangs and unbounded memory
// are findings.
#include <cstdint>
#include <exception>
#include <string_view>

#include "engine/document/CustomPDFDocument.h"
#include "engine/document/RepairScan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const kp::RepairScan scan = kp::ScanForObjects(bytes);
    for (const kp::RepairScan::Object& object : scan.Objects) {
        if (object.Offset < 0 || static_cast<size_t>(object.Offset) >= size) __builtin_trap();
    }
    kp::TkpCustomPDFDocument document;
    document.OnWarning = [](void*, const std::string&) {};
    document.SetAcceptAnyVersion(true);
    document.SetRepairDamaged(true);
    try {
        document.LoadFromMemory(bytes);
        for (int32_t page = 1; page <= document.PageCount(); ++page) {
            double width = 0, height = 0;
            document.GetPageSize(page, kp::muPixels, width, height);
        }
    } catch (const std::exception&) {
        // Damage beyond repair is reported by exceptions; that is the expected outcome.
    }
    return 0;
}

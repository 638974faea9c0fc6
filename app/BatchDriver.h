#pragma once
// BatchDriver: the export run. It takes the window's file list from the top, converts each PDF with the
// one document component and writes OutputFolder + OutputBaseName + ".txt", every line followed by CR LF
// (the Unicode kind, when the window asks for it: UTF-8 with LF line ends and a form feed after each page).
// There is no per-file error handling: the first error ends the run after the failing item left the list,
// the window is made usable again and the error reaches the caller (the desktop shows it in a message box).
//
// ExportFiles is the whole run at once. A front end that converts on another thread (so that its window
// stays responsive) takes the same steps itself: BeginRun, then per file NextJob on its own thread,
// ConvertJob on the worker, FinishJob back on its own thread, and EndRun.

#include <string>

#include "app/ConversionWindow.h"
#include "app/DocumentConversion.h"

namespace app {

namespace msg {
inline constexpr std::string_view kCompleteExport = "Complete Export File %s";
}  // namespace msg

// One file of a run: what to read, what to write, which text.
struct ExportJob {
    std::string Path;
    std::string Output;
    TextKind Kind = TextKind::Plain;
    UnicodeOutput Unicode;  // how the Unicode kind is written
};

class BatchDriver {
public:
    // Both are views: the window owns the document component and outlives the driver. passwords answers
    // encrypted documents whose empty password is refused (none: such a document is its file's error).
    BatchDriver(IConversionWindow& window, kp::TkpPDFDocument& document, PasswordSource passwords = {})
        : window_(window), document_(document), passwords_(std::move(passwords)) {}

    // Converts every listed file; returns at once when the list is empty.
    void ExportFiles();
    // Settles OutputFolder: empty becomes the default folder (shown in its label), any other value is cut
    // after its last "/". A missing folder is created, one level only; a failure is not reported here.
    void PrepareOutputFolder();

    // The run's steps. BeginRun returns false, changing nothing, when the list is empty; otherwise it
    // settles the output folder, sets Busy and disables the export button.
    bool BeginRun();
    // The first listed file's job, its kind as the window's check boxes choose it; points the preview at it.
    ExportJob NextJob();
    // Loads, converts and writes one file. It touches no window state, so it may run on another thread,
    // as long as nothing else uses the document meanwhile.
    static void ConvertJob(kp::TkpPDFDocument& document, const ExportJob& job, const PasswordSource& passwords);
    // The first item leaves the list, however its conversion ended; a converted job's output is what the
    // completion message names.
    void FinishJob(const ExportJob& job, bool converted);
    // Busy is cleared and the export button enabled; when completed, the status bar names the last output
    // (left as it is when no file was written).
    void EndRun(bool completed);

    // The home folder followed by "/Export/".
    static std::string DefaultOutputFolder();

private:
    IConversionWindow& window_;
    kp::TkpPDFDocument& document_;
    PasswordSource passwords_;
    std::string lastOutput_;
};

}  // namespace app

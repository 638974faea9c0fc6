#include "app/BatchDriver.h"

#include "app/TextFile.h"
#include "app/UserFolders.h"

#include <sys/stat.h>

namespace app {

std::string BatchDriver::DefaultOutputFolder() { return HomeFolder() + "/Export/"; }

void BatchDriver::PrepareOutputFolder() {
    std::string folder = window_.OutputFolder();
    if (folder.empty()) {
        folder = DefaultOutputFolder();
        window_.SetOutputFolder(folder);
        window_.ShowOutputFolder(folder);
    } else {
        // A value without a trailing "/" names a file in its parent folder: the parent is used.
        const size_t slash = folder.find_last_of('/');
        folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
        window_.SetOutputFolder(folder);
    }
    // One level only: a missing parent makes mkdir fail, and the failure shows when the file is written.
    struct stat info {};
    if (!folder.empty() && ::stat(folder.c_str(), &info) != 0) ::mkdir(folder.c_str(), 0777);
}

bool BatchDriver::BeginRun() {
    if (window_.FileCount() == 0) return false;
    PrepareOutputFolder();
    window_.SetBusy(true);
    window_.SetExportEnabled(false);
    lastOutput_.clear();
    return true;
}

ExportJob BatchDriver::NextJob() {
    ExportJob job;
    job.Path = window_.FirstFilePath();
    job.Output = window_.OutputFolder() + OutputBaseName(job.Path) + ".txt";
    window_.ShowPreview(job.Path);
    if (window_.UnicodeText()) {
        // The other UnicodeOutput fields keep their defaults: UTF-8 without a byte order mark, LF, a form
        // feed after each page.
        job.Kind = TextKind::Unicode;
        job.Unicode.Mode = window_.PreserveTextFormat() ? kp::unicode::UnicodeMode::Layout
                                                        : kp::unicode::UnicodeMode::Reading;
    } else {
        job.Kind = window_.PreserveTextFormat() ? TextKind::Formatted : TextKind::Plain;
    }
    return job;
}

void BatchDriver::ConvertJob(kp::TkpPDFDocument& document, const ExportJob& job, const PasswordSource& passwords) {
    CheckOutputIsNotInput(job.Path, job.Output);
    WriteTextFile(job.Output, ConvertDocument(document, job.Path, job.Kind, passwords, std::nullopt, job.Unicode));
}

void BatchDriver::FinishJob(const ExportJob& job, bool converted) {
    window_.DeleteFirstFile();
    if (converted) lastOutput_ = job.Output;
}

void BatchDriver::EndRun(bool completed) {
    window_.SetBusy(false);
    window_.SetExportEnabled(true);
    // A run that wrote nothing (every file of a monitor's run failed) has no output to name.
    if (completed && !lastOutput_.empty()) window_.SetStatusText(pw::FillMessage(msg::kCompleteExport, lastOutput_));
}

void BatchDriver::ExportFiles() {
    if (!BeginRun()) return;
    try {
        while (window_.FileCount() > 0) {
            const ExportJob job = NextJob();
            bool converted = false;
            // The item leaves the list however its conversion ends.
            struct Finish {
                BatchDriver& driver;
                const ExportJob& job;
                bool& converted;
                ~Finish() { driver.FinishJob(job, converted); }
            } finish{*this, job, converted};
            ConvertJob(document_, job, passwords_);
            converted = true;
        }
    } catch (...) {
        EndRun(false);
        throw;
    }
    EndRun(true);
}

}  // namespace app

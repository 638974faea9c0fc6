#pragma once
// What the folder monitor's soak runs share: reading a file, the resident memory, and the writer: another program dropping PDF files into a watched folder,
// in bursts of random size spread over the run, written the ways real files arrive (at once, slowly in
// pieces, renamed in complete).

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace soak {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The writer: another program dropping files into the folder, on a thread of its own. Every record of the
// run is allocated before it starts, so that what the resident memory does is the watch's and the conversion's.
struct Arrivals {
    explicit Arrivals(int files) : completed(static_cast<size_t>(files)) {}
    std::mutex mutex;
    std::vector<std::optional<Clock::time_point>> completed;  // file number -> when its last byte was written
    std::atomic<bool> done = false;
};

inline std::string FileName(int number) { return "scan-" + std::to_string(number) + ".pdf"; }

// The number of a file the writer wrote, or -1.
inline int FileNumber(const std::string& name, int files) {
    const size_t digits = name.find_first_of("0123456789");
    if (digits == std::string::npos) {
        return -1;
    }
    const int number = std::atoi(name.c_str() + digits);
    return number < files && name == FileName(number) ? number : -1;
}

inline void WriteFiles(const std::string& folder, const std::string& staging, const std::string& pdf, int files,
                std::chrono::seconds duration, Arrivals& arrivals) {
    std::mt19937 random(16);
    const auto start = Clock::now();
    const auto completed = [&arrivals](int number) {
        std::lock_guard lock(arrivals.mutex);
        arrivals.completed[static_cast<size_t>(number)] = Clock::now();
    };
    int written = 0;
    while (written < files) {
        const int burst = std::min(files - written, std::uniform_int_distribution<int>(1, 25)(random));
        std::vector<std::pair<int, std::ofstream>> slow;
        for (int i = 0; i < burst; ++i, ++written) {
            const std::string name = FileName(written);
            switch (written % 3) {
                case 0:  // copied at once
                    std::ofstream(folder + "/" + name, std::ios::binary) << pdf;
                    completed(written);
                    break;
                case 1: {  // renamed in complete, keeping the time it had where it was written
                    const std::string staged = staging + "/" + name;
                    std::ofstream(staged, std::ios::binary) << pdf;
                    fs::last_write_time(staged, fs::last_write_time(staged) - std::chrono::minutes(5));
                    fs::rename(staged, folder + "/" + name);
                    completed(written);
                    break;
                }
                default:  // a slow download, written below
                    slow.emplace_back(written, std::ofstream(folder + "/" + name, std::ios::binary));
            }
        }
        // The slow downloads of the burst, side by side: four pieces 300 ms apart.
        const size_t piece = pdf.size() / 4 + 1;
        for (size_t at = 0; !slow.empty() && at < pdf.size(); at += piece) {
            if (at > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            for (auto& [number, out] : slow) {
                out.write(pdf.data() + at, static_cast<std::streamsize>(std::min(piece, pdf.size() - at)));
                out.flush();
            }
        }
        for (auto& [number, out] : slow) {
            out.close();
            completed(number);
        }
        // Bursts of random size, spread evenly over the duration.
        std::this_thread::sleep_until(start + std::chrono::milliseconds(duration) * written / files);
    }
    arrivals.done = true;
}

}  // namespace soak

#pragma once
// What the load's components report while they work. The document forwards each report to its events
// (OnStatusMessage, OnIOProgress, OnWarning) when they are set; components never see the events themselves.

#include <string>
#include <string_view>

namespace kp {

class LoadEvents {
public:
    virtual void Status(std::string_view text) = 0;
    virtual void Progress(int percentage) = 0;
    virtual void Warning(const std::string& text) = 0;

protected:
    ~LoadEvents() = default;
};

}  // namespace kp

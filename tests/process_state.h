#pragma once
// What /proc tells of other processes: their state and the children of this one.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace reef::test {

// The state letter of process `pid` ('R' running, 'S' sleeping, 'Z' ended but not reaped),
// its parent and its name; state 0 when there is no such process.
struct ProcessInfo {
    char state = 0;
    int parent = 0;
    std::string name;
};

inline ProcessInfo ReadProcess(int pid) {
    ProcessInfo info;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return info;
    const auto open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) return info;
    info.name = line.substr(open + 1, close - open - 1);
    std::istringstream rest(line.substr(close + 1));
    rest >> info.state >> info.parent;
    return info;
}

// Waits up to five seconds for process `pid` to be in `state` (or, for 'Z', to be gone);
// whether it got there.
inline bool WaitForState(int pid, char state) {
    for (int i = 0; i < 500; ++i) {
        const char now = ReadProcess(pid).state;
        if (now == state || (state == 'Z' && now == 0)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The live children of process `parent` (by default this one) that are called `name`.
inline std::vector<int> ChildrenNamed(const std::string& name, int parent = ::getpid()) {
    std::vector<int> ids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string id = entry.path().filename();
        if (id.find_first_not_of("0123456789") != std::string::npos) continue;
        const ProcessInfo info = ReadProcess(std::stoi(id));
        if (info.parent == parent && info.name == name && info.state != 'Z')
            ids.push_back(std::stoi(id));
    }
    return ids;
}

}  // namespace reef::test

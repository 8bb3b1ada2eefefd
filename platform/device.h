#pragma once
// Facts about the device that the app reports and decides by. Plain C++.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct DeviceFacts {
    std::string language = "English";  // as the usage log names it: English, ChineseSimplified, ...
    std::string uniqueId = "headless-device";
    std::string model = "headless";
    std::int64_t memoryMB = 0;
    std::vector<std::string>
        ipv4Unicast;  // every interface's IPv4 unicast addresses, listing order
};

const DeviceFacts& Device();
void SetDevice(DeviceFacts facts);
DeviceFacts ReadSystemDevice();  // what the real device says

}  // namespace platform

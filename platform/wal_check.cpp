/*
 * Walks a SQLite write-ahead journal from its header through its frames, recomputing the checksum
 * that chains each frame to those before it. The first frame that breaks the chain turns the scan
 * from verifying into searching: from there on it looks only for a commit frame that carries the
 * header's salts.
 */
#include "platform/wal_check.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace platform {

namespace {

constexpr std::uint32_t kMagicLittle = 0x377f0682;
constexpr std::uint32_t kMagicBig = 0x377f0683;
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;

std::uint32_t Big32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

// The journal's running checksum: pairs of 32-bit words in the order the magic names.
struct Checksum {
    // Applies to the summed words only; the header fields, salts and stored checksums are read
    // big-endian either way.
    bool bigEndian;
    std::uint32_t s0 = 0, s1 = 0;
    void Add(const unsigned char* data, std::size_t bytes) {
        // Sums whole 8-byte pairs only. The lengths passed in are 24, 8 and the page size, all
        // multiples of 8, so no byte is left out.
        for (std::size_t i = 0; i + 8 <= bytes; i += 8) {
            const std::uint32_t x0 =
                bigEndian ? Big32(data + i)
                          : std::uint32_t(data[i]) | std::uint32_t(data[i + 1]) << 8 |
                                std::uint32_t(data[i + 2]) << 16 | std::uint32_t(data[i + 3]) << 24;
            const std::uint32_t x1 =
                bigEndian ? Big32(data + i + 4)
                          : std::uint32_t(data[i + 4]) | std::uint32_t(data[i + 5]) << 8 |
                                std::uint32_t(data[i + 6]) << 16 | std::uint32_t(data[i + 7]) << 24;
            // The order matters, as s1 takes in the new s0: from 0, 0 the words 1, 2 give s0 = 1
            // and s1 = 3. Overflow wraps, as the format expects.
            s0 += x0 + s1;
            s1 += x1 + s0;
        }
    }
};

}  // namespace

bool JournalLosesCommits(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    unsigned char header[kHeaderBytes];
    if (!file.read(reinterpret_cast<char*>(header), kHeaderBytes)) return false;
    const std::uint32_t magic = Big32(header);
    if (magic != kMagicLittle && magic != kMagicBig) return false;
    const std::uint32_t pageSize = Big32(header + 8);
    // A power of two shares no bit with its predecessor: 4096 & 4095 is 0, while 1000 & 999 is
    // 992. The range also bounds the frame buffer.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return false;
    Checksum sum{magic == kMagicBig};
    sum.Add(header, 24);
    if (sum.s0 != Big32(header + 24) || sum.s1 != Big32(header + 28)) return false;
    const std::uint32_t salt1 = Big32(header + 16), salt2 = Big32(header + 20);

    std::vector<unsigned char> frame(kFrameHeaderBytes + pageSize);
    bool broken = false;  // a frame of this generation has failed its checksum
    // A partly written last frame fails this read and ends the loop unjudged.
    while (file.read(reinterpret_cast<char*>(frame.data()),
                     static_cast<std::streamsize>(frame.size()))) {
        const bool thisGeneration =
            Big32(frame.data() + 8) == salt1 && Big32(frame.data() + 12) == salt2;
        // A commit frame stores the database size in pages here; other frames store 0.
        const bool commit = Big32(frame.data() + 4) != 0;
        if (broken) {
            if (thisGeneration && commit) return true;
            continue;
        }
        // This generation's frames lie together from the start: the first that fails its salt or
        // checksum ends what SQLite will read.
        Checksum next = sum;
        // The salts and the stored checksum, bytes 8 to 23 of the frame header, are not summed.
        next.Add(frame.data(), 8);
        next.Add(frame.data() + kFrameHeaderBytes, pageSize);
        if (!thisGeneration || next.s0 != Big32(frame.data() + 16) ||
            next.s1 != Big32(frame.data() + 20)) {
            broken = true;
            continue;
        }
        sum = next;
    }
    return false;
}

}  // namespace platform

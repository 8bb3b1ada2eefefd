// The credential file: one entry a line, "hex(key) hex(secret)", mode 0600, written to a
// temporary file, synced and renamed over the old one so that a crash never leaves half.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/credential_store.h"
#include "platform/debug_log.h"

namespace platform {
namespace {

// Hex keeps spaces and line breaks in a key or secret from colliding with the separators of the
// file. The unsigned type matters: a negative char would give a negative index into digits.
std::string ToHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        hex.push_back(digits[c >> 4]);
        hex.push_back(digits[c & 15]);
    }
    return hex;
}

// Accepts just what ToHex writes: an even number of lower-case digits. Empty text is valid and
// gives empty bytes. After a false return, bytes may hold a partial result and must not be used.
bool FromHex(const std::string& hex, std::string& bytes) {
    if (hex.size() % 2) return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // For example, "4a" gives 4 * 16 + 10 = 74.
        bytes.push_back(static_cast<char>(hi * 16 + lo));
    }
    return true;
}

// One write may take only part of the text, so the loop continues from the count already done. An
// interrupted call is repeated, while a result of zero counts as failure, since retrying it could
// loop forever.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Keeps no entries in memory: each operation loads the file again, and a change saves the complete
// map.
class FileCredentialStore final : public CredentialStore {
public:
    explicit FileCredentialStore(std::string path) : path_(std::move(path)) {}

    bool Write(const std::string& key, const std::string& secret) override {
        auto entries = Load();
        entries[key] = secret;
        return Save(entries);
    }

    std::optional<std::string> Read(const std::string& key) override {
        const auto entries = Load();
        const auto it = entries.find(key);
        if (it == entries.end()) return std::nullopt;
        return it->second;
    }

    bool Remove(const std::string& key) override {
        auto entries = Load();
        // An absent key is already the wanted state, so this succeeds without touching the file.
        if (entries.erase(key) == 0) return true;
        return Save(entries);
    }

private:
    std::map<std::string, std::string> Load() const {
        std::map<std::string, std::string> entries;
        // A file that others can read is tightened before it is read.
        struct stat st {};
        // The mask picks the group and other bits: 0644 & 077 is 044, not zero, so the mode
        // becomes 0600.
        if (::stat(path_.c_str(), &st) == 0 && (st.st_mode & 077)) ::chmod(path_.c_str(), 0600);
        std::ifstream in(path_);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string hexKey, hexSecret, key, secret;
            if (fields >> hexKey && FromHex(hexKey, key)) {
                // An empty secret leaves nothing after the key. The extraction then fails,
                // hexSecret stays empty and decodes to an empty secret, so the entry survives a
                // round trip.
                fields >> hexSecret;
                if (FromHex(hexSecret, secret)) entries[key] = secret;
            }
        }
        return entries;
    }

    bool Save(const std::map<std::string, std::string>& entries) const {
        std::string text;
        for (const auto& [key, secret] : entries) text += ToHex(key) + " " + ToHex(secret) + "\n";
        const std::string temp = path_ + ".tmp";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return Fail("open " + temp, errno);
        // The mode given to open applies only to a file it creates, so a leftover temporary file
        // gets its mode set here, before any secret is written. The sync must come before the
        // rename, or a crash could leave the new name on incomplete contents.
        const bool written = ::fchmod(fd, 0600) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
        // Saved at once, because close and unlink may overwrite errno.
        const int writeError = errno;
        ::close(fd);
        if (!written) {
            ::unlink(temp.c_str());
            return Fail("write " + temp, writeError);
        }
        // The temporary file lies in the same folder, so the rename stays within one file system
        // and swaps the file in one step.
        if (::rename(temp.c_str(), path_.c_str()) != 0) {
            const int renameError = errno;
            ::unlink(temp.c_str());
            return Fail("rename to " + path_, renameError);
        }
        // The rename itself is durable once the folder is synced.
        const std::string folder = path_.substr(0, path_.find_last_of('/') + 1);
        // For a path without a slash, npos + 1 wraps to 0, folder is empty and the current folder
        // is used.
        const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (folderFd >= 0) {
            ::fsync(folderFd);
            ::close(folderFd);
        }
        return true;
    }

    // Returns false so that callers can log and leave in one statement.
    static bool Fail(const std::string& what, int error) {
        core::Log("Credentials: cannot " + what + ": " + std::strerror(error));
        return false;
    }

    std::string path_;
};

}  // namespace

std::unique_ptr<CredentialStore> OpenFileCredentialStore(const std::string& path) {
    return std::make_unique<FileCredentialStore>(path);
}

}  // namespace platform

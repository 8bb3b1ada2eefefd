#include "core/log.h"

#include <memory>
#include <mutex>

namespace core {
namespace {

std::mutex receiverMutex;
// Never destroyed, so that a line logged while statics are torn down finds no receiver rather
// than a destroyed one.
std::shared_ptr<const LogReceiver>& Receiver() {
    static auto* receiver = new std::shared_ptr<const LogReceiver>();
    return *receiver;
}

// The length of the longest start of text, at most limit bytes, that does not end inside a
// UTF-8 sequence.
std::size_t WholeCharacters(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    std::size_t end = limit;
    // Step back over continuation bytes to the start of the sequence that the limit cuts.
    for (int back = 0;
         back < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++back)
        --end;
    return end;
}

}  // namespace

std::string LogLineOf(std::string_view head, std::string_view text) {
    return LogLineOf(head, text, text.size());
}

std::string LogLineOf(std::string_view head, std::string_view text, std::size_t textSize) {
    const std::size_t size = head.size() + textSize;
    std::string line;
    if (size <= kLogLineLimit) {
        line.reserve(size);
        line.append(head).append(text);
        return line;
    }
    const std::string marker = " [line cut, " + std::to_string(size) + " bytes in full]";
    const std::size_t room = kLogLineLimit - marker.size();
    line.reserve(kLogLineLimit);
    if (head.size() >= room) {
        line.append(head.substr(0, WholeCharacters(head, room)));
    } else {
        line.append(head);
        line.append(text.substr(0, WholeCharacters(text, room - head.size())));
    }
    return line.append(marker);
}

void Log(std::string_view line) { Log(line, {}); }

void Log(std::string_view head, std::string_view text) { Log(head, text, text.size()); }

void Log(std::string_view head, std::string_view text, std::size_t textSize) {
    std::shared_ptr<const LogReceiver> receiver;
    {
        std::lock_guard lock(receiverMutex);
        receiver = Receiver();
    }
    if (!receiver) return;
    if (textSize == 0 && head.size() <= kLogLineLimit)
        (*receiver)(head);
    else
        (*receiver)(LogLineOf(head, text, textSize));
}

void SetLogReceiver(LogReceiver receiver) {
    std::lock_guard lock(receiverMutex);
    Receiver() = receiver ? std::make_shared<const LogReceiver>(std::move(receiver)) : nullptr;
}

}  // namespace core

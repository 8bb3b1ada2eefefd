#pragma once
// A text in pieces, as the save record is kept between saves and handed to the store's writer.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// One piece of a text: its bytes, and what keeps them alive (a text of its own, or a longer
// text that they are part of, such as the text a record was read from).
struct TextPiece {
    std::shared_ptr<const void> owner;
    std::string_view text;
};

inline TextPiece PieceOf(std::shared_ptr<const std::string> text) {
    const std::string_view bytes = *text;
    return {std::move(text), bytes};
}

// The pieces of one text, in order.
using TextPieces = std::vector<TextPiece>;

}  // namespace core

#pragma once
// What the stored form's writer and reader share on a thread: the size of the last text written
// or read, from which the writer sizes its buffer, so that it seldom grows (a grown buffer is
// copied while the old one is still held).
#include <cstddef>

namespace stored_form {

std::size_t& ExpectedSize();

}  // namespace stored_form

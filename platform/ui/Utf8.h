#pragma once
// UTF-8 text as code points: labels and input fields count characters, not bytes, and never
// cut a character in half. Invalid bytes read as U+FFFD.
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

std::vector<char32_t> Decode(std::string_view text);
std::string Encode(char32_t codePoint);
std::string Encode(const std::vector<char32_t>& codePoints);
std::size_t Length(std::string_view text);

}  // namespace engine::utf8

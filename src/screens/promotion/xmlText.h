#pragma once
#include <pugixml.hpp>
#include <string>

namespace curavel {

// A child's text without the blanks around it, cut to what a screen can use.
inline std::string xmlText(const pugi::xml_node& parent, const char* child) {
    constexpr std::size_t kMost = 2048;
    std::string s = parent.child(child).child_value();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return s.substr(b, std::min(e - b, kMost));
}

}  // namespace curavel

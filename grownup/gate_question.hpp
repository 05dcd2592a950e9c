// The parent gate's question: a four-digit number written out in English words from the number
// words of its digits ("Two", "Three", "Four", "Five" -> "Two thousand three hundred and forty five").
#pragma once

#include <string>
#include <string_view>

namespace lumora {

// The thousands word keeps its capital; every other word is lower case. A number whose last three
// digits are zero ends in " thousand " with its blank.
std::string gateQuestionText(std::string_view thousands, std::string_view hundreds, std::string_view tens,
                             std::string_view units);

}  // namespace lumora

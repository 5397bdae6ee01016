// {{name}} substitution.
#include "assetc/SvgTemplate.h"

namespace assetc {

// Works in one pass from left to right: text before a hole is copied, then its value, and the scan
// resumes past the braces. In "a{{x}}b" open is 1, close is 4 and at becomes 6. Names match
// exactly, so spaces inside the braces count as part of the name.
Result<std::string> fillTemplate(std::string_view text, const TemplateValues& values, const std::string& file,
                                 const std::string& use)
{
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find("{{", at);
        if (open == std::string_view::npos) {
            out.append(text.substr(at));
            break;
        }
        const size_t close = text.find("}}", open + 2);
        if (close == std::string_view::npos)
            return BuildError{file, "has a '{{' that is never closed"};
        out.append(text.substr(at, open - at));
        const std::string name(text.substr(open + 2, close - open - 2));
        const auto value = values.find(name);
        if (value == values.end())
            return BuildError{file, "uses {{" + name + "}}, which " + use + " does not set"};
        // The value goes to the output and not back into the text, so a "{{" inside it stays
        // literal.
        out.append(value->second);
        at = close + 2;
    }
    return out;
}

} // namespace assetc

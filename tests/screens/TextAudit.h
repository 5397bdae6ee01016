// TextAudit: looks at every text a screen shows and names what a player would notice:
// a character drawn as the unknown-glyph box, a string-table key shown as it stands, an
// English text left on a screen of another language, and a text larger than its box,
// wider than the screen, wider than the button or panel that holds it or the plate it is
// laid on, or partly under a button drawn after it. It reads the
// scene as it stands and the packaged string tables; the tour (ScreenTour.h) calls it on
// each screen. An English text counts as left only when the language's own table does not
// hold it: a loanword the translator chose is not a fault, a fallback or a text the code
// or a layout wrote in English is.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace k2d {
class Node;
}

namespace korvane::test {

// One fault: where it is and what the text says.
struct TextFault {
    std::string screen;
    std::string path; // "/"-joined names from the scene; a nameless node by its kind
    std::string text;
    std::string what;
};

class TextAudit {
public:
    // The tables of the language in use (its file word) and of English, from the package.
    explicit TextAudit(const std::string& languageWord);

    // Every visible text below root (the running scene).
    [[nodiscard]] std::vector<TextFault> look(const std::string& screen, k2d::Node* root) const;

    [[nodiscard]] size_t keyCount() const { return english_.size(); }

private:
    void lookAt(const std::string& screen, k2d::Node* node, const std::string& path, float screenWidth,
                std::vector<TextFault>& faults) const;

    bool isEnglish_ = true;
    std::map<std::string, std::string> english_; // key -> text
    std::set<std::string> englishTexts_;
    std::set<std::string> ownTexts_; // the texts of the language's own table
};

// "german 720x1280 hub_home: HomeLayer/root/btn_play/title \"Play\": English left".
std::string describe(const std::string& language, const std::string& shape, const TextFault& fault);

} // namespace korvane::test

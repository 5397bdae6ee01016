// Device's locale on POSIX: the first locale variable that is set, in the order the C
// library consults them for messages. LANGUAGE may list several languages; the first wins.
#include <array>
#include <cstdlib>

#include "storage/Device.h"

namespace k2d {

std::string Device::systemLocale()
{
    static constexpr std::array<const char*, 4> kVariables{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : kVariables) {
        const char* value = std::getenv(name);
        if (value && *value) {
            std::string locale(value);
            return locale.substr(0, locale.find(':'));
        }
    }
    return "C";
}

} // namespace k2d

/*
 * Maps 1 and 2 to their languages and every other number to Unspecified.
 */
#include "host/ads/AppLanguage.h"

namespace host {

AppLanguage LanguageFromInt(std::int32_t value) {
    switch (value) {
    case 1: return AppLanguage::ChineseSimplified;
    case 2: return AppLanguage::English;
    default: return AppLanguage::Unspecified;
    }
}

} // namespace host

/*
 * Turns a download's failure code into a short fixed phrase; a value outside the enumeration falls
 * past the switch and reads as unknown.
 */
#include "engine/net/HttpClient.hpp"

namespace eng {

std::string_view describe(HttpFailure failure) {
    switch (failure) {
    case HttpFailure::None: return "none";
    case HttpFailure::BadUrl: return "bad address";
    case HttpFailure::Timeout: return "timed out";
    case HttpFailure::TooLarge: return "too large";
    case HttpFailure::RedirectRefused: return "redirect refused";
    case HttpFailure::Network: return "network error";
    }
    return "unknown";
}

} // namespace eng

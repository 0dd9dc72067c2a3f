#pragma once

#include <map>
#include <string>

namespace px {

// An error reported to a caller: a domain, a code and user information.
struct PXError {
    std::string domain;
    int code { 0 };
    std::map<std::string, std::string> userInfo;
};

}

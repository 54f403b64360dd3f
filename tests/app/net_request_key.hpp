#pragma once
// Requests that act once carry a request key; forms are compared without it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "net/Request.hpp"
#include "platform/http/Form.hpp"

namespace framelo::test {

inline bool isRequestKey(const std::string& key) {
    return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// The form without its request key, which must be there and be one.
inline fl::http::FormMap withoutKey(fl::http::FormMap form) {
    const auto it = form.find(std::string(kRequestKeyVar));
    EXPECT_TRUE(it != form.end() && isRequestKey(it->second)) << "no request key";
    if (it != form.end()) form.erase(it);
    return form;
}

}  // namespace framelo::test

#pragma once
// Requests that act once carry a request key; forms are compared without it.

#include <gtest/gtest.h>

#include <string>

#include "net/Request.hpp"
#include "platform/http/Form.hpp"

namespace framelo::test {

// The form without its request key, which must be there and be one.
inline fl::http::FormMap withoutKey(fl::http::FormMap form) {
    const auto it = form.find(std::string(kRequestKeyVar));
    EXPECT_TRUE(it != form.end() && isRequestKey(it->second)) << "no request key";
    if (it != form.end()) form.erase(it);
    return form;
}

}  // namespace framelo::test

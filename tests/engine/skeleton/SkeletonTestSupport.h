#pragma once
// Fixture reading and small helpers shared by the skeleton tests.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "eng/Atlas.h"
#include "eng/SkeletonData.h"
#include "eng/SkeletonJson.h"

namespace eng::test {

inline std::string fixturePath(const std::string& name) { return std::string(TEST_SOURCE_DIR) + "/fixtures/" + name; }

inline std::string readFixture(const std::string& name) {
    std::ifstream in(fixturePath(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::shared_ptr<const Atlas> parsedAtlas(const std::string& text) {
    auto parsed = parseAtlas(text);
    EXPECT_TRUE(parsed.atlas) << parsed.error;
    return parsed.atlas ? std::make_shared<Atlas>(parsed.atlas) : nullptr;
}

// Reads skeleton JSON that must load.
inline std::shared_ptr<const SkeletonData> load(const std::string& json, std::shared_ptr<const Atlas> atlas = nullptr,
                                                float scale = 1) {
    auto r = readSkeletonJson(json, std::move(atlas), scale);
    EXPECT_TRUE(r.data) << r.error;
    return r.data;
}

// The error text of skeleton JSON that must not load.
inline std::string loadError(const std::string& json) {
    auto r = readSkeletonJson(json, nullptr, 1);
    EXPECT_FALSE(r.data);
    return r.error;
}

}  // namespace eng::test

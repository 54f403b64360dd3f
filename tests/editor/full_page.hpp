/*
 * Builds one fixed page whose flat string lists hold each kind's objects one after another. The
 * lists come first, then the image texts are filled in by a loop, and the stacking order is
 * written last. The page is returned by value, so a test can change its copy and still compare
 * with a fresh one.
 */
#pragma once
// A page with every kind of object: 2 characters, 3 pets, 4 effects, 2 balloons with text,
// 15 image texts, a background and rain. The editor's tests and benchmarks draw it.

#include <string>

#include "page/PageData.hpp"

namespace framelo::test {

inline PageData fullPage() {
    PageData page;
    page.BgNum = {"2", "3", "1"};
    page.CharFrameData = {"2", "3", "4", "5", "1", "6", "2", "7", "5", "6", "3", "0", "1",
                          "5", "1", "2", "3", "2", "4", "3", "0", "0", "16", "0", "16", "2"};
    page.CharPosData = {"140", "300", "1.0", "1.0", "0", "340", "310", "-1.0", "1.0", "5"};
    page.PetData = {"101", "70", "420", "0.8", "0.8", "0", "201", "240", "430", "0.7", "0.7", "0",
                    "301", "410", "420", "-0.8", "0.8", "0"};
    page.EffectData = {"101", "90", "110", "0.7", "0.7", "0", "102", "400", "120", "0.7", "0.7", "10",
                       "201", "240", "60", "0.6", "0.6", "0", "202", "440", "330", "0.6", "0.6", "-10"};
    page.TextData = {"안녕, 오늘은 소풍 가는 날!", "130", "90", "1.0", "1.0", "0", "1", "1",
                     "와, 정말 신난다!", "350", "100", "0.9", "0.9", "-5", "2", "2"};
    for (int k = 1; k <= PageData::kImageTexts; ++k) {
        auto it = page.imageText(k);
        it[ImageTextEntry::imageTextFrameNum] = std::to_string(k);
        // Five columns 100 apart and three rows 55 apart: k = 7 lands at x 140, y 245.
        it[ImageTextEntry::x] = std::to_string(40 + (k - 1) % 5 * 100);
        it[ImageTextEntry::y] = std::to_string(190 + (k - 1) / 5 * 55);
        it[ImageTextEntry::scaleX] = it[ImageTextEntry::scaleY] = "0.4";
        // Cycles through 0, 8 and -8 for k = 1, 2 and 3.
        it[ImageTextEntry::rotation] = std::to_string((k % 3 - 1) * 8);
        it[ImageTextEntry::colorNum] = k % 4 == 0 ? "2" : "1";
    }
    // Listed from bottom to top, so the balloons pushed last lie over everything.
    page.DepthInfo = {"pet1", "pet2", "pet3", "char1", "char2", "effect1", "effect2", "effect3", "effect4"};
    for (int k = 1; k <= PageData::kImageTexts; ++k) page.DepthInfo.push_back(depthName(depthImageText, k));
    page.DepthInfo.push_back("text1");
    page.DepthInfo.push_back("text2");
    return page;
}

}  // namespace framelo::test

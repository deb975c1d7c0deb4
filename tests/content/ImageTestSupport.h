#pragma once

#include "DeviceImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// Images live on the heap, sized exactly, so that AddressSanitizer catches any
// access outside them.
inline std::unique_ptr<DeviceImage> PatternedImage()
{
    auto image = std::make_unique<DeviceImage>();
    for (int address = 0; address < DeviceImageSize; ++address)
        (*image)[address] = quint8(address * 7 + 3);
    return image;
}

// Passes when the images are equal; otherwise names the first differing address.
inline ::testing::AssertionResult SameImage(const DeviceImage &actual, const DeviceImage &expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    const auto differing = std::mismatch(actual.begin(), actual.end(), expected.begin());
    return ::testing::AssertionFailure()
        << "address " << (differing.first - actual.begin()) << " holds " << int(*differing.first)
        << ", expected " << int(*differing.second);
}

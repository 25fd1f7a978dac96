// SPDX-License-Identifier: MIT
// The least size of anything a finger taps, in stage units: 56 wide and 60 high are 44 CSS
// pixels each way once the 800 x 480 stage is stretched onto a 640 x 360 phone screen.
#pragma once

namespace tov {
constexpr double kMinTapW = 56, kMinTapH = 60;
}  // namespace tov

#pragma once

// std
#include <ctime>

// `time` as the user's local calendar time (the thread-safe localtime of each platform).
[[nodiscard]] std::tm LocalCalendarTime(std::time_t time);

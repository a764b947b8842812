/*
 * Converts through each platform's reentrant localtime, whose argument orders differ.
 */
#include "model/CalendarTime.h"

std::tm LocalCalendarTime(std::time_t time)
{
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &time);
#else
    localtime_r(&time, &local);
#endif
    return local;
}

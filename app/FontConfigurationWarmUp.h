// CFontConfigurationWarmUp: reads the system's font configuration on a thread
// of its own from the first line of the program. Qt would otherwise read it at
// the first font the window needs, and it is the longest single step of the
// start (tens of milliseconds); meanwhile Qt connects to the display.
#pragma once

#include <thread>

class CFontConfigurationWarmUp {
public:
    CFontConfigurationWarmUp();
    // Returns once the configuration has been read.
    void Wait();

private:
    std::jthread m_reader;
};

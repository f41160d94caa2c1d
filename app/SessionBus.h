// The desktop's session bus, through which the menus and the bridge to the
// screen readers find their peers; most desktops run one, some do not.
#pragma once

// True when the desktop runs a session bus that the program reaches without
// starting one: its address is announced, or the user's runtime folder holds
// its usual socket.
bool SessionBusRuns();

// Without a session bus, Qt's bridge to the screen readers would start one to
// ask it where they listen: a process of its own, some 10 ms before the
// window shows, left running after the program ends, on which no screen
// reader can be listening. Instead the bridge is told the screen readers'
// bus when the display names it, and otherwise is made at once without a
// bus. Call where no session bus runs, once the application object exists,
// before any window, while no other thread reads the environment.
void ConnectAccessibilityWithoutSessionBus();

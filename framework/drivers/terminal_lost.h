#pragma once

// Whether the terminal on fd has gone: hung up (its other end closed, as
// when an ssh login drops or a terminal window closes), or at the end of
// its input. A terminal that is there never reports a hangup, and in raw
// mode it reports input only while bytes wait to be read.
bool TerminalLost(int fd);

// ISINTERNET: whether the internet can be reached, by one TCP connection to
// a well-known public web server on port 80.
#pragma once

// True when the connection was made. Blocks for the lookup and the
// connection attempt, then dispatches the messages queued meanwhile.
bool ISINTERNET();

// The commands to the remote-control server: connect, and stop on exit.
#pragma once

// Stops, restarts and connects the remote-control server.
void ZELVAN();
// The exit question; true when the user confirmed (the server is then stopped).
bool IZLAZ();

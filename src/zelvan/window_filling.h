// Filling the main window with the client code and the workstation facts.
#pragma once

void POPUNI();

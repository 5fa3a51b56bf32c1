// Numbers handed to the socket functions: the whole part (cut toward zero)
// of a caller's double, brought into the width Windows Sockets takes.
#pragma once
#include <cstdint>
#include <optional>

// The low 16 bits of the port's whole part (80 + 65536 gives 80; -1 gives
// 65535). None for NaN and infinities, which name no port.
std::optional<std::uint16_t> PortBits(double port);

// The whole part as an int, held to the int range; NaN gives 0.
int WholeInt(double value);

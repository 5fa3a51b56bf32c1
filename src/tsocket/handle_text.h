// The handle text: how a socket handle travels between TSocket and the socket
// functions, as a text of its four bytes, least significant first.
//
// A 64-bit Windows SOCKET is 64 bits wide, but the handles Windows Sockets
// gives out fit in 32 bits, so the text carries the low 32 bits and reading
// zero-extends them. INVALID_SOCKET (all bits set, whatever the width) is
// written as the no-socket marker, four 0xFF bytes, and the marker reads back
// as INVALID_SOCKET.
#pragma once
#include <winsock2.h>

#include <cstddef>
#include <string>

constexpr std::size_t kHandleTextLength = 4;

// Four 0xFF bytes: the handle text of INVALID_SOCKET, "no socket".
const std::string& NoSocketMarker();

// The four-character text of a handle.
std::string MakeHandleText(SOCKET handle);

// Overwrites the first four characters of the text with the handle's bytes,
// zero bytes included; the rest of a longer text stays. A shorter text is
// first lengthened to four characters.
void WriteHandleText(std::string& text, SOCKET handle);

// The handle in the text's first four bytes; the rest of a longer text is
// ignored and the bytes missing from a shorter one read as zero.
SOCKET ReadHandleText(const std::string& text);

// The plain socket functions beneath TSocket: a thin layer over Windows
// Sockets 1.1. They keep no table of sockets: a socket exists for them only
// as the handle text the caller holds (tsocket/handle_text.h). Every outcome
// is in the result; no error code is read or given.
//
// Nothing works until SOCKETINIT has started Windows Sockets: until then every
// function but SOCKETINIT and SOCKETVERSION gives its failure result without
// calling Windows Sockets. Numbers are doubles whose whole part is used; an
// absent number (std::nullopt) is a missing argument.
#pragma once
#include <optional>
#include <string>
#include <vector>

// Starts Windows Sockets 1.1 and, when that worked, sets the started flag.
void SOCKETINIT();
// Ends the use of Windows Sockets when the started flag is set; the flag stays.
void SOCKETEXIT();
// "1.08".
std::string SOCKETVERSION();

// Creates a TCP socket and connects it to host (dotted IPv4 or a name) on
// the port's low 16 bits. The created socket is written into handleText
// whatever happened after it was made (it stays open, unconnected, on
// failure); the no-socket marker when none was made. handleText is not read.
bool SOCKETCONNECT(std::string& handleText, const std::string& host, std::optional<double> port);

// As SOCKETCONNECT, binding the new socket to the local address instead.
bool SOCKETBIND(std::string& handleText, const std::string& address, std::optional<double> port);

// Puts the socket into the listening state (absent backlog counts as 0) and
// waits without limit for one connection, whose handle text is written into
// acceptedText (the no-socket marker on every failure).
bool SOCKETLISTEN(const std::string& handleText, std::optional<double> backlog,
                  std::string& acceptedText);

// Sets the send time-out (milliseconds) unless it is absent or -1, then sends
// all of data in one call. True unless that call failed.
bool SOCKETSEND(const std::string& handleText, const std::string& data,
                std::optional<double> timeoutMs = std::nullopt);

// Receives once, at most buffer->size() bytes, and replaces *buffer by the
// bytes received. The receive time-out is set as for SOCKETSEND. Gives the
// count, 0 on every failure: a handle text not of exactly four characters, a
// null buffer (not passed by reference), an empty buffer (left untouched,
// nothing set or received), a closed connection, an error or a time-out.
int SOCKETRECEIVE(const std::string& handleText, std::string* buffer,
                  std::optional<double> timeoutMs = std::nullopt);

// Closes the socket and writes the no-socket marker into handleText in every
// case. False, without calling Windows Sockets, for the marker.
bool SOCKETCLOSE(std::string& handleText);

// The local host name, "" on failure or when it does not fit 80 bytes.
std::string SOCKETLOCALNAME();

// The dotted IPv4 addresses of the local host name in the resolver's order,
// empty on failure.
std::vector<std::string> SOCKETLOCALADDRESS();

#pragma once
// The entry points of libPacket.so, the packet security library (sdk/packet/PACKET.md describes the
// protocol). The host does not link the library; it opens it by name and looks these up one by one
// (PacketLibrary). The dev server and the tests link it for the server-side mirror.
//
// Client side: five entry points over one process-wide state, serialised by one lock inside the
// library, so the main thread and the network thread may call them at the same time.
// Server side: one session per connection (its own key, send counter and receive window), each
// serialised by a lock of its own.

#include <stdint.h>

#if defined(PACKET_BUILDING_LIBRARY)
#define PACKET_API __attribute__((visibility("default")))
#else
#define PACKET_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Packets encrypted or decrypted after this returns use the key derived from dwPacketKey (0 until the
// first call). Counters and the receive window are kept.
PACKET_API void SetPacketKey(uint32_t dwPacketKey);
// Starts a connection afresh, in the state a server gives a new connection: the packet key goes back
// to 0, and the send counter, the receive window and the received-packet count go back to 0.
PACKET_API void ResetLoginSafetyData(void);
// Counts one received packet (statistics only).
PACKET_API void AddLoginRecvPacketCount(void);
// Turns the plain packet in pcbDataBuffer[0, wDataSize) into its wire form in place and returns the
// wire length (wDataSize + 24). Returns 0 and leaves the buffer untouched when wDataSize < 8 or the
// wire form would not fit wBufferSize or 65535 bytes.
PACKET_API uint16_t LoginEncryptBuffer(uint8_t* pcbDataBuffer, uint16_t wDataSize, uint16_t wBufferSize);
// Restores the plain packet from the wire packet in pcbDataBuffer[0, wDataSize) in place and returns
// its length (wDataSize - 24). Returns -1 for a packet that is too short, altered, replayed or too old;
// a packet whose tag does not verify leaves no decrypted byte behind.
PACKET_API int32_t LoginCrevasseBuffer(uint8_t* pcbDataBuffer, uint16_t wDataSize);

// The server-side mirror: decrypts what clients send, encrypts what they receive.
typedef struct PacketServerSession PacketServerSession;

// A session for one connection, keyed by dwPacketKey. Null only when memory runs out.
PACKET_API PacketServerSession* PacketServerCreate(uint32_t dwPacketKey);
PACKET_API void PacketServerDestroy(PacketServerSession* session);
// Hands out a new key: packets encrypted after this use it; the previous key is still accepted on
// receipt until the first packet under the new key verifies. Call it after encrypting the packet
// that carries the new key to the client.
PACKET_API void PacketServerSetPacketKey(PacketServerSession* session, uint32_t dwPacketKey);
// The same contracts as LoginEncryptBuffer and LoginCrevasseBuffer, in the other direction.
PACKET_API uint16_t PacketServerEncryptBuffer(PacketServerSession* session, uint8_t* pcbDataBuffer,
                                              uint16_t wDataSize, uint16_t wBufferSize);
PACKET_API int32_t PacketServerCrevasseBuffer(PacketServerSession* session, uint8_t* pcbDataBuffer,
                                              uint16_t wDataSize);

#ifdef __cplusplus
}
#endif

#ifndef VN_COM_H
#define VN_COM_H

/* The plug-and-play receiver on the host line. It sees the line's bytes
 * between Modbus frames (the Modbus slave's custom byte receiver 0) and
 * takes out the frames that begin with 0xF8: byte 1 the command, byte 2
 * the frame's total length, then the payload. The receive interrupt only
 * collects a frame; the main loop answers it in vn_com_poll, as it answers
 * Modbus requests in eMBPoll, so that the module EEPROM's commands, which
 * take milliseconds, never hold the interrupt while bytes arrive. A reply
 * is 0xF8, the command, the payload length, the payload. */

#include "vn/stdtypes.h"

#include <stdbool.h>

/* Sends one byte on the host line, waiting until it is taken; non-zero
 * when the line failed. */
typedef int8_t (*vn_com_sender_t)(uint8_t byte);

/* Starts the receiver, idle, replying through `send`, and puts it in front
 * of the Modbus slave as its custom byte receiver 0. */
void vn_com_init(vn_com_sender_t send);
/* Takes the receiver away from the Modbus slave and stops replying. */
void vn_com_done(void);
/* True when the byte belongs to a plug-and-play frame (or is a lone 0xF9)
 * and must not reach Modbus. Runs in the receive interrupt. */
bool vn_com_byteReceived(uint8_t byte);
/* Answers the frame the receiver has completed since the last call, if
 * any; of several, the last. Called from the main loop only, never beside
 * PnP_update. */
void vn_com_poll(void);

#endif /* VN_COM_H */

/* The plug-and-play receiver: a state per frame byte, the reply sent as
 * soon as the frame is complete. There is no time-out: after an incomplete
 * frame the next bytes complete it. */

#include "vn/com.h"

#include "vn/modbus/mb.h"
#include "vn/pnp.h"

#define COM_FRAME_START 0xF8U
/* Dropped between frames without reply. */
#define COM_IGNORED 0xF9U
#define COM_FRAME_SIZE 64U

#define COM_QUERY_MODULES 2U
#define COM_READ_IDENTIFIER 3U
#define COM_WRITE_IDENTIFIER 4U
/* A write request shorter than this has no identifier: answered at once. */
#define COM_WRITE_MIN_LENGTH 5U

enum com_state { COM_IDLE, COM_COMMAND, COM_LENGTH, COM_IDENTIFIER_HIGH, COM_IDENTIFIER_LOW };

static uint8_t com_frame[COM_FRAME_SIZE];
static enum com_state com_state = COM_IDLE;
static vn_com_sender_t com_send;

/* The Modbus slave's first custom byte receiver: it sees the line's bytes
 * between Modbus frames before the slave does. */
#define COM_RECEIVER_INDEX 0U

void vn_com_init(vn_com_sender_t send) {
    com_state = COM_IDLE;
    com_send = send;
    eMBSetCustomByteReceivedCb(COM_RECEIVER_INDEX, vn_com_byteReceived);
}

void vn_com_done(void) {
    eMBSetCustomByteReceivedCb(COM_RECEIVER_INDEX, 0);
    com_send = 0;
}

static void com_reply(void (*fill)(uint8_t* frame, uint8_t* length)) {
    uint8_t length = 2;
    uint8_t i;
    if (fill) {
        fill(com_frame, &length);
    } else {
        com_frame[2] = 0;
        length = 3;
    }
    for (i = 0; i < length && com_send != 0; ++i)
        if (com_send(com_frame[i]) != 0)
            break;
}

static void com_lengthReceived(void) {
    com_state = COM_IDLE;
    switch (com_frame[1]) {
    case COM_QUERY_MODULES:
        com_reply(PnP_get_packet);
        break;
    case COM_READ_IDENTIFIER:
        com_reply(PnP_readExternalModuleId);
        break;
    case COM_WRITE_IDENTIFIER:
        if (com_frame[2] < COM_WRITE_MIN_LENGTH)
            com_reply(0);
        else
            com_state = COM_IDENTIFIER_HIGH;
        break;
    default:
        com_reply(0);
        break;
    }
}

bool vn_com_byteReceived(uint8_t byte) {
    switch (com_state) {
    case COM_IDLE:
        if (byte == COM_FRAME_START) {
            com_frame[0] = byte;
            com_state = COM_COMMAND;
        }
        return byte == COM_FRAME_START || byte == COM_IGNORED;
    case COM_COMMAND:
        com_frame[1] = byte;
        com_state = COM_LENGTH;
        break;
    case COM_LENGTH:
        com_frame[2] = byte;
        com_lengthReceived();
        break;
    case COM_IDENTIFIER_HIGH:
        com_frame[3] = byte;
        com_state = COM_IDENTIFIER_LOW;
        break;
    case COM_IDENTIFIER_LOW:
        com_frame[4] = byte;
        com_state = COM_IDLE;
        com_reply(PnP_writeExternalModuleId);
        break;
    }
    return true;
}

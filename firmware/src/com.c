/* The plug-and-play receiver: a state per frame byte in the receive
 * interrupt, the reply from the main loop. There is no time-out: after an
 * incomplete frame the next bytes complete it. */

#include "vn/com.h"

#include "vn/interrupts.h"
#include "vn/modbus/mb.h"
#include "vn/pnp.h"

#include <string.h>

#define COM_FRAME_START 0xF8U
/* Dropped between frames without reply. */
#define COM_IGNORED 0xF9U
/* A reply is built in place of its request. */
#define COM_FRAME_SIZE 64U
/* Start, command, length and the two identifier bytes of a write: all of a
 * request that is kept. */
#define COM_REQUEST_SIZE 5U

#define COM_QUERY_MODULES 2U
#define COM_READ_IDENTIFIER 3U
#define COM_WRITE_IDENTIFIER 4U
/* A write request shorter than this has no identifier: it ends at its
 * length byte. */
#define COM_WRITE_MIN_LENGTH 5U

enum com_state { COM_IDLE, COM_COMMAND, COM_LENGTH, COM_IDENTIFIER_HIGH, COM_IDENTIFIER_LOW };

/* The interrupt's: the request being received. */
static uint8_t com_receiving[COM_REQUEST_SIZE];
static enum com_state com_state = COM_IDLE;
/* Handed from the interrupt to the main loop: the last complete request,
 * until vn_com_poll takes it. A newer one replaces it, as the PC has moved
 * on. */
static uint8_t com_request[COM_REQUEST_SIZE];
static volatile uint8_t com_requestWaiting;
static vn_com_sender_t com_send;

/* The Modbus slave's first custom byte receiver: it sees the line's bytes
 * between Modbus frames before the slave does. */
#define COM_RECEIVER_INDEX 0U

void vn_com_init(vn_com_sender_t send) {
    com_state = COM_IDLE;
    com_requestWaiting = 0;
    com_send = send;
    eMBSetCustomByteReceivedCb(COM_RECEIVER_INDEX, vn_com_byteReceived);
}

void vn_com_done(void) {
    eMBSetCustomByteReceivedCb(COM_RECEIVER_INDEX, 0);
    com_requestWaiting = 0;
    com_send = 0;
}

static void com_requestComplete(void) {
    com_state = COM_IDLE;
    memcpy(com_request, com_receiving, COM_REQUEST_SIZE);
    com_requestWaiting = 1;
}

bool vn_com_byteReceived(uint8_t byte) {
    switch (com_state) {
    case COM_IDLE:
        if (byte == COM_FRAME_START) {
            com_receiving[0] = byte;
            com_state = COM_COMMAND;
        }
        return byte == COM_FRAME_START || byte == COM_IGNORED;
    case COM_COMMAND:
        com_receiving[1] = byte;
        com_state = COM_LENGTH;
        break;
    case COM_LENGTH:
        com_receiving[2] = byte;
        if (com_receiving[1] == COM_WRITE_IDENTIFIER && byte >= COM_WRITE_MIN_LENGTH)
            com_state = COM_IDENTIFIER_HIGH;
        else
            com_requestComplete();
        break;
    case COM_IDENTIFIER_HIGH:
        com_receiving[3] = byte;
        com_state = COM_IDENTIFIER_LOW;
        break;
    case COM_IDENTIFIER_LOW:
        com_receiving[4] = byte;
        com_requestComplete();
        break;
    }
    return true;
}

/* The reply, built in `frame` in place of the request. */
static void com_reply(uint8_t* frame, void (*fill)(uint8_t* frame, uint8_t* length)) {
    uint8_t length = 2;
    uint8_t i;
    if (fill) {
        fill(frame, &length);
    } else {
        frame[2] = 0;
        length = 3;
    }
    for (i = 0; i < length && com_send != 0; ++i)
        if (com_send(frame[i]) != 0)
            break;
}

static void com_serve(uint8_t* frame) {
    switch (frame[1]) {
    case COM_QUERY_MODULES:
        com_reply(frame, PnP_get_packet);
        break;
    case COM_READ_IDENTIFIER:
        com_reply(frame, PnP_readExternalModuleId);
        break;
    case COM_WRITE_IDENTIFIER:
        com_reply(frame, frame[2] < COM_WRITE_MIN_LENGTH ? 0 : PnP_writeExternalModuleId);
        break;
    default:
        com_reply(frame, 0);
        break;
    }
}

void vn_com_poll(void) {
    uint8_t frame[COM_FRAME_SIZE];
    uint8_t waiting;
    uint32_t mask = popInterrupts();
    disableInterrupts();
    waiting = com_requestWaiting;
    if (waiting) {
        memcpy(frame, com_request, COM_REQUEST_SIZE);
        com_requestWaiting = 0;
    }
    pushInterrupts(mask);
    if (waiting)
        com_serve(frame);
}

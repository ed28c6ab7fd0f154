/* Drives the board's Modbus slave frame by frame, as the line brings the
 * frames: the file named by the one argument holds one frame a line, in
 * hexadecimal; each is received byte by byte, followed by the silence that
 * ends a frame and the main loop's poll. One line is printed per frame: the
 * reply in hexadecimal, or "-" when the slave sent nothing. The slave runs on
 * a port without a line, at slave address 1, over the register map of the
 * build it is linked with. */

#include "vn/hostline.h"
#include "vn/modbus/mb.h"
#include "vn/modbus/mbrtu.h"
#include "vn/modbus/registermap.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* More than a frame: a reply that overruns it shows as too long. */
#define DRIVER_REPLY_MAX 300
#define DRIVER_LINE_MAX 4096

static uint8_t driver_received;
static bool driver_receiving;
static bool driver_transmitting;
static bool driver_timerRunning;
static uint8_t driver_reply[DRIVER_REPLY_MAX];
static size_t driver_replyLength;

static int8_t driver_open(void* device, uint32_t baudRate, eMBParity parity, uint16_t silence_us) {
    (void)device;
    (void)baudRate;
    (void)parity;
    (void)silence_us;
    return 0;
}

static void driver_enable(void* device, bool receive, bool transmit) {
    (void)device;
    driver_receiving = receive;
    driver_transmitting = transmit;
}

static void driver_putByte(void* device, uint8_t byte) {
    (void)device;
    if (driver_replyLength < DRIVER_REPLY_MAX)
        driver_reply[driver_replyLength++] = byte;
}

static uint8_t driver_getByte(void* device) {
    (void)device;
    return driver_received;
}

static void driver_startTimer(void* device) {
    (void)device;
    driver_timerRunning = true;
}

static void driver_stopTimer(void* device) {
    (void)device;
    driver_timerRunning = false;
}

/* One frame at a time: nothing interrupts the slave. */
static void driver_noCriticalSection(void* device) {
    (void)device;
}

static const vn_mb_portOps_t driver_operations = {
    driver_open,      driver_enable,   driver_putByte,           driver_getByte,
    driver_startTimer, driver_stopTimer, driver_noCriticalSection, driver_noCriticalSection,
};
static const vn_mb_port_t driver_port = {&driver_operations, 0};

static void driver_silence(void) {
    if (driver_timerRunning)
        xMBRTUTimerT35Expired();
}

/* The frame's bytes, the silence, the poll and the reply's bytes. */
static void driver_exchange(const uint8_t* frame, size_t length) {
    size_t i;
    int taken;
    for (i = 0; i < length; ++i) {
        if (driver_receiving) {
            driver_received = frame[i];
            xMBRTUReceiveFSM();
        }
    }
    driver_silence();
    driver_replyLength = 0;
    eMBPoll();
    for (taken = 0; driver_transmitting && taken <= DRIVER_REPLY_MAX; ++taken)
        xMBRTUTransmitFSM();
}

static size_t driver_parse(const char* text, uint8_t* bytes, size_t size) {
    size_t length = 0;
    unsigned value;
    int used;
    while (length < size && sscanf(text, "%2x%n", &value, &used) == 1) {
        bytes[length++] = (uint8_t)value;
        text += used;
    }
    return length;
}

int main(int argc, char** argv) {
    static char line[DRIVER_LINE_MAX];
    static uint8_t frame[DRIVER_LINE_MAX / 2];
    FILE* frames;
    if (argc != 2 || (frames = fopen(argv[1], "r")) == NULL)
        return 2;
    modbus_init();
    if (eMBInit(MB_RTU, 1, &driver_port, VN_HOST_LINE_BAUD_RATE, MB_PAR_NONE) != MB_ENOERR ||
        eMBEnable() != MB_ENOERR)
        return 3;
    /* The first silence after the start. */
    driver_silence();
    while (fgets(line, sizeof line, frames) != NULL) {
        size_t i;
        driver_exchange(frame, driver_parse(line, frame, sizeof frame));
        if (driver_replyLength == 0)
            printf("-");
        for (i = 0; i < driver_replyLength; ++i)
            printf("%02X", driver_reply[i]);
        printf("\n");
    }
    fclose(frames);
    return 0;
}

/* Drives the holding-register callback of a service or debug build as the
 * Modbus slave does, one argument a request, and prints one line for each:
 *   r,ADDRESS,COUNT           read COUNT registers: "ok" and the words, or "refused"
 *   w,ADDRESS,WORD[,WORD...]  write the words: "ok" or "refused"
 *   enter,STATE / leave       the generated chart's debug markers: "done"
 *   frozen / terminated       the freeze counter, the terminate command's mark
 *   ports                     the variables, as driver_printPorts shows them
 * Addresses and words are hexadecimal protocol values. */

#include "vn/modbus/mb.h"
#include "vn/program.h"
#include "vn/remote/debug.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Defined beside the generated configuration by the test. */
void driver_printPorts(void);

/* More than the protocol's 125 registers of one read. */
#define DRIVER_MAX_REGISTERS 128

static void driver_access(eMBRegisterMode mode) {
    uint8_t buffer[2 * DRIVER_MAX_REGISTERS];
    uint16_t address = (uint16_t)strtoul(strtok(NULL, ","), NULL, 16);
    uint16_t count = 0;
    char* word;
    memset(buffer, 0xAA, sizeof buffer);
    if (mode == MB_REG_READ) {
        count = (uint16_t)strtoul(strtok(NULL, ","), NULL, 10);
    } else {
        while ((word = strtok(NULL, ",")) != NULL && count < DRIVER_MAX_REGISTERS) {
            unsigned long value = strtoul(word, NULL, 16);
            buffer[2 * count] = (uint8_t)(value >> 8);
            buffer[2 * count + 1] = (uint8_t)value;
            ++count;
        }
    }
    if (eMBRegHoldingCB(buffer, (uint16_t)(address + 1), count, mode) != MB_ENOERR) {
        printf("refused\n");
        return;
    }
    printf("ok");
    if (mode == MB_REG_READ) {
        uint16_t i;
        for (i = 0; i < count; ++i)
            printf(" %02X%02X", buffer[2 * i], buffer[2 * i + 1]);
    }
    printf("\n");
}

int main(int argc, char** argv) {
    int i;
    for (i = 1; i < argc; ++i) {
        char* command = strtok(argv[i], ",");
        if (strcmp(command, "r") == 0) {
            driver_access(MB_REG_READ);
        } else if (strcmp(command, "w") == 0) {
            driver_access(MB_REG_WRITE);
        } else if (strcmp(command, "enter") == 0) {
            vn_debug_enterState((unsigned int)strtoul(strtok(NULL, ","), NULL, 10));
            printf("done\n");
        } else if (strcmp(command, "leave") == 0) {
            vn_debug_leaveState();
            printf("done\n");
        } else if (strcmp(command, "frozen") == 0) {
            printf("frozen %u\n", (unsigned)vn_program_frozen);
        } else if (strcmp(command, "terminated") == 0) {
            printf("terminated %u\n", (unsigned)vn_debug_isTerminated());
        } else if (strcmp(command, "ports") == 0) {
            driver_printPorts();
        } else {
            return 2;
        }
    }
    return 0;
}

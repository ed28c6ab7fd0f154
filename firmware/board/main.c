/* The board program's fixed skeleton: the start-up of the runtime and the
 * main loop that steps the generated chart. */

#include "vn/com.h"
#include "vn/console.h"
#include "vn/display.h"
#include "vn/eeprom.h"
#include "vn/hostline.h"
#include "vn/mbport.h"
#include "vn/modbus/mb.h"
#include "vn/modbus/registermap.h"
#include "vn/pnp.h"
#include "vn/port.h"
#include "vn/power.h"
#include "vn/program.h"
#include "vn/remote/debug.h"
#include "vn/skeleton.h"
#include "vn/spi.h"
#include "vn/system.h"
#include "vn/timer/alarm_inst.h"
#include "vn/timer/deltat.h"
#include "vn/timer/timer.h"
#include "vn/uart.h"

#define SYSTEM_TICK_US 500U
#define CONSOLE_BAUD_RATE 9600U
#define DISPLAY_BUS 2U

/* The system tick: alarms and deltaT count it. */
static void timer0_update(void) {
    vn_alarm_update(&vn_alarm0);
    vn_deltaT_update(&vn_deltaT0);
}

/* Ports by number, as generated code passes them: 0 is port A. */
#define SKELETON_PORT_A 0U
#define SKELETON_PORT_C 2U

/* The debugger's number of the project itself. */
#define SKELETON_PROJECT_STATE 1U

/* A push-pull output driven high. */
static void skeleton_outputHigh(uint8_t port, uint8_t pin) {
    set_gpio_pin(port, pin, 1);
    set_gpio_pin_to_output(port, pin);
}

/* Plug-and-play replies go out on the host line, from the main loop. */
static int8_t skeleton_sendToHost(uint8_t byte) {
    return vn_uart_transChar(&vn_uart1, byte);
}

/* What the main loop serves on every pass, also while frozen and after
 * the chart has ended. */
static void skeleton_serviceModules(void) {
    PnP_update();
    vn_power_update();
}

/* What came in on the host line, Modbus requests and module frames, served
 * outside the receive interrupt; also the period wait's callback. */
static void skeleton_serveHost(void) {
    eMBPoll();
    vn_com_poll();
}

static void skeleton_start(void) {
    system_init();
    gpio_enable();
    vn_power_init();
    /* The display is initialised and left dark: a program that draws
     * switches it on. */
    vn_display_powerup();
    vn_display_on();
    vn_display_off();
    vn_display_powerdown();
    vn_spi_done(DISPLAY_BUS);
    ConsoleInit(&vn_uart2, CONSOLE_BAUD_RATE);
    modbus_init();
    vn_timer_init(&vn_timer0, 1, SYSTEM_TICK_US, VN_TIMER_PERIODIC, timer0_update);
    vn_timer_start(&vn_timer0);
    vn_alarm_init(&vn_alarm0, &vn_timer0);
    vn_deltaT_init(&vn_deltaT0, &vn_timer0);
    vn_eeprom_init();
    eMBInit(MB_RTU, modbus_slave_address, &vn_mbport_uart1, VN_HOST_LINE_BAUD_RATE, MB_PAR_NONE);
    vn_com_init(skeleton_sendToHost);
    eMBEnable();
    /* While the chart runs, the host line is served in the idle end of each
     * period. */
    syncedExec_callback = skeleton_serveHost;
    skeleton_outputHigh(SKELETON_PORT_A, 4);
    skeleton_outputHigh(SKELETON_PORT_C, 8);
}

int main(void) {
    vn_sfc_itemCallback_t item = 0;

    skeleton_start();
#ifdef DEBUG_ENABLE
    /* The debugger checks the program identifier before the first step. */
    vn_debug_command(VN_DEBUG_COMMAND_STOP);
    /* The project's own state is the bottom of the debugger's stack, under
     * the chart's steps; the project level numbers nothing else, so it is 1. */
    vn_debug_enterState(SKELETON_PROJECT_STATE);
#endif
    do {
        /* A freeze takes effect between chart steps, while Modbus, module
         * detection and power handling go on; the debugger's terminate
         * ends the chart there. */
        while (vn_program_isFrozen() && !vn_debug_isTerminated()) {
            skeleton_serveHost();
            skeleton_serviceModules();
        }
        if (vn_debug_isTerminated()) {
            sfc_stop(item);
            break;
        }
        item = sfc_step(item);
        if (item != 0) {
            vn_display_writeMem();
            vn_display_set_changed(0);
        }
        skeleton_serviceModules();
    } while (item != 0);

    /* The chart has ended. */
#ifdef DEBUG_ENABLE
    vn_debug_leaveState();
#endif
    vn_display_powerdown();
    for (;;) {
        skeleton_serveHost();
        skeleton_serviceModules();
    }
}

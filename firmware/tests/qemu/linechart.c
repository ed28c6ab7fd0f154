/* A chart in the form the code generator writes, whose first step reports
 * the divider that the skeleton's start-up left in USART1's baud-rate
 * register, then ends QEMU: the board's end of the line to the PC. */

#include "report.h"
#include "stm32f1/usart.h"
#include "vn/skeleton.h"

vn_syncedExec_handle_t syncedExec_handle;
vn_syncedExec_callback_t syncedExec_callback = 0;
const uint8_t modbus_slave_address = 1;

vn_sfc_itemCallback_t sfc_step(vn_sfc_itemCallback_t current) {
    uint32_t divider = USART1_BRR;
    (void)current;
    report_open();
    report_print("brr ");
    report_printNumber(divider);
    report_print("\n");
    report_exit();
    return 0;
}

void sfc_stop(vn_sfc_itemCallback_t current) {
    (void)current;
}

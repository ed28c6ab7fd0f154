#ifndef VN_SKELETON_H
#define VN_SKELETON_H

/* What the board program's fixed skeleton (main) takes from the code
 * generated for a project. */

#include "vn/codegen.h"
#include "vn/timer/syncedexec.h"

/* Runs the current chart item function, or the chart's first step when
 * `current` is null, and returns the item function to run next (null when
 * the chart has ended). */
vn_sfc_itemCallback_t sfc_step(vn_sfc_itemCallback_t current);
/* Stops the step whose step function `current` is, as its transition would;
 * nothing for any other item. */
void sfc_stop(vn_sfc_itemCallback_t current);

/* The period slot shared by the dataflow programs, and what their steps run
 * while they wait for the end of a period: main sets it to the Modbus poll. */
extern vn_syncedExec_handle_t syncedExec_handle;
extern vn_syncedExec_callback_t syncedExec_callback;

/* The address the board's Modbus slave answers at (1 to 247), from the
 * project's Modbus settings (the platform's template modbus.xml). */
extern const uint8_t modbus_slave_address;

#endif /* VN_SKELETON_H */

/*
 * Interface of a chart run by repeated calls: each start or step function returns the function to
 * call next, which the caller hands back to sfc_step, beginning with null.
 */
#ifndef _SFC_SFC_H_
#define _SFC_SFC_H_

#include "vn/codegen.h"

/* Forward declarations */
vn_sfc_itemCallback_t sfc_step (vn_sfc_itemCallback_t current);
void sfc_stop (vn_sfc_itemCallback_t current);

vn_sfc_itemCallback_t start_sfcitem_simple_init (void);
vn_sfc_itemCallback_t step_sfcitem_simple_init (void);
void stop_sfcitem_simple_init (void);

vn_sfc_itemCallback_t start_sfcitem_simple_run (void);
vn_sfc_itemCallback_t step_sfcitem_simple_run (void);
void stop_sfcitem_simple_run (void);

/* No stop function, since this step runs no subprogram to finalize. */
vn_sfc_itemCallback_t start_sfcitem_simple_fast (void);
vn_sfc_itemCallback_t step_sfcitem_simple_fast (void);

vn_sfc_itemCallback_t start_sfcitem_jump (void);
vn_sfc_itemCallback_t start_sfcitem_simple_idle (void);
vn_sfc_itemCallback_t step_sfcitem_simple_idle (void);

/* Enters simple_run within the same call, so a jump is never the current item afterwards. */
vn_sfc_itemCallback_t start_sfcitem_jump2 (void);

#endif /* #ifndef _SFC_SFC_H_ */

#include "sdf/global.h"
#include "sdf/sdfmodel_step1/sdf.h"
#include "vn/stdtypes.h"
#include "sfc/sfc.h"

/* Execute one step of the SFC */
vn_sfc_itemCallback_t sfc_step (vn_sfc_itemCallback_t current) {
	/* When the program starts, set the next
	 * function to call to the init state.
	 */
	if (!current) {
		current = (vn_sfc_itemCallback_t)&start_sfcitem_simple_init;
	}

	return (vn_sfc_itemCallback_t)current();
}

/* Stop the step whose step() function is the current item, if any */
void sfc_stop (vn_sfc_itemCallback_t current) {
	if (current == (vn_sfc_itemCallback_t)&step_sfcitem_simple_init) {
		stop_sfcitem_simple_init();
	}
}

vn_sfc_itemCallback_t start_sfcitem_simple_init (void) {
	/* Call the SDF's initialization procedure (deadline 10ms) */
	start_sdfmodel_step1(10000);

	/* Directly call the step() function */
	return step_sfcitem_simple_init();
}

void stop_sfcitem_simple_init (void) {
	/* Call the SDF's finalization procedure */
	stop_sdfmodel_step1();
}

vn_sfc_itemCallback_t step_sfcitem_simple_init (void) {
	/* Call the SDF's step procedure */
	step_sdfmodel_step1();

	if (port_1) {
		/* Return the address of the next item's start() function */
		stop_sfcitem_simple_init();
		return (vn_sfc_itemCallback_t)&start_sfcitem_jump;
	} else {
		/* Return the address of the step() function */
		return (vn_sfc_itemCallback_t)&step_sfcitem_simple_init;
	}
}

vn_sfc_itemCallback_t start_sfcitem_jump (void) {
	/* Directly call the jump target's SDF start() procedure */
	return start_sfcitem_simple_init();
}

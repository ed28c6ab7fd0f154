#include "sdf/global.h"
#include "vn/remote/debug.h"
#include "sdf/sdfmodel_init/sdf.h"
#include "sdf/sdfmodel_drive/sdf.h"
#include "vn/stdtypes.h"
#include "sfc/sfc.h"

/* How an integer relates to a real number: 1 less, 2 equal, 4 greater, 0 no order */
static unsigned int expr_order_i64_f64 (int64_t a, double b) {
	int64_t whole;

	if (b != b) {
		return 0u;
	}
	if (b >= 9223372036854775808.0) {
		return 1u;
	}
	if (b < -9223372036854775808.0) {
		return 4u;
	}
	whole = (int64_t)b;
	if (a != whole) {
		return a < whole ? 1u : 4u;
	}
	return (double)whole < b ? 1u : ((double)whole > b ? 4u : 2u);
}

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
	if (current == (vn_sfc_itemCallback_t)&step_sfcitem_simple_run) {
		stop_sfcitem_simple_run();
	}
}

vn_sfc_itemCallback_t start_sfcitem_simple_init (void) {
	vn_debug_enterState(1);

	/* Call the SDF's initialization procedure (deadline 10ms) */
	start_sdfmodel_init(10000);

	/* Directly call the step() function */
	return step_sfcitem_simple_init();
}

void stop_sfcitem_simple_init (void) {
	/* Call the SDF's finalization procedure */
	stop_sdfmodel_init();

	vn_debug_leaveState(/*1*/);
}

vn_sfc_itemCallback_t step_sfcitem_simple_init (void) {
	/* Call the SDF's step procedure */
	step_sdfmodel_init();

	if (port_1) {
		/* Return the address of the next item's start() function */
		stop_sfcitem_simple_init();
		return (vn_sfc_itemCallback_t)&start_sfcitem_simple_run;
	} else {
		/* Return the address of the step() function */
		return (vn_sfc_itemCallback_t)&step_sfcitem_simple_init;
	}
}

vn_sfc_itemCallback_t start_sfcitem_simple_run (void) {
	vn_debug_enterState(2);

	/* Call the SDF's initialization procedure (deadline 2s) */
	start_sdfmodel_drive(2500000);

	/* Directly call the step() function */
	return step_sfcitem_simple_run();
}

void stop_sfcitem_simple_run (void) {
	/* Call the SDF's finalization procedure */
	stop_sdfmodel_drive();

	vn_debug_leaveState(/*2*/);
}

vn_sfc_itemCallback_t step_sfcitem_simple_run (void) {
	/* Call the SDF's step procedure */
	step_sdfmodel_drive();

	if ((expr_order_i64_f64(port_2, 2.5f) & 4u) != 0u) {
		/* Return the address of the next item's start() function */
		stop_sfcitem_simple_run();
		return (vn_sfc_itemCallback_t)&start_sfcitem_simple_fast;
	} else if (port_3 && (expr_order_i64_f64(port_2, 0.0f) & 1u) != 0u) {
		/* Return the address of the next item's start() function */
		stop_sfcitem_simple_run();
		return (vn_sfc_itemCallback_t)&start_sfcitem_simple_idle;
	} else {
		/* Return the address of the step() function */
		return (vn_sfc_itemCallback_t)&step_sfcitem_simple_run;
	}
}

vn_sfc_itemCallback_t start_sfcitem_simple_fast (void) {
	/* No subprogram assigned */

	/* Directly call the step() function */
	return step_sfcitem_simple_fast();
}

vn_sfc_itemCallback_t step_sfcitem_simple_fast (void) {
	/* None or empty subprogram, hence no step procedure to be called */

	if (1) {
		/* Return the address of the next item's start() function */
		return (vn_sfc_itemCallback_t)&start_sfcitem_jump;
	} else {
		/* Return the address of the step() function */
		return (vn_sfc_itemCallback_t)&step_sfcitem_simple_fast;
	}
}

vn_sfc_itemCallback_t start_sfcitem_jump (void) {
	/* Directly call the jump target's SDF start() procedure */
	return start_sfcitem_simple_init();
}
vn_sfc_itemCallback_t start_sfcitem_simple_idle (void) {
	/* No subprogram assigned */

	/* Directly call the step() function */
	return step_sfcitem_simple_idle();
}

vn_sfc_itemCallback_t step_sfcitem_simple_idle (void) {
	/* None or empty subprogram, hence no step procedure to be called */

	/* No transition follows: go on with the next item */
	return (vn_sfc_itemCallback_t)&start_sfcitem_jump2;
}

vn_sfc_itemCallback_t start_sfcitem_jump2 (void) {
	/* Directly call the jump target's SDF start() procedure */
	return start_sfcitem_simple_run();
}

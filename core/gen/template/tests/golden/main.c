#include "vn/board.h"
#include <stdint.h>
#include "vn/remote/debug.h"
#include "sfc/my_sfc.h"
#include "vn/codegen.h"
#include "vn/stdtypes.h"

int main(void) {
	vn_board_init();
	vn_modbus_init(1, 115200);
	for (;;) {
	vn_debug_enterState(1);
	static vn_sfc_itemCallback_t next = 0;
	next = my_sfc_step(next);
	if (!next) {
		/* Break the main loop */
		break;
	}
	vn_debug_leaveState(/*1*/);
	}
	return 0;
}

if ((/*$in("expected")*/ expected /**/) != (/*$in("current")*/ current /**/)) {
	vn_debug_command(VN_DEBUG_COMMAND_TERMINATE);
}

{
	const float assert_expected = (float)(/*$in("expected")*/ expected /**/);
	const float assert_current = (float)(/*$in("current")*/ current /**/);
	const float assert_difference = (float)((double)assert_current - (double)assert_expected);
	if (!(fabsf(assert_difference) < 2.384185791015625e-07)) {
		vn_debug_command(VN_DEBUG_COMMAND_TERMINATE);
	}
}

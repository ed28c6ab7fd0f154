{
	const double assert_expected = (double)(/*$in("expected")*/ expected /**/);
	const double assert_current = (double)(/*$in("current")*/ current /**/);
	if (!(fabs(assert_current - assert_expected) < 2.384185791015625e-07)) {
		vn_debug_command(VN_DEBUG_COMMAND_TERMINATE);
	}
}

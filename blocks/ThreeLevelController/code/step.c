{
	const float threelevelcontroller_amplification = (float)(/*$in("amplification")*/ amplification /**/);
	const float threelevelcontroller_upper = (float)(/*$in("upper")*/ upper /**/);
	const float threelevelcontroller_value = (float)(/*$in("value")*/ value /**/);
	const float threelevelcontroller_lower = (float)(/*$in("lower")*/ lower /**/);
	const float threelevelcontroller_lowest = threelevelcontroller_lower > threelevelcontroller_upper
		? threelevelcontroller_upper : threelevelcontroller_lower;
	float threelevelcontroller_result = 0.0f;
	if (threelevelcontroller_value <= threelevelcontroller_lowest)
		threelevelcontroller_result = -threelevelcontroller_amplification;
	if (threelevelcontroller_value >= threelevelcontroller_upper)
		threelevelcontroller_result = threelevelcontroller_amplification;
	/*$out("result")*/ result /**/ = threelevelcontroller_result;
}

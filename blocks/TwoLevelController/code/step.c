{
	const float twolevelcontroller_amplification = (float)(/*$in("amplification")*/ amplification /**/);
	const float twolevelcontroller_upper = (float)(/*$in("upper")*/ upper /**/);
	const float twolevelcontroller_value = (float)(/*$in("value")*/ value /**/);
	const float twolevelcontroller_lower = (float)(/*$in("lower")*/ lower /**/);
	const float twolevelcontroller_lowest = twolevelcontroller_lower > twolevelcontroller_upper
		? twolevelcontroller_upper : twolevelcontroller_lower;
	if (twolevelcontroller_value <= twolevelcontroller_lowest)
		/*$state("condition")*/ condition /**/ = 0;
	if (twolevelcontroller_value >= twolevelcontroller_upper)
		/*$state("condition")*/ condition /**/ = 1;
	/*$out("result")*/ result /**/ = /*$state("condition")*/ condition /**/ != 0
		? twolevelcontroller_amplification : -twolevelcontroller_amplification;
}

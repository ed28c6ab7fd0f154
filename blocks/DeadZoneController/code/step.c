{
	const double deadzonecontroller_amplification = (/*$in("amplification")*/ amplification /**/);
	const double deadzonecontroller_upper = (/*$in("upper")*/ upper /**/);
	const double deadzonecontroller_value = (/*$in("value")*/ value /**/);
	const double deadzonecontroller_lower = (/*$in("lower")*/ lower /**/);
	/*$out("result")*/ result /**/ = deadzonecontroller_lower > deadzonecontroller_value
		? (deadzonecontroller_lower - deadzonecontroller_value) * deadzonecontroller_amplification
		: deadzonecontroller_value > deadzonecontroller_upper
		? (deadzonecontroller_upper - deadzonecontroller_value) * deadzonecontroller_amplification
		: 0.0;
}

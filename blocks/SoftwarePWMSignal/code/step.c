{
	const uint32_t softwarepwmsignal_elapsed = vn_deltaT_measure(&vn_deltaT0, &/*$state("stamp")*/ stamp /**/, 1);
	const uint32_t softwarepwmsignal_period = (/*$in("period")*/ period /**/);
	double softwarepwmsignal_duty = (/*$in("duty_cycle")*/ duty_cycle /**/);
	double softwarepwmsignal_threshold;
	uint32_t softwarepwmsignal_time = /*$state("time")*/ time /**/;
	if (softwarepwmsignal_duty > 100.0)
		softwarepwmsignal_duty = 100.0;
	if (!(softwarepwmsignal_duty > 0.0))
		softwarepwmsignal_duty = 0.0;
	softwarepwmsignal_threshold = softwarepwmsignal_duty / 100.0 * softwarepwmsignal_period;
	softwarepwmsignal_time = softwarepwmsignal_period != 0u
		? (uint32_t)(softwarepwmsignal_time + softwarepwmsignal_elapsed) % softwarepwmsignal_period
		: 0u;
	/*$state("time")*/ time /**/ = softwarepwmsignal_time;
	/*$out("signal")*/ signal /**/ = softwarepwmsignal_time < softwarepwmsignal_threshold;
}

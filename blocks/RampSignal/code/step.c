{
	const float rampsignal_increase = (float)(/*$in("steps")*/ steps /**/);
	const float rampsignal_period = (float)(/*$in("period")*/ period /**/);
	float rampsignal_sum;
	float rampsignal_done;
	if ((/*$in("reset")*/ reset /**/) != 0) {
		/*$state("sum")*/ sum /**/ = 0.0f;
		/*$state("periods_done")*/ periods_done /**/ = 0.0f;
	}
	rampsignal_sum = /*$state("sum")*/ sum /**/;
	/*$state("sum")*/ sum /**/ = rampsignal_sum + rampsignal_increase;
	/*$out("signal")*/ signal /**/ = rampsignal_sum;
	rampsignal_done = /*$state("periods_done")*/ periods_done /**/;
	if (rampsignal_done >= rampsignal_period) {
		/*$state("sum")*/ sum /**/ = 0.0f;
		/*$state("periods_done")*/ periods_done /**/ = 0.0f;
	} else {
		/*$state("periods_done")*/ periods_done /**/ = rampsignal_done + 1.0f;
	}
}

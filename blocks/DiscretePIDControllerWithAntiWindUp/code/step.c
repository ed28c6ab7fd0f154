{
	const float pidawcontroller_dt = (float)((double)vn_deltaT_measure(&vn_deltaT0, &(/*$state("stamp")*/ stamp /**/), 1) / 1e6);
	const float pidawcontroller_upper = (/*$in("upper_limit")*/ upper_limit /**/);
	const float pidawcontroller_lower = (/*$in("lower_limit")*/ lower_limit /**/);
	const float pidawcontroller_e = (/*$in("deviation")*/ deviation /**/);
	const float pidawcontroller_ki = (/*$in("icoefficient")*/ icoefficient /**/);
	const float pidawcontroller_kd = (/*$in("dcoefficient")*/ dcoefficient /**/);
	const float pidawcontroller_sum_before = /*$state("integrator")*/ integrator /**/;
	float pidawcontroller_sum = pidawcontroller_sum_before + pidawcontroller_e;
	double pidawcontroller_exact = (double)(/*$in("pcoefficient")*/ pcoefficient /**/) * pidawcontroller_e;
	float pidawcontroller_result;
	if (/*$state("first_round")*/ first_round /**/) {
		/*$state("first_round")*/ first_round /**/ = 0;
		/*$state("differentiator")*/ differentiator /**/ = pidawcontroller_e;
	} else {
		pidawcontroller_exact = (double)pidawcontroller_sum * pidawcontroller_ki * pidawcontroller_dt + pidawcontroller_exact;
		if (pidawcontroller_dt > 0.0f) {
			pidawcontroller_exact += ((double)pidawcontroller_e - /*$state("differentiator")*/ differentiator /**/) * ((double)pidawcontroller_kd / pidawcontroller_dt);
			/*$state("differentiator")*/ differentiator /**/ = pidawcontroller_e;
		}
	}
	pidawcontroller_result = (float)pidawcontroller_exact;
	if (pidawcontroller_upper > pidawcontroller_lower
		&& (pidawcontroller_result > pidawcontroller_upper || pidawcontroller_result < pidawcontroller_lower)) {
		pidawcontroller_result = pidawcontroller_result > pidawcontroller_upper ? pidawcontroller_upper : pidawcontroller_lower;
		pidawcontroller_sum = pidawcontroller_sum_before;
	}
	/*$state("integrator")*/ integrator /**/ = pidawcontroller_sum;
	/*$out("result")*/ result /**/ = pidawcontroller_result;
}

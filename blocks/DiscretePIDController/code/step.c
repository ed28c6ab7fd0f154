{
	const float pidcontroller_dt = (float)((double)vn_deltaT_measure(&vn_deltaT0, &(/*$state("stamp")*/ stamp /**/), 1) / 1e6);
	const float pidcontroller_e = (/*$in("deviation")*/ deviation /**/);
	const float pidcontroller_ki = (/*$in("icoefficient")*/ icoefficient /**/);
	const float pidcontroller_kd = (/*$in("dcoefficient")*/ dcoefficient /**/);
	const float pidcontroller_sum_before = /*$state("integrator")*/ integrator /**/;
	float pidcontroller_sum = pidcontroller_sum_before + pidcontroller_e;
	double pidcontroller_exact = (double)(/*$in("pcoefficient")*/ pcoefficient /**/) * pidcontroller_e;
	float pidcontroller_result;
	if (/*$state("first_round")*/ first_round /**/) {
		/*$state("first_round")*/ first_round /**/ = 0;
		/*$state("differentiator")*/ differentiator /**/ = pidcontroller_e;
	} else {
		pidcontroller_exact = (double)pidcontroller_sum * pidcontroller_ki * pidcontroller_dt + pidcontroller_exact;
		if (pidcontroller_dt > 0.0f) {
			pidcontroller_exact += ((double)pidcontroller_e - /*$state("differentiator")*/ differentiator /**/) * ((double)pidcontroller_kd / pidcontroller_dt);
			/*$state("differentiator")*/ differentiator /**/ = pidcontroller_e;
		}
	}
	pidcontroller_result = (float)pidcontroller_exact;
	/*$state("integrator")*/ integrator /**/ = pidcontroller_sum;
	/*$out("result")*/ result /**/ = pidcontroller_result;
}

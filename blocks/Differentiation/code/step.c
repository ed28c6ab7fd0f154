{
	const float differentiation_dt = (float)((double)vn_deltaT_measure(&vn_deltaT0, &(/*$state("stamp")*/ stamp /**/), 1) / 1e6);
	const float differentiation_signal = (/*$in("signal")*/ signal /**/);
	float differentiation_result = 0.0f;
	if (/*$state("first_round")*/ first_round /**/) {
		/*$state("first_round")*/ first_round /**/ = 0;
		/*$state("z_1")*/ z_1 /**/ = differentiation_signal;
	} else if (differentiation_dt > 0.0f) {
		differentiation_result = (float)(((double)differentiation_signal - /*$state("z_1")*/ z_1 /**/) / differentiation_dt);
		/*$state("z_1")*/ z_1 /**/ = differentiation_signal;
	}
	/*$out("result")*/ result /**/ = differentiation_result;
}

{
	const float tintegration_dt = (float)((double)vn_deltaT_measure(&vn_deltaT0, &(/*$state("stamp")*/ stamp /**/), 1) / 1e6);
	const float tintegration_signal = (/*$in("signal")*/ signal /**/);
	const float tintegration_next = (float)(((double)/*$state("z_1")*/ z_1 /**/ + tintegration_signal) * tintegration_dt * 0.5 + /*$state("sum")*/ sum /**/);
	/*$state("sum")*/ sum /**/ = tintegration_next;
	/*$state("z_1")*/ z_1 /**/ = tintegration_signal;
	/*$out("result")*/ result /**/ = tintegration_next;
}

{
	const float pdcontroller_dt = (float)((double)vn_deltaT_measure(&vn_deltaT0, &(/*$state("stamp")*/ stamp /**/), 1) / 1e6);
	const float pdcontroller_e = (/*$in("deviation")*/ deviation /**/);
	const float pdcontroller_kd = (/*$in("dcoefficient")*/ dcoefficient /**/);
	double pdcontroller_exact = (double)(/*$in("pcoefficient")*/ pcoefficient /**/) * pdcontroller_e;
	if (/*$state("first_round")*/ first_round /**/) {
		/*$state("first_round")*/ first_round /**/ = 0;
		/*$state("value")*/ value /**/ = pdcontroller_e;
	} else if (pdcontroller_dt > 0.0f) {
		pdcontroller_exact += ((double)pdcontroller_e - /*$state("value")*/ value /**/) * ((double)pdcontroller_kd / pdcontroller_dt);
		/*$state("value")*/ value /**/ = pdcontroller_e;
	}
	/*$out("result")*/ result /**/ = (float)pdcontroller_exact;
}

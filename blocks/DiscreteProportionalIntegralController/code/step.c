{
	const float picontroller_dt = (float)((double)vn_deltaT_measure(&vn_deltaT0, &(/*$state("stamp")*/ stamp /**/), 1) / 1e6);
	const float picontroller_e = (/*$in("deviation")*/ deviation /**/);
	const float picontroller_sum = /*$state("value")*/ value /**/ + picontroller_e;
	const double picontroller_proportional = (double)(/*$in("pcoefficient")*/ pcoefficient /**/) * picontroller_e;
	/*$state("value")*/ value /**/ = picontroller_sum;
	/*$out("result")*/ result /**/ = (float)((double)picontroller_sum * (/*$in("icoefficient")*/ icoefficient /**/) * picontroller_dt + picontroller_proportional);
}

{
	const float rintegration_dt = (float)((double)vn_deltaT_measure(&vn_deltaT0, &(/*$state("stamp")*/ stamp /**/), 1) / 1e6);
	const float rintegration_next = (float)((double)(/*$in("signal")*/ signal /**/) * rintegration_dt + /*$state("sum")*/ sum /**/);
	/*$state("sum")*/ sum /**/ = rintegration_next;
	/*$out("result")*/ result /**/ = rintegration_next;
}

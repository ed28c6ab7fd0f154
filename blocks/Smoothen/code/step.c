{
	const float smoothen_signal = (/*$in("signal")*/ signal /**/);
	const float smoothen_previous = /*$state("z_1")*/ z_1 /**/;
	/*$out("result")*/ result /**/ = (float)(((double)smoothen_previous + smoothen_signal + /*$state("z_2")*/ z_2 /**/) / 3.0);
	/*$state("z_2")*/ z_2 /**/ = smoothen_previous;
	/*$state("z_1")*/ z_1 /**/ = smoothen_signal;
}

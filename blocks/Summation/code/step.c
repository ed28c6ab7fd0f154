{
	const float summation_next = (float)(/*$in("in")*/ in /**/) + ((/*$in("rst")*/ rst /**/) ? 0.0f : /*$state("sum")*/ sum /**/);
	/*$state("sum")*/ sum /**/ = summation_next;
	/*$out("out")*/ out /**/ = summation_next;
}

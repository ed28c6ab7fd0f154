{
	const float maximum_a = (float)(/*$in("a")*/ a /**/);
	const float maximum_b = (float)(/*$in("b")*/ b /**/);
	/*$out("max")*/ max /**/ = maximum_b > maximum_a ? maximum_b : maximum_a;
}

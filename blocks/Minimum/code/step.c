{
	const float minimum_a = (float)(/*$in("a")*/ a /**/);
	const float minimum_b = (float)(/*$in("b")*/ b /**/);
	/*$out("min")*/ min /**/ = minimum_a > minimum_b ? minimum_b : minimum_a;
}

{
	const double cast_real = (double)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_real != cast_real ? 0
		: cast_real >= 2147483648.0 ? INT32_MAX
		: cast_real < -2147483648.0 ? INT32_MIN
		: (int32_t)cast_real;
}

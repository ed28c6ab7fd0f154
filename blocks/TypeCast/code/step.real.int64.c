{
	const double cast_real = (double)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_real != cast_real ? 0
		: cast_real >= 9223372036854775808.0 ? INT64_MAX
		: cast_real < -9223372036854775808.0 ? INT64_MIN
		: (int64_t)cast_real;
}

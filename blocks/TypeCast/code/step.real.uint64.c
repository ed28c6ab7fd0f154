{
	const double cast_real = (double)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_real != cast_real ? 0
		: cast_real >= 18446744073709551616.0 ? UINT64_MAX
		: cast_real < 0.0 ? 0
		: (uint64_t)cast_real;
}

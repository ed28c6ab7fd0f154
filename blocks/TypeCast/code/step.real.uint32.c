{
	const double cast_real = (double)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_real != cast_real ? 0
		: cast_real >= 4294967296.0 ? UINT32_MAX
		: cast_real < 0.0 ? 0
		: (uint32_t)cast_real;
}

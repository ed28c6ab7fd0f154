{
	const double cast_real = (double)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_real != cast_real ? 0
		: cast_real >= 65536.0 ? UINT16_MAX
		: cast_real < 0.0 ? 0
		: (uint16_t)cast_real;
}

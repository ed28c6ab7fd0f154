{
	const double cast_real = (double)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_real != cast_real ? 0
		: cast_real >= 256.0 ? UINT8_MAX
		: cast_real < 0.0 ? 0
		: (uint8_t)cast_real;
}

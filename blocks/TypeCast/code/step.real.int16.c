{
	const double cast_real = (double)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_real != cast_real ? 0
		: cast_real >= 32768.0 ? INT16_MAX
		: cast_real < -32768.0 ? INT16_MIN
		: (int16_t)cast_real;
}

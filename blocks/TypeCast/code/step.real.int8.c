{
	const double cast_real = (double)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_real != cast_real ? 0
		: cast_real >= 128.0 ? INT8_MAX
		: cast_real < -128.0 ? INT8_MIN
		: (int8_t)cast_real;
}

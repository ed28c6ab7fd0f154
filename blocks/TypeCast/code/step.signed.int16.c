{
	const int64_t cast_signed = (int64_t)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_signed < INT16_MIN ? INT16_MIN
		: cast_signed > INT16_MAX ? INT16_MAX
		: (int16_t)cast_signed;
}

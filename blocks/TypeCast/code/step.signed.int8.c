{
	const int64_t cast_signed = (int64_t)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_signed < INT8_MIN ? INT8_MIN
		: cast_signed > INT8_MAX ? INT8_MAX
		: (int8_t)cast_signed;
}

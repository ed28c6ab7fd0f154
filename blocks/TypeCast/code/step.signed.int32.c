{
	const int64_t cast_signed = (int64_t)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_signed < INT32_MIN ? INT32_MIN
		: cast_signed > INT32_MAX ? INT32_MAX
		: (int32_t)cast_signed;
}

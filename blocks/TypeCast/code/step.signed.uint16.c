{
	const int64_t cast_signed = (int64_t)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_signed < 0 ? 0
		: cast_signed > UINT16_MAX ? UINT16_MAX
		: (uint16_t)cast_signed;
}

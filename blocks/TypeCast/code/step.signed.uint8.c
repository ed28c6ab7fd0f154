{
	const int64_t cast_signed = (int64_t)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_signed < 0 ? 0
		: cast_signed > UINT8_MAX ? UINT8_MAX
		: (uint8_t)cast_signed;
}

{
	const int64_t cast_signed = (int64_t)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_signed < 0 ? 0
		: cast_signed > UINT32_MAX ? UINT32_MAX
		: (uint32_t)cast_signed;
}

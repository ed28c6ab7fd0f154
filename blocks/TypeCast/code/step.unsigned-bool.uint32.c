{
	const uint64_t cast_unsigned = (uint64_t)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_unsigned > UINT32_MAX ? UINT32_MAX : (uint32_t)cast_unsigned;
}

{
	const uint64_t cast_unsigned = (uint64_t)(/*$in("source")*/ source /**/);
	/*$out("destination")*/ destination /**/ = cast_unsigned > UINT16_MAX ? UINT16_MAX : (uint16_t)cast_unsigned;
}
